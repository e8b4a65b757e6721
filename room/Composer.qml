import QtQuick
import QtQuick.Templates as T
import Kovena.Ui
import Kovena.Room

// Where the manager writes: the answer field with the send button, the hint, and the way to end
// the conversation for its debrief. Enter sends; Shift+Enter breaks the line.
Item {
    id: root

    required property TrainingRoom room
    property real radius: Theme.u
    readonly property alias field: field

    implicitHeight: column.implicitHeight
    height: implicitHeight

    // The fill with the panel's rounding at the bottom only, and the top rule.
    CornerBox {
        anchors.fill: parent
        bottomLeftRadius: root.radius
        bottomRightRadius: root.radius
        color: Theme.head
    }
    Rectangle {
        width: parent.width
        height: 1
        color: Theme.border
    }

    Column {
        id: column
        x: Theme.u
        width: parent.width - Theme.u * 2
        topPadding: Theme.u * 0.75
        bottomPadding: Theme.u * 0.625
        spacing: Theme.u * 0.5

        AttachmentTray {
            objectName: "attachmentTray"
            visible: root.room.composer.attachments.length > 0
            width: parent.width
            height: visible ? implicitHeight : 0
            composer: root.room.composer
        }

        Row {
            id: entry
            width: parent.width
            spacing: Theme.u * 0.5

            PhotoButton {
                id: photo
                objectName: "photoButton"
                anchors.bottom: parent.bottom
                composer: root.room.composer
            }

            ComposerField {
                id: field
                objectName: "composerField"
                width: entry.width - photo.width - send.width - entry.spacing * 2
                anchors.bottom: parent.bottom
                room: root.room
            }

            ButtonBase {
                id: send
                objectName: "sendButton"
                width: 44
                height: 44
                anchors.bottom: parent.bottom
                tooltip: RoomTexts.sendName
                enabled: root.room.canSend
                disabledOpacity: 0.4
                hoverOpacity: 0.9
                onClicked: root.room.sendAnswer()

                contentItem: Item {
                    Icon {
                        anchors.centerIn: parent
                        visible: !root.room.busy
                        name: "Send"
                        size: Theme.u
                        color: Theme.roomAccentInk
                    }
                    Spinner {
                        anchors.centerIn: parent
                        visible: root.room.busy
                        size: Theme.u
                        color: Theme.roomAccentInk
                    }
                }
                background: Rectangle {
                    radius: Theme.u * 0.75
                    color: Theme.roomAccent
                    border.width: send.visualFocus ? 2 : 0
                    border.color: Theme.text
                    FocusRing {
                        shown: send.visualFocus
                        cornerRadius: Theme.u * 0.75
                    }
                }
            }
        }

        Item {
            width: parent.width
            height: Math.max(hint.implicitHeight, finish.implicitHeight)

            UiText {
                id: hint
                width: Math.min(implicitWidth, parent.width - finish.width - Theme.u)
                text: RoomTexts.footerHint
                size: 11
                color: Theme.faint
                elide: Text.ElideRight
                anchors.verticalCenter: parent.verticalCenter
            }
            LinkButton {
                id: finish
                objectName: "finishButton"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: RoomTexts.finish
                size: 11
                color: Theme.faint
                enabled: !root.room.busy
                hoverOpacity: 0.7
                restOpacity: enabled ? 1 : 0.4
                onClicked: root.room.finishConversation()
            }
        }
    }
}
