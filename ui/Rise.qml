import QtQuick

// rise (riseIn): from transparent and 14 px lower into place; holds the end state.
// Takes over the target's transform list.
SequentialAnimation {
    id: root

    required property Item item
    property int delay: 0
    readonly property Translate shift: Translate {
        y: 14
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
            duration: 600
            easing.type: Easing.BezierSpline
            easing.bezierCurve: [0.2, 0.7, 0.2, 1, 1, 1]
        }
        NumberAnimation {
            target: root.shift
            property: "y"
            from: 14
            to: 0
            duration: 600
            easing.type: Easing.BezierSpline
            easing.bezierCurve: [0.2, 0.7, 0.2, 1, 1, 1]
        }
    }
}
