import QtQuick
import Kovena.Ui

// A ready accent: a circle in its colour that grows a little under the pointer; when current, a
// ring in the background colour and one in its own colour around it, and a check in its own ink.
ButtonBase {
    id: control

    required property color hex
    required property color ink
    required property bool current

    implicitWidth: Theme.u * 2.75
    implicitHeight: Theme.u * 2.75
    hoverOpacity: 1
    scale: control.hovered ? 1.1 : 1
    checkedState: control.current

    background: Item {
        Rectangle {
            objectName: "outerRing"
            anchors.centerIn: parent
            width: parent.width + 8
            height: width
            radius: width / 2
            color: control.hex
            visible: control.current
        }
        Rectangle {
            objectName: "innerRing"
            anchors.centerIn: parent
            width: parent.width + 4
            height: width
            radius: width / 2
            color: Theme.bg
            visible: control.current
        }
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: control.hex
            border.width: control.visualFocus ? 2 : 0
            border.color: Theme.text
        }
    }

    contentItem: Item {
        Icon {
            objectName: "check"
            anchors.centerIn: parent
            name: "Check"
            size: Theme.u * 1.25
            color: control.ink
            visible: control.current
        }
    }
}
