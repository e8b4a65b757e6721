pragma ComponentBehavior: Bound
import QtQuick
import Kovena.Ui
import Kovena.Panel

// A stand-in for the frame: the navigation column's strip on the left and one screen beside it,
// built from its address with fixed inputs, as the real frame sizes it.
Rectangle {
    id: root

    required property url screen
    required property var me

    color: Theme.bg

    Rectangle {
        id: strip
        width: 252
        height: parent.height
        color: Theme.head
    }

    Navigator {
        id: navigator
    }

    Loader {
        id: loader
        x: strip.width
        width: root.width - strip.width
        height: root.height
        Component.onCompleted: loader.setSource(root.screen, { session: Records.session(root.me), navigator: navigator })
    }
}
