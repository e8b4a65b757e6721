import QtQuick
import Kovena.Ui

// floaty: rises 10 px and settles back, endlessly, 5.5 s a cycle. Takes over the target's transform list.
MotionClock {
    id: root

    required item
    readonly property Translate shift: Translate {
        y: -10 * root.value
    }

    duration: 5500
    loops: Animation.Infinite
    outAndBack: true
    travel: 10
    easing.type: Easing.BezierSpline
    easing.bezierCurve: [0.42, 0, 0.58, 1, 1, 1]

    Component.onCompleted: {
        // Decoration only: none at all when the system asks for reduced motion.
        if (Theme.reducedMotion)
            return;
        root.item.transform = [root.shift];
        root.running = true;
    }
}
