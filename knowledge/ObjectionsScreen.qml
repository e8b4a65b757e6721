pragma ComponentBehavior: Bound
import QtQuick
import Kovena.Ui
import Kovena.Knowledge

// Шпаргалка возражений: ready answers to frequent objections, found by a word and copied in a click.
KnowledgePage {
    id: root

    readonly property alias controller: controller
    readonly property TextInput searchField: search.input
    /** Where to open, from the frame: {objection: table row, script: index or -1}; empty for the top. */
    property var place: ({})

    title: KnowledgeTexts.objectionsTitle
    maxContentWidth: 860

    ObjectionsController {
        id: controller
        query: search.text
        place: root.place
        clipboard: Clipboard
        timers: Timers
    }

    KnowledgeHeader {
        width: root.contentWidth
        title: root.title
        subtitle: KnowledgeTexts.objectionsSubtitle
    }

    UiSearchField {
        id: search
        width: root.contentWidth
        height: Theme.u * 3
        placeholderText: KnowledgeTexts.objectionsPlaceholder
        focusBorder: true
        input.objectName: "searchInput"
        // Esc empties a search that has words; an empty one lets the key go on.
        keyHandler: event => {
            if (event.key !== Qt.Key_Escape || search.text.length === 0)
                return false;
            search.text = "";
            return true;
        }
    }
    Shortcut {
        sequences: [StandardKey.Find]
        onActivated: {
            search.input.forceActiveFocus(Qt.ShortcutFocusReason);
            search.input.selectAll();
        }
    }

    Column {
        id: list
        objectName: "objectionList"
        width: root.contentWidth
        spacing: Theme.u
        visible: controller.count > 0
        Accessible.role: Accessible.List
        Accessible.name: KnowledgeTexts.objectionsListName

        Repeater {
            model: controller.results
            delegate: ObjectionCard {
                required property int tableRow
                width: list.width
                Accessible.role: Accessible.ListItem
                onCopyRequested: scriptIndex => controller.copy(tableRow, scriptIndex)
                onPointedItemChanged: if (pointedItem) root.revealWhenLaidOut(pointedItem)
                Component.onCompleted: if (pointedItem) root.revealWhenLaidOut(pointedItem)
            }
        }
    }

    UiText {
        objectName: "emptyText"
        width: root.contentWidth
        visible: controller.count === 0
        topPadding: Theme.u * 3
        bottomPadding: Theme.u * 3
        horizontalAlignment: Text.AlignHCenter
        text: KnowledgeTexts.nothingFound
        size: 14
        color: Theme.faint
        wrapMode: Text.Wrap
    }
}
