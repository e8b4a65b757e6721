import QtQuick
import QtQuick.Controls
import Kovena.Ui

// A vertically scrolling area with the shared scrollbar look; children go into its content. A
// control that takes the keyboard focus inside it is scrolled into view.
Flickable {
    id: root

    clip: true
    contentWidth: width
    boundsBehavior: Flickable.StopAtBounds
    flickableDirection: Flickable.VerticalFlick
    ScrollBar.vertical: UiScrollBar {}

    FocusInView {
        objectName: "focusInView"
        flickable: root
    }
}
