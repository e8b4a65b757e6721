pragma ComponentBehavior: Bound
import QtQuick
import Kovena.Ui

// A stand-in for the frame: the navigation column's strip on the left and one screen beside it,
// built from its address with fixed inputs, as the real frame sizes it.
Rectangle {
    id: root

    required property url screen
    required property var me

    color: Theme.vars["--r-bg"]

    Rectangle {
        id: strip
        width: 252
        height: parent.height
        color: Theme.vars["--r-head"]
    }

    Loader {
        id: loader
        x: strip.width
        width: root.width - strip.width
        height: root.height
        Component.onCompleted: loader.setSource(root.screen, { me: root.me })
    }
}
