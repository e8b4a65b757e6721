pragma ComponentBehavior: Bound
import QtQuick
import Kovena.Ui

// A large shortcut: icon tile, title and subtitle, and an arrow that shows under the pointer,
// when the card also rises by 2 px. Enter, Return and Space press it; its title is its name.
ButtonBase {
    id: control

    required property string iconName
    required property string title
    required property string subtitle
    property bool primary: false

    text: control.title
    implicitWidth: contentItem.implicitWidth + leftPadding + rightPadding
    implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
    padding: Theme.u * 1.25
    transform: Translate {
        y: control.hovered ? -2 : 0
        Behavior on y {
            StdNumberAnimation {}
        }
    }

    Accessible.description: control.subtitle

    background: Rectangle {
        radius: 20
        color: Theme.panel
        border.width: control.visualFocus ? 2 : 1
        border.color: control.visualFocus ? Theme.accent : Theme.border
    }

    contentItem: Item {
        implicitWidth: tile.width + Theme.u + texts.implicitWidth + Theme.u + arrow.width
        implicitHeight: Math.max(tile.height, texts.implicitHeight)

        Rectangle {
            id: tile
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.u * 3
            height: Theme.u * 3
            radius: 14
            color: control.primary ? Theme.accent : "transparent"
            border.width: control.primary ? 0 : 1
            border.color: Theme.border

            Icon {
                anchors.centerIn: parent
                name: control.iconName
                size: Theme.u * 1.5
                color: control.primary ? Theme.accentInk : Theme.accent
            }
        }

        Column {
            id: texts
            anchors.left: tile.right
            anchors.leftMargin: Theme.u
            anchors.right: arrow.left
            anchors.rightMargin: Theme.u
            anchors.verticalCenter: parent.verticalCenter

            UiText {
                width: parent.width
                text: control.title
                size: 16
                font.weight: Font.DemiBold
                elide: Text.ElideRight
                Accessible.ignored: true
            }
            UiText {
                width: parent.width
                text: control.subtitle
                size: 13
                color: Theme.muted
                elide: Text.ElideRight
                Accessible.ignored: true
            }
        }

        Icon {
            id: arrow
            objectName: "arrow"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            name: "ArrowUpRight"
            size: Theme.u * 1.25
            color: Theme.muted
            opacity: control.hovered ? 0.6 : 0
            Behavior on opacity {
                StdNumberAnimation {}
            }
        }
    }
}
