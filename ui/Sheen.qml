import QtQuick
import Kovena.Ui

// sheen: sweeps a band across, from −120 % to +220 % of its own width (`span`), optionally
// skewed (skewDegrees, about the band's centre; negative leans the top to the right, as CSS
// skewX). Its user sets the duration, the easing and the repeats. By default it takes over
// `item`'s transform list, the item being the band; with takeOver false it only reports where
// the band's left edge stands (`offset`), for a band its user paints.
MotionClock {
    id: root

    required item
    property bool takeOver: true
    property real span: root.item.width
    property real skewDegrees: 0
    readonly property real from: -1.2 * root.span
    readonly property real to: 2.2 * root.span
    // At rest, and with reduced motion, the band waits where the sweep starts, out of view.
    readonly property real offset: root.from + (root.to - root.from) * root.value
    travel: root.to - root.from
    readonly property Matrix4x4 skew: Matrix4x4 {
        readonly property real t: Math.tan(root.skewDegrees * Math.PI / 180)
        // x' = x + tan(a)·(y − h/2): CSS skewX(a) about the centre, y growing downwards.
        matrix: Qt.matrix4x4(1, t, 0, -t * root.item.height / 2, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1)
    }
    readonly property Translate shift: Translate {
        x: root.offset
    }

    Component.onCompleted: {
        if (root.takeOver)
            root.item.transform = [root.skew, root.shift];
        if (!Theme.reducedMotion)
            root.running = true;
    }
}
