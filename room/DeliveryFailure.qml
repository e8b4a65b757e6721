import QtQuick
import Kovena.Ui
import Kovena.Room

// Under a line the service never got: what happened, and what can be done with it.
Row {
    id: root

    signal retryRequested()
    signal removeRequested()

    objectName: "deliveryFailure"
    spacing: Theme.u * 0.5

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: Theme.u * 0.4
        height: width
        radius: width / 2
        color: RoomPalette.error
    }
    UiText {
        objectName: "notDelivered"
        anchors.verticalCenter: parent.verticalCenter
        text: RoomTexts.notDelivered
        size: 11.5
        color: Theme.faint
    }
    LinkButton {
        objectName: "retryAnswer"
        anchors.verticalCenter: parent.verticalCenter
        text: RoomTexts.retry
        size: 11.5
        color: Theme.muted
        onClicked: root.retryRequested()
    }
    LinkButton {
        objectName: "removeAnswer"
        anchors.verticalCenter: parent.verticalCenter
        text: RoomTexts.remove
        size: 11.5
        color: Theme.muted
        onClicked: root.removeRequested()
    }
}
