import QtQuick

// pulse: opacity 1 → 0.5 → 1 over 2 s, endlessly, after `delay`; only while its item can be seen.
SequentialAnimation {
    id: root

    required property Item item
    property int delay: 0

    running: root.item.visible
    onStopped: root.item.opacity = 1

    PauseAnimation {
        duration: root.delay
    }
    SequentialAnimation {
        loops: Animation.Infinite
        NumberAnimation {
            target: root.item
            property: "opacity"
            from: 1
            to: 0.5
            duration: 1000
            easing.type: Easing.BezierSpline
            easing.bezierCurve: [0.4, 0, 0.6, 1, 1, 1]
        }
        NumberAnimation {
            target: root.item
            property: "opacity"
            from: 0.5
            to: 1
            duration: 1000
            easing.type: Easing.BezierSpline
            easing.bezierCurve: [0.4, 0, 0.6, 1, 1, 1]
        }
    }
}
