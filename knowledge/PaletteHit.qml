import QtQuick
import Kovena.Ui

// One hit of the knowledge search: its screen and place above the text, matched words marked.
Rectangle {
    id: root

    required property int index
    required property string screen
    required property string where
    required property string marked
    required property string spoken
    required property string icon
    property bool current: false
    readonly property real padding: Theme.u * 0.75

    signal chosen

    height: body.height + 2 * root.padding
    radius: 12
    color: root.current ? Theme.inset : "transparent"
    border.width: 1
    border.color: root.current ? Theme.accent : "transparent"
    Accessible.role: Accessible.ListItem
    Accessible.name: root.spoken
    Accessible.selected: root.current
    Accessible.onPressAction: root.chosen()

    Icon {
        id: screenIcon
        x: root.padding
        y: root.padding + (place.height - height) / 2
        name: root.icon
        size: Theme.u
        color: root.current ? Theme.accent : Theme.faint
    }

    Column {
        id: body
        x: screenIcon.x + screenIcon.width + Theme.u * 0.625
        y: root.padding
        width: root.width - x - root.padding
        spacing: Theme.u * 0.25

        UiText {
            id: place
            width: parent.width
            text: root.screen + " · " + root.where
            size: 12
            lineFactor: 1.4
            color: Theme.muted
            elide: Text.ElideRight
            Accessible.ignored: true
        }
        UiText {
            objectName: "hitText"
            width: parent.width
            text: root.marked
            textFormat: Text.StyledText
            size: 14
            lineFactor: 1.5
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
            Accessible.ignored: true
        }
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.chosen()
    }
}
