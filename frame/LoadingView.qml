import QtQuick
import Kovena.Ui

// The view while the interface waits: the accent spinner at the centre of the background.
Rectangle {
    color: Theme.bg

    Spinner {
        anchors.centerIn: parent
    }
}
