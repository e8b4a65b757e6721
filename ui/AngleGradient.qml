import QtQuick
import QtQuick.Shapes

// A linear gradient at a compass angle (0° upwards, 90° to the right, clockwise), filling the
// item the way a browser does: the gradient line just reaches the farthest corners.
Shape {
    id: root

    property real angle: 180
    default property alias stops: fill.stops

    readonly property real radians: root.angle * Math.PI / 180
    readonly property real span: Math.abs(root.width * Math.sin(root.radians)) + Math.abs(root.height * Math.cos(root.radians))

    ShapePath {
        strokeWidth: -1
        fillGradient: LinearGradient {
            id: fill
            x1: root.width / 2 - Math.sin(root.radians) * root.span / 2
            y1: root.height / 2 + Math.cos(root.radians) * root.span / 2
            x2: root.width / 2 + Math.sin(root.radians) * root.span / 2
            y2: root.height / 2 - Math.cos(root.radians) * root.span / 2
        }
        startX: 0
        startY: 0
        PathLine { x: root.width; y: 0 }
        PathLine { x: root.width; y: root.height }
        PathLine { x: 0; y: root.height }
        PathLine { x: 0; y: 0 }
    }
}
