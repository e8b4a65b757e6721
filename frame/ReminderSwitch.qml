import QtQuick
import Kovena.Ui

// The reminder row: one button across the column with the bell tile, two lines and the switch,
// whose track takes the accent and whose knob slides right when on.
ButtonBase {
    id: control

    required property bool on
    required property string note

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)
    hoverOpacity: 1
    padding: Theme.u
    checkable: true
    checkedState: control.on

    background: Rectangle {
        radius: 16
        color: Theme.panel
        border.width: control.visualFocus ? 2 : 1
        border.color: control.visualFocus ? Theme.accent : Theme.border
    }

    contentItem: Item {
        implicitHeight: Math.max(tile.height, lines.implicitHeight, track.height)

        Rectangle {
            id: tile
            width: Theme.u * 2.5
            height: width
            radius: 12
            color: Theme.inset
            anchors.verticalCenter: parent.verticalCenter

            Icon {
                anchors.centerIn: parent
                name: "Bell"
                size: Theme.u * 1.25
                color: Theme.accent
            }
        }
        Column {
            id: lines
            anchors.left: tile.right
            anchors.leftMargin: Theme.u
            anchors.right: track.left
            anchors.rightMargin: Theme.u
            anchors.verticalCenter: parent.verticalCenter

            UiText {
                width: parent.width
                text: control.text
                size: 14.5
                font.weight: Font.Medium
                elide: Text.ElideRight
                Accessible.ignored: true
            }
            UiText {
                width: parent.width
                text: control.note
                size: 12.5
                color: Theme.faint
                elide: Text.ElideRight
            }
        }
        Rectangle {
            id: track
            objectName: "switchTrack"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.u * 2.75
            height: Theme.u * 1.5
            radius: height / 2
            color: control.on ? Theme.accent : Theme.inset
            Behavior on color {
                StdColorAnimation {}
            }

            Rectangle {
                objectName: "switchKnob"
                // The same inset on either side of the track, at every text size.
                x: control.on ? track.width - width - y : y
                y: Theme.u * 0.125
                width: Theme.u * 1.25
                height: width
                radius: width / 2
                // The knob is white in every theme; no theme colour stands for it.
                color: "#FFFFFF"
                Behavior on x {
                    StdNumberAnimation {}
                }
            }
        }
    }
}
