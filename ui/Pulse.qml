import QtQuick

// pulse: opacity 1 → 0.5 → 1 over 2 s, endlessly.
SequentialAnimation {
    id: root

    required property Item item

    loops: Animation.Infinite
    running: true

    NumberAnimation { target: root.item; property: "opacity"; from: 1; to: 0.5; duration: 1000; easing.type: Easing.BezierSpline; easing.bezierCurve: [0.4, 0, 0.6, 1, 1, 1] }
    NumberAnimation { target: root.item; property: "opacity"; from: 0.5; to: 1; duration: 1000; easing.type: Easing.BezierSpline; easing.bezierCurve: [0.4, 0, 0.6, 1, 1, 1] }
}
