import QtQuick
import Kovena.Ui

// "Новый клиент" and "Ещё клиент": the room's accent button with RefreshCw before the label, a
// spinner in its place while busy. Refuses clicks while busy; the label may change meanwhile.
ButtonBase {
    id: control

    property bool busy: false
    property string busyText: control.text

    enabled: !control.busy
    hoverOpacity: 0.9
    disabledOpacity: 0.5
    accessibleName: control.busy ? control.busyText : control.text
    topPadding: Theme.u * 0.75
    bottomPadding: Theme.u * 0.75
    leftPadding: Theme.u * 1.25
    rightPadding: Theme.u * 1.25
    implicitWidth: row.implicitWidth + leftPadding + rightPadding
    implicitHeight: row.implicitHeight + topPadding + bottomPadding
    Accessible.description: control.busy ? control.busyText : ""

    contentItem: Item {
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight
        Row {
            id: row
            anchors.centerIn: parent
            spacing: Theme.u * 0.5
            Item {
                width: Theme.u
                height: Theme.u
                anchors.verticalCenter: parent.verticalCenter
                Icon {
                    visible: !control.busy
                    name: "RefreshCw"
                    size: Theme.u
                    color: Theme.roomAccentInk
                }
                Spinner {
                    visible: control.busy
                    size: Theme.u
                    color: Theme.roomAccentInk
                }
            }
            UiText {
                text: control.busy ? control.busyText : control.text
                size: 14
                font.weight: Font.Medium
                color: Theme.roomAccentInk
                anchors.verticalCenter: parent.verticalCenter
                Accessible.ignored: true
            }
        }
    }

    background: Rectangle {
        radius: Theme.u * 0.75
        color: Theme.roomAccent
        border.width: control.visualFocus ? 2 : 0
        border.color: Theme.text
        FocusRing {
            shown: control.visualFocus
            cornerRadius: Theme.u * 0.75
        }
    }
}
