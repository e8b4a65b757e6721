import QtQuick
import Kovena.Room

// A reader gone up the conversation when the buyer's next lines arrive: they keep their place,
// and a button over the list's end says there is something new below.
RoomSceneFrame {
    id: scene

    readyView: TrainingRoom.Chat
    onArrived: room => later.start()

    // Once the restored lines are laid out: up to the start, then the poll that brings more.
    Timer {
        id: later
        interval: 300
        onTriggered: {
            const list = scene.find(scene, "messageList");
            list.positionViewAtBeginning();
            list.noteWhereTheReaderIs();
            scene.room.pollSession();
        }
    }

    function find(item: Item, name: string): Item {
        if (item.objectName === name)
            return item;
        for (let i = 0; i < item.children.length; ++i) {
            const found = find(item.children[i], name);
            if (found)
                return found;
        }
        return null;
    }
}
