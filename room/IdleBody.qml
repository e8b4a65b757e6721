import QtQuick
import Kovena.Ui
import Kovena.Room

// No conversation in progress: an invitation to start one.
Item {
    id: root

    required property TrainingRoom room

    implicitHeight: column.implicitHeight + Theme.u * 4

    Column {
        id: column
        anchors.centerIn: parent
        width: Math.min(460, root.width)
        spacing: Theme.u

        Rectangle {
            width: Theme.u * 3.5
            height: width
            radius: Theme.u
            color: Theme.out
            border.width: 1
            border.color: Theme.border
            anchors.horizontalCenter: parent.horizontalCenter
            Text {
                anchors.centerIn: parent
                text: "🎯"
                font.pixelSize: 24
                Accessible.ignored: true
            }
        }
        UiText {
            width: parent.width
            text: RoomTexts.idleHeadline
            size: 24
            lineFactor: 1.25
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            Accessible.role: Accessible.Heading
        }
        UiText {
            width: parent.width
            text: RoomTexts.idleText
            size: 14
            lineFactor: 1.625
            color: Theme.muted
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        UiText {
            objectName: "idleError"
            visible: root.room.error.length > 0
            width: parent.width
            text: root.room.error
            size: 13
            color: RoomPalette.error
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            Accessible.role: Accessible.AlertMessage
        }
        RoomStartButton {
            objectName: "newClientButton"
            anchors.horizontalCenter: parent.horizontalCenter
            text: RoomTexts.newClient
            busyText: RoomTexts.clientComing
            busy: root.room.busy
            focus: true
            onClicked: root.room.startClient()
        }
    }
}
