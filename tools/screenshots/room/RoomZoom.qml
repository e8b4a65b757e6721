import QtQuick
import Kovena.Room

// A photo of the conversation enlarged over the whole window.
RoomSceneFrame {
    readyView: TrainingRoom.Chat
    onArrived: room => {
        room.zoomedImage = room.transcript.imagesAt(1)[0];
    }
}
