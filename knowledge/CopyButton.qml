import QtQuick
import Kovena.Ui
import Kovena.Knowledge

// The copy button of an answer: half-faded until pointed at; a check mark while its copy is fresh.
IconButton {
    id: control

    property bool marked: false

    tooltip: KnowledgeTexts.copy
    iconName: control.marked ? "Check" : "Copy"
    iconColor: control.marked ? Theme.accent : Theme.muted
    opacity: control.hovered || control.visualFocus ? 1 : 0.6
    // The icon keeps its own name, which the views' tests look for.
    contentItem: Item {
        implicitWidth: control.iconSize
        implicitHeight: control.iconSize
        Icon {
            objectName: "copyIcon"
            anchors.centerIn: parent
            name: control.iconName
            size: control.iconSize
            color: control.iconColor
        }
    }
    background: Rectangle {
        radius: Theme.u * 0.5
        color: "transparent"
        border.width: control.visualFocus ? 2 : 0
        border.color: Theme.accent
    }
}
