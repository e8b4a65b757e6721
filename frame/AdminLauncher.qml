pragma ComponentBehavior: Bound
import QtQuick
import Kovena.Ui
import Kovena.Panel
import Kovena.Frame

// The administration launcher: one card whose button opens the panel service's administration
// page in the program's second window, or brings that window to the front.
Item {
    id: root

    required property string role

    readonly property alias controller: launcher

    AdminLauncherController {
        id: launcher
        host: Host
        address: Panel.baseAddress
        role: root.role
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.bg
    }

    Rectangle {
        id: card
        objectName: "adminCard"
        anchors.centerIn: parent
        width: Math.min(440, root.width - Theme.u * 4)
        height: content.height + Theme.u * 4
        radius: 22
        color: Theme.panel
        border.color: Theme.border
        border.width: 1

        AppFade {
            item: card
        }

        Column {
            id: content
            x: Theme.u * 2
            y: Theme.u * 2
            width: card.width - Theme.u * 4

            Rectangle {
                objectName: "adminTile"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Theme.u * 3
                height: Theme.u * 3
                radius: 14
                color: Theme.accent

                Icon {
                    anchors.centerIn: parent
                    name: "ShieldCheck"
                    size: Theme.u * 1.5
                    color: Theme.accentInk
                }
            }
            Item {
                width: 1
                height: Theme.u
            }
            UiText {
                objectName: "adminHeading"
                width: content.width
                horizontalAlignment: Text.AlignHCenter
                text: launcher.heading
                size: 19
                font.weight: Font.DemiBold
                wrapMode: Text.Wrap
            }
            Item {
                width: 1
                height: Theme.u * 0.5
            }
            UiText {
                width: content.width
                horizontalAlignment: Text.AlignHCenter
                text: AdminTexts.lead
                size: 13.5
                lineFactor: 1.625
                color: Theme.muted
                wrapMode: Text.Wrap
            }
            Item {
                width: 1
                height: Theme.u * 1.5
            }
            UiButton {
                objectName: "openPanelButton"
                width: content.width
                text: AdminTexts.open
                size: 15
                weight: Font.DemiBold
                cornerRadius: 14
                topPadding: Theme.u * 0.875
                bottomPadding: Theme.u * 0.875
                trailingIconName: "ExternalLink"
                trailingIconSize: Theme.u
                busy: launcher.busy
                spinnerSize: Theme.u * 1.25
                pressOffset: 1
                onClicked: launcher.openPanel()
            }
            Item {
                width: 1
                height: Theme.u * 0.75
                visible: launcher.error.length > 0
            }
            UiText {
                objectName: "adminError"
                visible: launcher.error.length > 0
                width: content.width
                horizontalAlignment: Text.AlignHCenter
                text: launcher.error
                size: 13
                color: Theme.danger
                wrapMode: Text.Wrap
            }
        }
    }
}
