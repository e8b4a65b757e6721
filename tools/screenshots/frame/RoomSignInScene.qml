import QtQuick
import Kovena.Ui
import Kovena.Panel

// The room's own sign-in form, on the room's background beside the column's width.
Rectangle {
    color: Theme.bg
    Rectangle {
        id: column
        width: 252
        height: parent.height
        color: Theme.head
    }
    RoomSignInScreen {
        anchors.left: column.right
        anchors.right: parent.right
        height: parent.height
    }
}
