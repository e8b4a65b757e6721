import QtQuick

// sheen: sweeps the target across, from −120 % to +220 % of its own width. Its user sets the
// duration, the easing and the repeats. Takes over the target's transform list.
NumberAnimation {
    id: root

    required property Item item
    readonly property Translate shift: Translate {}

    target: root.shift
    property: "x"
    from: -1.2 * root.item.width
    to: 2.2 * root.item.width
    Component.onCompleted: {
        root.item.transform = [root.shift];
        root.start();
    }
}
