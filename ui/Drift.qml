import QtQuick
import Kovena.Ui

// A glow blob's slow drift: at half time shifted by dx, dy (fractions of the target's own size)
// and scaled; in place at ×1 at start and end; ease-in-out, endlessly. gblob1 and gblob2 set it.
// Takes over the target's transform list.
MotionClock {
    id: root

    required item
    property real dx: 0
    property real dy: 0
    property real scaleTo: 1
    readonly property Scale grow: Scale {
        origin.x: root.item.width / 2
        origin.y: root.item.height / 2
        xScale: 1 + (root.scaleTo - 1) * root.value
        yScale: 1 + (root.scaleTo - 1) * root.value
    }
    readonly property Translate shift: Translate {
        x: root.dx * root.item.width * root.value
        y: root.dy * root.item.height * root.value
    }

    duration: 14000
    loops: Animation.Infinite
    outAndBack: true
    easing.type: Easing.BezierSpline
    easing.bezierCurve: [0.42, 0, 0.58, 1, 1, 1]
    // A glow blurred by tens of px moving a few px a second: a step on every other tick is
    // still a pixel or two, which its soft edge never shows.
    stride: 2
    travel: Math.max(Math.abs(root.dx) * root.item.width, Math.abs(root.dy) * root.item.height,
                     Math.abs(root.scaleTo - 1) * root.item.width / 2)

    Component.onCompleted: {
        // Decoration only: none at all when the system asks for reduced motion.
        if (Theme.reducedMotion)
            return;
        root.item.transform = [root.grow, root.shift];
        root.running = true;
    }
}
