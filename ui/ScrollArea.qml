import QtQuick
import QtQuick.Controls
import Kovena.Ui

// A vertically scrolling area with the shared scrollbar look; children go into its content.
Flickable {
    id: root

    clip: true
    contentWidth: width
    boundsBehavior: Flickable.StopAtBounds
    flickableDirection: Flickable.VerticalFlick
    ScrollBar.vertical: UiScrollBar {}
}
