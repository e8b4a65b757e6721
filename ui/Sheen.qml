import QtQuick
import Kovena.Ui

// sheen: sweeps the target across, from −120 % to +220 % of its own width, optionally skewed
// (skewDegrees, about the target's centre; negative leans the top to the right, as CSS skewX).
// Its user sets the duration, the easing and the repeats. Takes over the target's transform list.
NumberAnimation {
    id: root

    required property Item item
    property real skewDegrees: 0
    readonly property Matrix4x4 skew: Matrix4x4 {
        readonly property real t: Math.tan(root.skewDegrees * Math.PI / 180)
        // x' = x + tan(a)·(y − h/2): CSS skewX(a) about the centre, y growing downwards.
        matrix: Qt.matrix4x4(1, t, 0, -t * root.item.height / 2, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1)
    }
    readonly property Translate shift: Translate {}

    target: root.shift
    property: "x"
    from: -1.2 * root.item.width
    to: 2.2 * root.item.width
    Component.onCompleted: {
        root.item.transform = [root.skew, root.shift];
        // Decoration only: with reduced motion the band waits where the sweep would start, out of view.
        if (Theme.reducedMotion) {
            root.shift.x = root.from;
            return;
        }
        root.start();
    }
}
