import QtQuick

// appfade: every screen enters from transparent and 8 px lower; holds the end state.
// Takes over the target's transform list.
SequentialAnimation {
    id: root

    required property Item item
    property int delay: 0
    readonly property Translate shift: Translate {
        y: 8
    }

    function replay() {
        root.restart();
    }

    Component.onCompleted: {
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
            duration: 400
            easing.type: Easing.BezierSpline
            easing.bezierCurve: [0.2, 0.7, 0.2, 1, 1, 1]
        }
        NumberAnimation {
            target: root.shift
            property: "y"
            from: 8
            to: 0
            duration: 400
            easing.type: Easing.BezierSpline
            easing.bezierCurve: [0.2, 0.7, 0.2, 1, 1, 1]
        }
    }
}
