pragma ComponentBehavior: Bound
import QtQuick
import Kovena.Ui
import Kovena.Knowledge

// Психотипы клиентов: five types of client to recognise early, one shown at a time.
KnowledgePage {
    id: root

    /** Below this width the detail stacks into one column, below the second its pair of cards. */
    readonly property bool singleColumn: root.width < 768
    readonly property bool stackPair: root.width < 640
    readonly property alias controller: controller
    /** Where to open, from the frame: {type: id}; empty for the first type. */
    property var place: ({})

    title: KnowledgeTexts.psychotypesTitle
    maxContentWidth: 980

    PsychotypesController {
        id: controller
        Component.onCompleted: controller.select(root.place.type ?? "")
    }

    KnowledgeHeader {
        width: root.contentWidth
        title: root.title
        subtitle: KnowledgeTexts.psychotypesSubtitle
    }

    Flow {
        width: root.contentWidth
        spacing: Theme.u * 0.5
        Accessible.role: Accessible.Grouping
        Accessible.name: KnowledgeTexts.psychotypesListName

        Repeater {
            model: controller.types
            delegate: TypeChip {
                required property var modelData
                objectName: "chip-" + modelData.id
                name: modelData.name
                typeColor: modelData.color
                selected: controller.selectedId === modelData.id
                onClicked: controller.select(modelData.id)
            }
        }
    }

    // A one-entry model keyed by the selection: every new selection builds the area anew.
    Repeater {
        model: [controller.selectedId]
        delegate: PsychotypeDetail {
            objectName: "psychotypeDetail"
            width: root.contentWidth
            type: controller.selected
            singleColumn: root.singleColumn
            stackPair: root.stackPair
        }
    }
}
