import QtQuick
import Kovena.Ui

// A glow blob's slow drift: at half time shifted by dx, dy (fractions of the target's own size)
// and scaled; in place at ×1 at start and end; ease-in-out, endlessly. gblob1 and gblob2 set it.
// Takes over the target's transform list.
SequentialAnimation {
    id: root

    required property Item item
    property int duration: 14000
    property real dx: 0
    property real dy: 0
    property real scaleTo: 1
    readonly property Scale grow: Scale {
        origin.x: root.item.width / 2
        origin.y: root.item.height / 2
    }
    readonly property Translate shift: Translate {}

    loops: Animation.Infinite
    Component.onCompleted: {
        // Decoration only: none at all when the system asks for reduced motion.
        if (Theme.reducedMotion)
            return;
        root.item.transform = [root.grow, root.shift];
        root.start();
    }

    ParallelAnimation {
        NumberAnimation { target: root.shift; property: "x"; from: 0; to: root.dx * root.item.width; duration: root.duration / 2; easing.type: Easing.BezierSpline; easing.bezierCurve: [0.42, 0, 0.58, 1, 1, 1] }
        NumberAnimation { target: root.shift; property: "y"; from: 0; to: root.dy * root.item.height; duration: root.duration / 2; easing.type: Easing.BezierSpline; easing.bezierCurve: [0.42, 0, 0.58, 1, 1, 1] }
        NumberAnimation { target: root.grow; properties: "xScale,yScale"; from: 1; to: root.scaleTo; duration: root.duration / 2; easing.type: Easing.BezierSpline; easing.bezierCurve: [0.42, 0, 0.58, 1, 1, 1] }
    }
    ParallelAnimation {
        NumberAnimation { target: root.shift; property: "x"; to: 0; duration: root.duration / 2; easing.type: Easing.BezierSpline; easing.bezierCurve: [0.42, 0, 0.58, 1, 1, 1] }
        NumberAnimation { target: root.shift; property: "y"; to: 0; duration: root.duration / 2; easing.type: Easing.BezierSpline; easing.bezierCurve: [0.42, 0, 0.58, 1, 1, 1] }
        NumberAnimation { target: root.grow; properties: "xScale,yScale"; to: 1; duration: root.duration / 2; easing.type: Easing.BezierSpline; easing.bezierCurve: [0.42, 0, 0.58, 1, 1, 1] }
    }
}
