import QtQuick
import Kovena.Room

// A line too long for its bubble, then seven photos in one line, four of them shown.
RoomSceneFrame {
    readyView: TrainingRoom.Chat
}
