import QtQuick
import Kovena.Ui

// One theme choice: its swatch across the top and its label below, marked when current by an
// accent border with a further accent ring just outside it and a check before the label.
ButtonBase {
    id: control

    required property color swatch
    required property bool current

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)
    hoverOpacity: 1
    padding: Theme.u
    checkedState: control.current
    transform: Translate {
        y: control.hovered ? -2 : 0
        Behavior on y {
            StdNumberAnimation {}
        }
    }

    background: Item {
        Rectangle {
            objectName: "ring"
            anchors.fill: parent
            anchors.margins: -1
            radius: 17
            color: "transparent"
            border.width: 1
            border.color: Theme.accent
            visible: control.current
        }
        Rectangle {
            anchors.fill: parent
            radius: 16
            color: Theme.panel
            border.width: control.visualFocus ? 2 : 1
            border.color: control.current || control.visualFocus ? Theme.accent : Theme.border
        }
    }

    contentItem: Column {
        spacing: Theme.u * 0.75

        Rectangle {
            width: parent.width
            height: Theme.u * 3.5
            radius: 10
            color: control.swatch
            border.width: 1
            border.color: Theme.border
        }
        Row {
            spacing: Theme.u * 0.375

            Icon {
                objectName: "check"
                name: "Check"
                size: Theme.u * 0.875
                color: Theme.accent
                visible: control.current
                anchors.verticalCenter: parent.verticalCenter
            }
            UiText {
                text: control.text
                size: 13
                Accessible.ignored: true
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
}
