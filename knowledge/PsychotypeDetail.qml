pragma ComponentBehavior: Bound
import QtQuick
import Kovena.Ui
import Kovena.Knowledge

// The selected type in five equal columns: its picture over two, what to know over three.
// Built anew for every selection, so each one rises into place.
Item {
    id: root

    /** The selected type as the controller gives it. */
    required property var type
    property bool singleColumn: false
    property bool stackPair: false
    readonly property real gap: Theme.u * 1.25
    readonly property real column: (root.width - 4 * root.gap) / 5

    implicitHeight: root.singleColumn ? picture.height + root.gap + traits.height : Math.max(picture.height, traits.height)
    height: implicitHeight

    Rise {
        item: root
    }

    TypePicture {
        id: picture
        objectName: "picturePanel"
        width: root.singleColumn ? root.width : 2 * root.column + root.gap
        height: root.singleColumn ? 300 : Math.max(300, traits.height)
        source: root.type.img
        radius: 24
        background: Theme.panel
        glow: root.type.glow
        pictureOpacity: 0.95
        Accessible.role: Accessible.Graphic
        Accessible.name: root.type.name

        // The caption band; its rounded top corners lie where it is still clear.
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: caption.height + Theme.u * 3
            radius: 24
            gradient: Gradient {
                GradientStop {
                    position: 0
                    color: "transparent"
                }
                GradientStop {
                    position: 1
                    color: Qt.rgba(0, 0, 0, 0.75)
                }
            }

            Column {
                id: caption
                x: Theme.u * 1.25
                y: parent.height - height - Theme.u * 1.25
                width: parent.width - Theme.u * 2.5
                spacing: Theme.u * 0.25

                DisplayText {
                    width: parent.width
                    text: root.type.name
                    size: 26
                    color: "white"
                    wrapMode: Text.Wrap
                }
                UiText {
                    width: parent.width
                    text: root.type.tagline
                    size: 13
                    color: Qt.rgba(1, 1, 1, 0.7)
                    wrapMode: Text.Wrap
                }
            }
        }
    }

    Column {
        id: traits
        x: root.singleColumn ? 0 : picture.width + root.gap
        y: root.singleColumn ? picture.height + root.gap : 0
        width: root.singleColumn ? root.width : 3 * root.column + 2 * root.gap
        spacing: Theme.u

        TraitListCard {
            objectName: "recognizeCard"
            width: parent.width
            height: implicitHeight
            typeColor: root.type.color
            iconName: "Target"
            title: KnowledgeTexts.recognizeTitle
            tone: "neutral"
            items: root.type.recognize
        }

        Item {
            id: pair
            readonly property real across: (width - Theme.u) / 2
            readonly property real rowHeight: Math.max(press.implicitHeight, avoid.implicitHeight)
            width: parent.width
            height: root.stackPair ? press.implicitHeight + Theme.u + avoid.implicitHeight : pair.rowHeight

            TraitListCard {
                id: press
                objectName: "pressCard"
                width: root.stackPair ? pair.width : pair.across
                height: root.stackPair ? implicitHeight : pair.rowHeight
                typeColor: root.type.color
                iconName: "Check"
                title: KnowledgeTexts.pressTitle
                tone: "good"
                items: root.type.press
            }
            TraitListCard {
                id: avoid
                objectName: "avoidCard"
                x: root.stackPair ? 0 : pair.across + Theme.u
                y: root.stackPair ? press.height + Theme.u : 0
                width: root.stackPair ? pair.width : pair.across
                height: root.stackPair ? implicitHeight : pair.rowHeight
                typeColor: root.type.color
                iconName: "X"
                title: KnowledgeTexts.avoidTitle
                tone: "bad"
                items: root.type.avoid
            }
        }

        Rectangle {
            id: closing
            objectName: "closingCard"
            readonly property real padding: Theme.u * 1.25
            width: parent.width
            height: closingBody.implicitHeight + 2 * closing.padding
            radius: 18
            color: root.type.closeFill
            border.width: 1
            border.color: root.type.color
            Accessible.role: Accessible.Grouping
            Accessible.name: KnowledgeTexts.closingTitle

            Column {
                id: closingBody
                x: closing.padding
                y: closing.padding
                width: closing.width - 2 * closing.padding
                spacing: Theme.u * 0.5

                EyebrowText {
                    text: KnowledgeTexts.closingTitle
                    color: root.type.color
                }
                UiText {
                    objectName: "closeText"
                    width: parent.width
                    text: root.type.close
                    size: 15
                    lineFactor: 1.625
                    wrapMode: Text.Wrap
                }
            }
        }
    }
}
