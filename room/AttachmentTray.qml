pragma ComponentBehavior: Bound
import QtQuick
import Kovena.Ui
import Kovena.Room

// The photos that go with the next answer: their thumbnails with remove buttons, what the
// client will see and how many more fit, and a button that removes them all.
Rectangle {
    id: root

    required property RoomComposer composer

    implicitHeight: row.height + Theme.u
    radius: Theme.u * 0.75
    color: "transparent"
    border.width: 1
    border.color: Theme.border

    Row {
        id: row
        x: Theme.u * 0.5
        y: Theme.u * 0.5
        width: parent.width - Theme.u
        spacing: Theme.u * 0.5

        Row {
            id: thumbs
            spacing: Theme.u * 0.5
            anchors.verticalCenter: parent.verticalCenter

            Repeater {
                model: root.composer.attachments

                Item {
                    id: thumb
                    required property string modelData
                    required property int index
                    objectName: "attachmentThumb"
                    width: Theme.u * 3
                    height: width

                    RoundedPicture {
                        anchors.fill: parent
                        source: thumb.modelData
                        asynchronous: true
                        sourceSize.width: Math.ceil(width * Theme.roomZoom * Screen.devicePixelRatio)
                        fillMode: Image.PreserveAspectCrop
                        radius: Theme.u * 0.5
                    }

                    ButtonBase {
                        id: removeButton
                        objectName: "removeAttachment"
                        x: parent.width + Theme.u * 0.375 - width
                        y: -Theme.u * 0.375
                        width: Theme.u
                        height: Theme.u
                        tooltip: RoomTexts.removePhoto
                        hoverOpacity: 0.9
                        onClicked: root.composer.removeAttachment(thumb.index)
                        contentItem: Item {
                            Text {
                                anchors.centerIn: parent
                                text: "×"
                                color: Theme.roomAccentInk
                                font.family: Theme.fontFamily
                                font.pixelSize: 10
                            }
                        }
                        background: Rectangle {
                            radius: width / 2
                            color: Theme.roomAccent
                            FocusRing {
                                shown: removeButton.visualFocus
                                gap: 1
                                cornerRadius: removeButton.width / 2
                            }
                        }
                    }
                }
            }
        }

        UiText {
            objectName: "attachmentsCaption"
            width: row.width - thumbs.width - clear.width - row.spacing * 2
            anchors.verticalCenter: parent.verticalCenter
            text: root.composer.attachmentsCaption
            size: 12
            color: Theme.muted
            wrapMode: Text.Wrap
        }

        IconButton {
            id: clear
            objectName: "clearAttachments"
            anchors.verticalCenter: parent.verticalCenter
            iconName: "X"
            iconSize: Theme.u
            iconColor: Theme.faint
            focusColor: Theme.roomAccent
            tooltip: RoomTexts.removePhotos
            onClicked: root.composer.clearAttachments()
        }
    }
}
