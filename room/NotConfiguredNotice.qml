import QtQuick
import Kovena.Ui
import Kovena.Room

// What the room shows when the build has no panel service address: why it cannot work, and the
// setting it needs.
Item {
    id: root

    required property string address

    implicitHeight: column.implicitHeight + Theme.u * 4

    Column {
        id: column
        anchors.centerIn: parent
        width: Math.min(420, root.width - Theme.u * 2)
        spacing: Theme.u

        UiText {
            objectName: "notConfiguredText"
            width: parent.width
            text: RoomTexts.notConfigured
            size: 14
            lineFactor: 1.625
            color: Theme.muted
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }

        Rectangle {
            width: parent.width
            height: line.implicitHeight + Theme.u
            radius: Theme.u * 0.75
            color: "transparent"
            border.width: 1
            border.color: Theme.border

            Flickable {
                anchors.fill: parent
                anchors.leftMargin: Theme.u * 0.75
                anchors.rightMargin: Theme.u * 0.75
                contentWidth: line.implicitWidth
                contentHeight: height
                flickableDirection: Flickable.HorizontalFlick
                boundsBehavior: Flickable.StopAtBounds
                clip: true

                Text {
                    id: line
                    objectName: "addressLine"
                    height: parent.height
                    verticalAlignment: Text.AlignVCenter
                    text: RoomTexts.addressPrefix + (root.address.length > 0 ? root.address : RoomTexts.addressExample)
                    textFormat: Text.PlainText
                    font.family: "monospace"
                    font.pixelSize: 13
                    color: Theme.muted
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }
    }
}
