pragma ComponentBehavior: Bound
import QtQuick
import Kovena.Ui

// One achievement: its own icon on the accent when unlocked; a faint lock, dimmed, while locked.
Item {
    id: root

    required property string icon
    required property string name
    required property bool ok
    readonly property real padding: Theme.u * 0.75

    implicitHeight: Math.max(square.height, title.implicitHeight) + root.padding * 2
    opacity: root.ok ? 1 : 0.55
    Accessible.role: Accessible.ListItem
    Accessible.name: root.name
    Accessible.checkable: true
    Accessible.checked: root.ok

    // The unlocked fill is the accent at a tenth, under the border.
    Rectangle {
        anchors.fill: parent
        radius: 16
        color: root.ok ? Theme.accent : Theme.panel
        opacity: root.ok ? 0.1 : 1
    }
    Rectangle {
        anchors.fill: parent
        radius: 16
        color: "transparent"
        border.width: 1
        border.color: root.ok ? Theme.accent : Theme.border
    }

    Rectangle {
        id: square
        x: root.padding
        anchors.verticalCenter: parent.verticalCenter
        width: Theme.u * 2.25
        height: Theme.u * 2.25
        radius: 10
        color: root.ok ? Theme.accent : Theme.inset

        Icon {
            objectName: "icon"
            anchors.centerIn: parent
            name: root.ok ? root.icon : "Lock"
            size: 18
            color: root.ok ? Theme.accentInk : Theme.faint
        }
    }

    UiText {
        id: title
        anchors.left: square.right
        anchors.leftMargin: Theme.u * 0.75
        anchors.right: parent.right
        anchors.rightMargin: root.padding
        anchors.verticalCenter: parent.verticalCenter
        text: root.name
        size: 13
        font.weight: Font.Medium
        color: root.ok ? Theme.text : Theme.muted
        wrapMode: Text.Wrap
        Accessible.ignored: true
    }
}
