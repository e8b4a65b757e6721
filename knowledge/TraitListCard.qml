pragma ComponentBehavior: Bound
import QtQuick
import Kovena.Ui
import Kovena.Knowledge

// A card of short points about a type, headed by an icon and a title; the tone picks its accent.
Card {
    id: root

    required property color typeColor
    required property string iconName
    required property string title
    required property var items
    /** "neutral", "good" or "bad". */
    required property string tone
    readonly property color accent: TraitTone.accent(root.tone, root.typeColor, Theme.faint)
    padding: Theme.u * 1.25

    implicitHeight: body.implicitHeight + 2 * root.padding
    Accessible.role: Accessible.Grouping
    Accessible.name: root.title

    Column {
        id: body
        x: root.padding
        y: root.padding
        width: root.width - 2 * root.padding
        spacing: Theme.u * 0.75

        Row {
            spacing: Theme.u * 0.5
            Icon {
                objectName: "traitIcon"
                name: root.iconName
                size: Theme.u
                color: root.accent
                anchors.verticalCenter: parent.verticalCenter
            }
            EyebrowText {
                text: root.title
                color: Theme.muted
                anchors.verticalCenter: parent.verticalCenter
            }
        }

        Column {
            id: itemList
            width: parent.width
            spacing: Theme.u * 0.5

            Repeater {
                model: root.items
                delegate: Item {
                    id: item
                    required property string modelData
                    width: itemList.width
                    implicitHeight: line.implicitHeight
                    height: implicitHeight

                    Rectangle {
                        objectName: "traitDot"
                        y: Theme.u * 0.375
                        width: Theme.u * 0.375
                        height: width
                        radius: width / 2
                        color: root.accent
                    }
                    UiText {
                        id: line
                        x: Theme.u * 0.375 + Theme.u * 0.625
                        width: item.width - x
                        text: item.modelData
                        size: 13.5
                        lineFactor: 1.375
                        color: Theme.muted
                        wrapMode: Text.Wrap
                    }
                }
            }
        }
    }
}
