import QtQuick
import Kovena.Ui

// A stand-in for the frame: the navigation column's strip on the left and one knowledge screen
// beside it, sized as the real frame sizes it. A scene brings the screen into its state in ready().
Rectangle {
    id: root

    required property url screen
    property var ready: function(screen) {}
    /** How long after loading ready() runs, for a state that needs the screen laid out. */
    property int readyDelay: 0

    color: Theme.bg

    Rectangle {
        id: strip
        width: 252
        height: parent.height
        color: Theme.head

        Rectangle {
            anchors.right: parent.right
            width: 1
            height: parent.height
            color: Theme.border
        }
    }

    Loader {
        id: loader
        x: strip.width
        width: root.width - strip.width
        height: root.height
        Component.onCompleted: {
            loader.setSource(root.screen);
            if (root.readyDelay > 0)
                later.start();
            else
                root.ready(loader.item);
        }
    }

    Timer {
        id: later
        interval: root.readyDelay
        onTriggered: root.ready(loader.item)
    }
}
