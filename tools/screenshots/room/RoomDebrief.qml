import QtQuick
import Kovena.Room

// The conversation finished and its debrief shown.
RoomSceneFrame {
    readyView: TrainingRoom.Chat
    onArrived: room => room.finishConversation()
}
