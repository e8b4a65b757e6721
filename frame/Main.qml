import QtQuick
import Kovena.Ui

// The interface that fills the main window; the theme is applied before it draws.
Item {
    id: root

    LoadingView {
        anchors.fill: parent
    }
}
