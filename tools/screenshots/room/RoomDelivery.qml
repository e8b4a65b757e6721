import QtQuick
import Kovena.Room

// An answer the service did not take, marked under its bubble with what can be done with it, and
// the next answer on its way with its quiet mark.
RoomSceneFrame {
    id: scene

    readyView: TrainingRoom.Chat
    onArrived: room => {
        room.composer.text = "Вот наши работы — посмотрите, как это выглядит вживую";
        room.sendAnswer();
    }

    Connections {
        target: scene.room
        property bool sentAgain: false
        function onBusyChanged() {
            if (scene.room.busy || sentAgain)
                return;
            sentAgain = true;
            scene.room.composer.text = "Могу прислать ещё пару примеров";
            scene.room.sendAnswer();
        }
    }
}
