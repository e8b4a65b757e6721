pragma ComponentBehavior: Bound
import QtQuick
import Kovena.Ui

// One of the three figure cards: icon and label, a big figure with a small suffix, and what
// stands under the figure (a caption, and for the level a bar above it).
Card {
    id: root

    required property string iconName
    required property string label
    required property string figure
    property string suffix: ""
    property string caption: ""
    default property alias extra: extraSlot.data

    radius: 22
    padding: Theme.u * 1.5
    implicitHeight: content.implicitHeight + root.padding * 2

    Column {
        id: content
        x: root.padding
        y: root.padding
        width: root.width - root.padding * 2
        spacing: Theme.u * 0.75

        Row {
            spacing: Theme.u * 0.5
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: root.iconName
                size: Theme.u
                color: Theme.accent
            }
            EyebrowText {
                anchors.verticalCenter: parent.verticalCenter
                text: root.label
                color: Theme.muted
            }
        }

        Item {
            width: parent.width
            height: figureText.height

            DisplayText {
                id: figureText
                objectName: "figure"
                text: root.figure
                size: 44
                lineFactor: 1
            }
            DisplayText {
                objectName: "suffix"
                anchors.left: figureText.right
                anchors.baseline: figureText.baseline
                text: root.suffix
                size: 18
                lineFactor: 1
                color: Theme.faint
            }
        }

        Column {
            width: parent.width
            spacing: Theme.u * 0.5

            Item {
                id: extraSlot
                width: parent.width
                height: childrenRect.height
                visible: children.length > 0
            }
            UiText {
                objectName: "caption"
                width: parent.width
                text: root.caption
                size: 13
                color: Theme.muted
                wrapMode: Text.Wrap
            }
        }
    }
}
