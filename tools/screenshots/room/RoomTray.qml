import QtQuick
import Kovena.Room

// Photos attached to the next answer: `count` of the conversation's three, in the tray above the field.
RoomSceneFrame {
    property int count: 1
    readyView: TrainingRoom.Chat
    onArrived: room => room.composer.attachments = room.transcript.imagesAt(1).slice(0, count)
}
