import QtQuick
import Kovena.Room

// A conversation in progress with the client card open, a message with three photos, and the
// buyer typing the reply to the answer just sent.
RoomSceneFrame {
    id: scene

    readyView: TrainingRoom.Chat
    onArrived: room => {
        scene.viewState.cardOpen = true;
        room.composer.text = "Понимаю. Давайте посчитаем, сколько вы теряете на простоях за месяц?";
        room.sendAnswer();
        room.composer.text = "А если посмотреть на это с другой стороны";
    }
}
