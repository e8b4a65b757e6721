import QtQuick

// The standard transition for colours: 150 ms, easing (0.4, 0, 0.2, 1).
ColorAnimation {
    duration: 150
    easing.type: Easing.BezierSpline
    easing.bezierCurve: [0.4, 0, 0.2, 1, 1, 1]
}
