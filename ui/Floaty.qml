import QtQuick
import Kovena.Ui

// floaty: rises 10 px and settles back, endlessly, 5.5 s a cycle. Takes over the target's transform list.
SequentialAnimation {
    id: root

    required property Item item
    readonly property Translate shift: Translate {}

    loops: Animation.Infinite
    Component.onCompleted: {
        // Decoration only: none at all when the system asks for reduced motion.
        if (Theme.reducedMotion)
            return;
        root.item.transform = [root.shift];
        root.start();
    }

    NumberAnimation {
        target: root.shift
        property: "y"
        from: 0
        to: -10
        duration: 2750
        easing.type: Easing.BezierSpline
        easing.bezierCurve: [0.42, 0, 0.58, 1, 1, 1]
    }
    NumberAnimation {
        target: root.shift
        property: "y"
        from: -10
        to: 0
        duration: 2750
        easing.type: Easing.BezierSpline
        easing.bezierCurve: [0.42, 0, 0.58, 1, 1, 1]
    }
}
