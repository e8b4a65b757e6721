import QtQuick
import Kovena.Ui
import Kovena.Room

// The buyer is typing: three dots pulsing one after another in a buyer's bubble.
Item {
    id: root

    implicitWidth: dots.implicitWidth + Theme.u * 1.75
    implicitHeight: Theme.u * 2.5
    Accessible.role: Accessible.StaticText
    Accessible.name: RoomTexts.typingName

    BubbleShape {
        anchors.fill: parent
        color: Theme.inset
        borderColor: Theme.border
    }

    Row {
        id: dots
        anchors.centerIn: parent
        spacing: Theme.u * 0.375

        Repeater {
            model: 3
            Rectangle {
                id: dot
                required property int index
                width: Theme.u * 0.375
                height: width
                radius: width / 2
                color: Theme.faint
                Pulse {
                    item: dot
                    delay: dot.index * 160
                }
            }
        }
    }
}
