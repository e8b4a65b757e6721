import QtQuick
import Kovena.Room

// A photo of the conversation enlarged over the whole window.
RoomSceneFrame {
    id: scene

    readyView: TrainingRoom.Chat
    onArrived: room => {
        scene.viewState.zoomedImage = room.transcript.imagesAt(1)[0];
    }
}
