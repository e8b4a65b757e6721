import QtQuick
import Kovena.Ui
import Kovena.Room

// The room's frame in the views "idle", "chat" and "debrief": a glow from the top edge, the
// header row, and the view's body.
Item {
    id: root

    required property TrainingRoom room
    required property RoomViewState viewState

    readonly property real pad: Theme.u * 1.5
    // Where the chat panel stands and how it glows, told by the chat while it is shown.
    property rect chatPanelArea
    property real chatPanelRadius: 0
    property color chatGlow: "transparent"

    implicitHeight: header.y + header.height + body.implicitHeight + root.pad * 2

    // The background, the glow from the middle of the top edge and, while the chat is shown, the
    // panel's shadow and fill, as one picture; it takes no input, so it never blocks a click.
    RoomBackdrop {
        id: backdrop
        objectName: "roomBackdrop"
        width: root.width
        height: root.height
        background: Theme.bg
        glow: Theme.glow
        readonly property bool chatShown: body.sourceComponent === chat && body.item !== null
        panel: chatShown ? root.chatPanelArea : Qt.rect(0, 0, 0, 0)
        panelRadius: root.chatPanelRadius
        panelFill: Theme.panel
        shadow: chatShown ? root.chatGlow : "transparent"
    }

    Item {
        id: header
        x: root.pad
        y: root.pad * 0.75
        width: root.width - 2 * root.pad
        height: Math.max(signOut.height, Theme.u * 2)

        Row {
            id: lead
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, header.width - trail.width - Theme.u)
            spacing: Theme.u * 0.75

            UiText {
                id: caption
                text: RoomTexts.caption
                size: 11
                font.letterSpacing: 0.2 * 11
                color: Theme.faint
                anchors.verticalCenter: parent.verticalCenter
            }
            UiText {
                objectName: "roomCompany"
                visible: root.room.info.company.length > 0
                width: Math.min(implicitWidth, lead.width - caption.width - lead.spacing)
                text: root.room.info.company
                size: 11.5
                color: Theme.faint
                elide: Text.ElideRight
                anchors.verticalCenter: parent.verticalCenter
            }
        }

        Row {
            id: trail
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.u * 0.75

            UiText {
                objectName: "roomCount"
                visible: root.room.headerCount.length > 0
                text: root.room.headerCount
                size: 11.5
                color: Theme.faint
                anchors.verticalCenter: parent.verticalCenter
            }
            IconButton {
                id: signOut
                objectName: "signOutButton"
                iconName: "LogOut"
                iconSize: Theme.u
                iconColor: Theme.faint
                focusColor: Theme.roomAccent
                tooltip: RoomTexts.signOut
                anchors.verticalCenter: parent.verticalCenter
                onClicked: root.room.signOut()
            }
        }
    }

    Loader {
        id: body
        // On whole pixels, so that the chat panel's 1-px border falls on one row of pixels.
        x: Math.round(root.pad)
        y: Math.round(header.y + header.height + root.pad * 0.75)
        width: root.width - 2 * root.pad
        height: Math.max(implicitHeight, root.height - y - root.pad)
        sourceComponent: {
            switch (root.room.view) {
            case TrainingRoom.Chat:
                return root.room.hasSession ? chat : null;
            case TrainingRoom.Debrief:
                // Starting the next client empties the debrief at once; until the chat opens, or
                // when the start fails, the invitation stands in its place with the start's
                // progress or its error.
                return root.room.hasDebrief ? debrief : idle;
            default:
                return idle;
            }
        }
    }

    Component {
        id: idle
        IdleBody {
            room: root.room
        }
    }
    Component {
        id: chat
        // Fills what the window leaves it, so it asks for no more than a small panel.
        Item {
            implicitHeight: Theme.u * 16
            ChatPanel {
                id: panel
                room: root.room
                viewState: root.viewState
                backdropDrawn: true
                width: Math.floor(Math.min(860, parent.width))
                // The window's height less the room's margins and header.
                height: Math.round(Math.max(Theme.u * 16, root.height - 128))
                x: Math.round((parent.width - width) / 2)
                y: Math.max(0, Math.round((parent.height - height) / 2))
            }
            // The panel's shadow and fill are the backdrop's while it is shown.
            Binding {
                target: root
                property: "chatPanelArea"
                value: Qt.rect(body.x + panel.x, body.y + panel.y, panel.width, panel.height)
            }
            Binding {
                target: root
                property: "chatPanelRadius"
                value: panel.radius
            }
            Binding {
                target: root
                property: "chatGlow"
                value: panel.statusColour
            }
        }
    }
    Component {
        id: debrief
        DebriefBody {
            room: root.room
        }
    }
}
