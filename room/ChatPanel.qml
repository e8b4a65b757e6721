pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Kovena.Ui
import Kovena.Room

// The conversation: the header with the client and the status, the client card, the messages and
// the composer, on a rounded panel with a glow in the status colour.
Item {
    id: root

    required property TrainingRoom room
    required property RoomViewState viewState

    readonly property color statusColour: RoomPalette.tone(root.room.badgeTone)
    readonly property real radius: Theme.u
    readonly property alias composer: composer
    /** Whatever lies behind the panel draws its glow and its fill (the room's backdrop). */
    property bool backdropDrawn: false

    // The buyer's revealed lines and new statuses, said politely by a screen reader.
    LiveRegion {
        id: announcer
        objectName: "roomAnnouncer"
    }
    Connections {
        target: root.room
        function onAnnounced(text: string) {
            announcer.announce(text);
        }
    }

    // A soft glow in the status colour around the panel, never under it.
    BoxShadow {
        objectName: "statusGlow"
        visible: !root.backdropDrawn
        anchors.fill: parent
        radius: root.radius
        blur: 60
        spread: -30
        color: root.statusColour
    }

    // While files are dragged over, a second 1-px ring outside the border.
    Rectangle {
        anchors.fill: parent
        anchors.margins: -1
        radius: root.radius + 1
        color: "transparent"
        border.width: 1
        border.color: drop.containsDrag ? Theme.roomAccent : "transparent"
        Behavior on border.color {
            StdColorAnimation {}
        }
    }

    Rectangle {
        visible: !root.backdropDrawn
        anchors.fill: parent
        radius: root.radius
        color: Theme.panel
    }

    Column {
        id: parts
        anchors.fill: parent
        anchors.margins: 1

        ChatHeader {
            id: header
            width: parts.width
            room: root.room
            viewState: root.viewState
            radius: root.radius - 1
        }

        Rectangle {
            id: card
            objectName: "clientCard"
            visible: root.viewState.cardOpen
            width: parts.width
            height: visible ? cardText.implicitHeight + Theme.u * 1.25 : 0
            color: Theme.head

            Column {
                id: cardText
                x: Theme.u * 1.25
                y: Theme.u * 0.625
                width: parent.width - Theme.u * 2.5
                Repeater {
                    model: [
                        [RoomTexts.requestLabel, root.room.clientRequest],
                        [RoomTexts.nicheLabel, root.room.clientNiche]
                    ]
                    Text {
                        required property var modelData
                        required property int index
                        readonly property real size: 12.5
                        readonly property string plain: modelData[0] + " " + (modelData[1].length > 0 ? modelData[1] : RoomTexts.missingField)
                        objectName: index === 0 ? "cardRequest" : "cardNiche"
                        width: cardText.width
                        textFormat: Text.StyledText
                        text: "<font color=\"" + Theme.faint + "\">" + root.htmlEscaped(modelData[0]) + "</font> "
                              + root.htmlEscaped(modelData[1].length > 0 ? modelData[1] : RoomTexts.missingField)
                        color: Theme.muted
                        font.family: Theme.fontFamily
                        font.pixelSize: size
                        lineHeightMode: Text.FixedHeight
                        lineHeight: size * 1.625
                        wrapMode: Text.Wrap
                        Accessible.role: Accessible.StaticText
                        Accessible.name: plain
                    }
                }
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: Theme.border
            }
        }

        MessageList {
            id: messages
            width: parts.width
            height: parts.height - header.height - card.height - composer.height
            room: root.room
            viewState: root.viewState
        }

        Composer {
            id: composer
            width: parts.width
            room: root.room
            radius: root.radius - 1
        }
    }

    // Files dragged from anywhere, another program included: every dropped file is offered to the room.
    DropArea {
        id: drop
        objectName: "photoDropArea"
        anchors.fill: parent
        keys: ["text/uri-list"]
        onEntered: drag => drag.accept(Qt.CopyAction)
        onDropped: dropped => {
            dropped.accept(Qt.CopyAction);
            root.room.composer.addPhotos(dropped.urls);
        }
    }

    // The border, over everything so that nothing inside covers it; the room's accent while
    // files are dragged over.
    Rectangle {
        objectName: "chatPanelBorder"
        anchors.fill: parent
        radius: root.radius
        color: "transparent"
        border.width: 1
        border.color: drop.containsDrag ? Theme.roomAccent : Theme.border
        Behavior on border.color {
            StdColorAnimation {}
        }
    }

    function htmlEscaped(text: string): string {
        return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");
    }
}
