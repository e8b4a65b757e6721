pragma ComponentBehavior: Bound
import QtQuick
import Kovena.Ui
import Kovena.Knowledge

// Шпаргалка возражений: ready answers to frequent objections, found by a word and copied in a click.
KnowledgePage {
    id: root

    readonly property alias controller: controller
    readonly property alias searchField: searchInput

    title: "Шпаргалка возражений"
    maxContentWidth: 860

    ObjectionsController {
        id: controller
        query: searchInput.text
        clipboard: Clipboard
        timers: Timers
    }

    KnowledgeHeader {
        width: root.contentWidth
        title: root.title
        subtitle: "Быстрые ответы на частые возражения. Найдите нужное и скопируйте."
    }

    Rectangle {
        id: search
        width: root.contentWidth
        height: Theme.u * 3
        radius: height / 2
        color: Theme.field
        border.width: 1
        border.color: Theme.border

        Icon {
            id: searchIcon
            x: Theme.u * 1.125
            anchors.verticalCenter: parent.verticalCenter
            name: "Search"
            size: Theme.u
            color: Theme.faint
        }
        TextInput {
            id: searchInput
            objectName: "searchInput"
            anchors.left: searchIcon.right
            anchors.leftMargin: Theme.u * 0.625
            anchors.right: parent.right
            anchors.rightMargin: Theme.u * 1.125
            anchors.verticalCenter: parent.verticalCenter
            clip: true
            color: Theme.text
            selectionColor: Theme.accent
            selectedTextColor: Theme.accentInk
            font.family: Theme.fontFamily
            font.pixelSize: 15
            font.letterSpacing: Theme.letterSpacing
            selectByMouse: true
            activeFocusOnTab: true
            onActiveFocusChanged: if (activeFocus) root.reveal(search)
            Accessible.role: Accessible.EditableText
            Accessible.name: placeholder.text
            Accessible.searchEdit: true

            UiText {
                id: placeholder
                anchors.verticalCenter: parent.verticalCenter
                text: "дорого, я подумаю, конкуренты…"
                size: 15
                color: Theme.faint
                visible: searchInput.length === 0
                Accessible.ignored: true
            }
        }
    }

    Column {
        id: list
        objectName: "objectionList"
        width: root.contentWidth
        spacing: Theme.u
        visible: controller.count > 0
        Accessible.role: Accessible.List
        Accessible.name: "Возражения"

        Repeater {
            model: controller.results
            delegate: ObjectionCard {
                required property int tableRow
                width: list.width
                Accessible.role: Accessible.ListItem
                onCopyRequested: scriptIndex => controller.copy(tableRow, scriptIndex)
                onControlFocused: control => root.reveal(control)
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
        text: "Ничего не найдено — попробуйте другое слово."
        size: 14
        color: Theme.faint
        wrapMode: Text.Wrap
    }
}
