import QtQuick
import QtQuick.Templates as T
import Kovena.Ui

// A button that is only an icon; its tooltip is its accessible name. Fades a little under the pointer.
T.Button {
    id: control

    required property string iconName
    property string tooltip: ""
    property real iconSize: Theme.u
    property color iconColor: Theme.faint

    implicitWidth: iconSize + leftPadding + rightPadding
    implicitHeight: iconSize + topPadding + bottomPadding
    padding: Theme.u * 0.375
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    opacity: enabled ? (hovered ? 0.7 : 1) : 0.35

    Behavior on opacity {
        StdNumberAnimation {}
    }

    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()
    Accessible.role: Accessible.Button
    Accessible.name: control.tooltip
    Accessible.description: control.tooltip
    Accessible.onPressAction: control.clicked()

    contentItem: Item {
        implicitWidth: control.iconSize
        implicitHeight: control.iconSize
        Icon {
            anchors.centerIn: parent
            name: control.iconName
            size: control.iconSize
            color: control.iconColor
        }
    }

    background: Rectangle {
        radius: 8
        color: "transparent"
        border.width: control.visualFocus ? 2 : 0
        border.color: Theme.accent
    }

    UiToolTip {
        text: control.tooltip
        visible: control.hovered && control.tooltip.length > 0
    }
}
