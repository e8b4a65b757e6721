pragma ComponentBehavior: Bound
import QtQuick
import Kovena.Ui
import Kovena.Frame
import Kovena.Room

// A stand-in for the frame with the room selected: the column's strip, and the room in its
// magnified, scrolling area. `arrived` fires once, when the room first reaches `readyView`, for
// the scene to act on it.
Rectangle {
    id: root

    property int readyView: -1
    signal arrived(TrainingRoom room)

    property bool fired: false
    readonly property TrainingRoom room: boundary.screen ? boundary.screen.room : null
    /** What the room's views show beside the conversation: the card, the enlarged photo. */
    readonly property RoomViewState viewState: boundary.screen ? boundary.screen.viewState : null

    color: Theme.bg

    Rectangle {
        id: strip
        width: 252
        height: parent.height
        color: Theme.head
    }

    ScreenErrorBoundary {
        id: boundary
        x: strip.width
        width: root.width - strip.width
        height: root.height
        label: "room"
        source: "qrc:/Kovena/Room/RoomScreen.qml"
        roomArea: true
    }

    Connections {
        target: root.room
        function onViewChanged() {
            if (!root.fired && root.room.view === root.readyView) {
                root.fired = true;
                root.arrived(root.room);
            }
        }
    }
}
