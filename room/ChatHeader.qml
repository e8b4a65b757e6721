import QtQuick
import Kovena.Ui
import Kovena.Room

// The chat's header: who the client is (the name opens the card), the conversation's status, the
// turn, whether a poll has checked it, and the copy button.
Item {
    id: root

    required property TrainingRoom room
    required property RoomViewState viewState
    property real radius: Theme.u

    implicitHeight: Math.max(avatar.height, nameButton.implicitHeight) + Theme.u * 1.25
    height: implicitHeight

    // The header's fill with the panel's rounding at the top only.
    CornerBox {
        anchors.fill: parent
        topLeftRadius: root.radius
        topRightRadius: root.radius
        color: Theme.head
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.border
    }

    Item {
        id: row
        x: Theme.u
        width: parent.width - Theme.u * 2
        height: parent.height - 1
        readonly property real spacing: Theme.u * 0.75

        Rectangle {
            id: avatar
            width: Theme.u * 2.25
            height: width
            radius: width / 2
            color: Theme.out
            border.width: 1
            border.color: Theme.border
            anchors.verticalCenter: parent.verticalCenter
            Text {
                objectName: "avatarText"
                anchors.centerIn: parent
                text: root.room.clientInitial
                color: Theme.text
                font.family: Theme.fontFamily
                font.pixelSize: 15
                Accessible.ignored: true
            }
        }

        ButtonBase {
            id: nameButton
            objectName: "clientNameButton"
            anchors.left: avatar.right
            anchors.leftMargin: row.spacing
            anchors.right: trail.left
            anchors.rightMargin: row.spacing
            anchors.verticalCenter: parent.verticalCenter
            tooltip: RoomTexts.cardTooltip
            accessibleName: name.text
            padding: 0
            implicitHeight: contentItem.implicitHeight
            Accessible.description: RoomTexts.cardTooltip
            checkedState: root.viewState.cardOpen
            onClicked: root.viewState.cardOpen = !root.viewState.cardOpen

            contentItem: Column {
                Row {
                    width: nameButton.width
                    spacing: Theme.u * 0.375
                    UiText {
                        id: name
                        objectName: "clientName"
                        width: Math.min(implicitWidth, parent.width - chevron.width - parent.spacing)
                        text: root.room.clientName.length > 0 ? root.room.clientName : RoomTexts.defaultClientName
                        size: 14
                        lineFactor: 1.375
                        elide: Text.ElideRight
                        font.underline: nameButton.visualFocus
                        Accessible.ignored: true
                    }
                    Icon {
                        id: chevron
                        name: "ChevronDown"
                        size: Theme.u * 0.875
                        color: Theme.faint
                        anchors.verticalCenter: name.verticalCenter
                        rotation: root.viewState.cardOpen ? 180 : 0
                        Behavior on rotation {
                            StdNumberAnimation {}
                        }
                    }
                }
                UiText {
                    objectName: "clientStatus"
                    width: nameButton.width
                    text: root.room.clientStatus.length > 0 ? root.room.clientStatus : RoomTexts.noCard
                    size: 11.5
                    lineFactor: 1.375
                    color: Theme.faint
                    elide: Text.ElideRight
                }
            }
            background: Item {
                FocusRing {
                    shown: nameButton.visualFocus
                    gap: Theme.u * 0.25
                    cornerRadius: 8
                }
            }
        }

        Row {
            id: trail
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.u * 0.625

            Rectangle {
                id: badge
                objectName: "statusBadge"
                width: badgeText.implicitWidth + Theme.u * 1.25
                height: badgeText.implicitHeight + Theme.u * 0.375
                radius: height / 2
                color: "transparent"
                border.width: 1
                border.color: Theme.border
                anchors.verticalCenter: parent.verticalCenter
                UiText {
                    id: badgeText
                    objectName: "statusBadgeText"
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, Theme.u * 12)
                    text: root.room.badgeText
                    size: 11
                    color: RoomPalette.tone(root.room.badgeTone)
                    elide: Text.ElideRight
                    Accessible.role: Accessible.StaticText
                }
            }
            UiText {
                objectName: "turnCounter"
                text: RoomTexts.turnPrefix + root.room.turns
                size: 11
                color: Theme.faint
                anchors.verticalCenter: parent.verticalCenter
            }
            Item {
                id: sync
                objectName: "syncMark"
                visible: !isNaN(root.room.lastSync.getTime())
                width: Theme.u * 0.875
                height: width
                anchors.verticalCenter: parent.verticalCenter
                Accessible.role: Accessible.Indicator
                Accessible.name: RoomTexts.syncTooltip
                Icon {
                    anchors.fill: parent
                    name: "RefreshCcw"
                    size: parent.width
                    color: Theme.faint
                }
                HoverHandler {
                    id: syncHover
                }
                UiToolTip {
                    text: RoomTexts.syncTooltip
                    visible: syncHover.hovered
                }
            }
            IconButton {
                objectName: "copyButton"
                iconName: root.room.copied ? "Check" : "Copy"
                iconSize: Theme.u
                iconColor: root.room.copied ? Theme.roomAccent : Theme.faint
                focusColor: Theme.roomAccent
                tooltip: RoomTexts.copyTooltip
                anchors.verticalCenter: parent.verticalCenter
                onClicked: root.room.copyTranscript()
            }
        }
    }
}
