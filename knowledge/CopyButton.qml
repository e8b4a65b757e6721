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
    cornerRadius: Theme.u * 0.5
    opacity: control.hovered || control.visualFocus ? 1 : 0.6
    glyph.objectName: "copyIcon"
}
