import QtQuick
import Kovena.Room

// The line before the last, too long for its bubble, read whole over the window.
RoomSceneFrame {
    readyView: TrainingRoom.Chat
    onArrived: room => room.showWholeText(room.transcript.count - 2)
}
