import QtQuick
import QtQuick.Templates as T
import Kovena.Ui

// The copy button of an answer: half-faded until pointed at; a check mark while its copy is fresh.
T.Button {
    id: control

    property bool marked: false
    readonly property string tooltip: "Скопировать"

    implicitWidth: Theme.u + leftPadding + rightPadding
    implicitHeight: Theme.u + topPadding + bottomPadding
    padding: Theme.u * 0.375
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    opacity: control.hovered || control.visualFocus ? 1 : 0.6

    Behavior on opacity {
        StdNumberAnimation {}
    }

    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()
    Accessible.role: Accessible.Button
    Accessible.name: control.tooltip
    Accessible.onPressAction: control.clicked()

    contentItem: Item {
        implicitWidth: Theme.u
        implicitHeight: Theme.u
        Icon {
            objectName: "copyIcon"
            anchors.centerIn: parent
            name: control.marked ? "Check" : "Copy"
            size: Theme.u
            color: control.marked ? Theme.accent : Theme.muted
        }
    }

    background: Rectangle {
        radius: Theme.u * 0.5
        color: "transparent"
        border.width: control.visualFocus ? 2 : 0
        border.color: Theme.accent
    }

    UiToolTip {
        text: control.tooltip
        visible: control.hovered
    }
}
