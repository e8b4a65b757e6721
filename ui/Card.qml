import QtQuick
import Kovena.Ui

// A panel card: the panel colour behind a hairline border.
Rectangle {
    property real padding: Theme.u * 1.5

    color: Theme.panel
    border.color: Theme.border
    border.width: 1
    radius: 18
}
