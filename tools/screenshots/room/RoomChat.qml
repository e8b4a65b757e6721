import QtQuick
import Kovena.Room

// A conversation in progress with the client card open, a message with three photos, and the
// buyer typing the reply to the answer just sent.
RoomSceneFrame {
    readyView: TrainingRoom.Chat
    onArrived: room => {
        room.cardOpen = true;
        room.composerText = "Понимаю. Давайте посчитаем, сколько вы теряете на простоях за месяц?";
        room.sendAnswer();
        room.composerText = "А если посмотреть на это с другой стороны";
    }
}
