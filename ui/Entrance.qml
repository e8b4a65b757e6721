import QtQuick
import Kovena.Ui

// The one entrance motion: from transparent and `distance` px lower into place over `duration`
// ms on the (0.2, 0.7, 0.2, 1) curve, after `delay`; holds the end state. `appfade` and `rise`
// are its two settings. Takes over the target's transform list. When the system asks for reduced
// motion the target is simply there.
SequentialAnimation {
    id: root

    required property Item item
    property int delay: 0
    property real distance: 14
    property int duration: 600
    readonly property Translate shift: Translate {
        y: root.distance
    }

    function replay() {
        if (!Theme.reducedMotion)
            root.restart();
    }

    Component.onCompleted: {
        if (Theme.reducedMotion)
            return;
        root.item.transform = [root.shift];
        root.item.opacity = 0;
        root.start();
    }

    PauseAnimation {
        duration: root.delay
    }
    ParallelAnimation {
        NumberAnimation {
            target: root.item
            property: "opacity"
            from: 0
            to: 1
            duration: root.duration
            easing.type: Easing.BezierSpline
            easing.bezierCurve: [0.2, 0.7, 0.2, 1, 1, 1]
        }
        NumberAnimation {
            target: root.shift
            property: "y"
            from: root.distance
            to: 0
            duration: root.duration
            easing.type: Easing.BezierSpline
            easing.bezierCurve: [0.2, 0.7, 0.2, 1, 1, 1]
        }
    }
}
