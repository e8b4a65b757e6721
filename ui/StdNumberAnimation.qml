import QtQuick

// The standard transition for lengths, opacity and scale: 150 ms, easing (0.4, 0, 0.2, 1).
NumberAnimation {
    duration: 150
    easing.type: Easing.BezierSpline
    easing.bezierCurve: [0.4, 0, 0.2, 1, 1, 1]
}
