import QtQuick
import Kovena.Ui
import Kovena.Room

// The debrief of the conversation just finished: the result, the verdict, a warning when the
// service gives one, and the way on to another client.
Item {
    id: root

    required property TrainingRoom room

    implicitHeight: column.implicitHeight + Theme.u * 2

    Column {
        id: column
        anchors.horizontalCenter: parent.horizontalCenter
        y: Theme.u
        width: Math.min(720, root.width)
        spacing: Theme.u

        UiText {
            objectName: "debriefResult"
            text: root.room.debriefWon ? RoomTexts.wonLine : RoomTexts.lostLine
            size: 12
            font.letterSpacing: 0.18 * 12
            color: root.room.debriefWon ? Theme.roomAccent : RoomPalette.lost
        }
        UiText {
            text: RoomTexts.debriefHeadline
            size: 24
            lineFactor: 1.25
            Accessible.role: Accessible.Heading
        }
        Rectangle {
            width: parent.width
            height: verdict.implicitHeight + Theme.u * 2
            radius: Theme.u
            color: Theme.panel
            border.width: 1
            border.color: Theme.border
            UiText {
                id: verdict
                objectName: "debriefVerdict"
                x: Theme.u * 1.25
                y: Theme.u
                width: parent.width - Theme.u * 2.5
                text: root.room.debriefVerdict
                size: 14.5
                lineFactor: 1.625
                color: Theme.muted
                wrapMode: Text.Wrap
            }
        }
        Rectangle {
            objectName: "debriefWarningBox"
            visible: root.room.debriefWarning.length > 0
            width: parent.width
            height: visible ? warning.implicitHeight + Theme.u * 1.5 : 0
            radius: Theme.u * 0.75
            color: "transparent"
            border.width: 1
            border.color: RoomPalette.warningBorder
            UiText {
                id: warning
                objectName: "debriefWarning"
                x: Theme.u
                y: Theme.u * 0.75
                width: parent.width - Theme.u * 2
                text: RoomTexts.warningPrefix + root.room.debriefWarning
                size: 13
                color: RoomPalette.warning
                wrapMode: Text.Wrap
            }
        }
        Row {
            spacing: Theme.u
            RoomStartButton {
                objectName: "anotherClientButton"
                text: RoomTexts.anotherClient
                busy: root.room.busy
                focus: true
                onClicked: root.room.startClient()
            }
            UiText {
                objectName: "debriefCount"
                text: root.room.debriefCount
                size: 12
                color: Theme.faint
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
}
