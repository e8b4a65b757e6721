pragma ComponentBehavior: Bound
import QtQuick
import Kovena.Ui
import Kovena.Knowledge

// The search over the whole knowledge base (Ctrl+K): a field over the hits, which follow every
// key. Up and Down choose a hit, Enter opens it in its screen, Esc or a click beside the card
// closes. The focus goes back where it was when the palette closes without opening anything.
FocusScope {
    id: root

    required property Navigator navigator
    readonly property alias controller: controller
    readonly property TextInput field: search.input
    readonly property alias list: hits
    /** The item that had the focus before the palette opened. */
    property Item returnFocus: null

    visible: false
    Accessible.role: Accessible.Dialog
    Accessible.name: KnowledgeTexts.paletteName

    function open() {
        if (!root.visible) {
            root.returnFocus = root.Window.activeFocusItem;
            root.visible = true;
        }
        controller.prepare();
        search.input.selectAll();
        search.input.forceActiveFocus();
    }

    function close() {
        if (!root.visible)
            return;
        root.visible = false;
        const back = root.returnFocus;
        root.returnFocus = null;
        if (back)
            back.forceActiveFocus();
    }

    PaletteController {
        id: controller
        navigator: root.navigator
        query: search.text
        markColor: Theme.accent
        // The screen the focus came from is gone; the next Tab starts in the new one.
        onOpened: {
            root.returnFocus = null;
            root.close();
        }
    }

    Keys.onEscapePressed: root.close()

    Rectangle {
        anchors.fill: parent
        color: Theme.bg
        opacity: 0.72

        MouseArea {
            anchors.fill: parent
            onClicked: root.close()
        }
    }

    Card {
        id: card
        objectName: "paletteCard"
        width: Math.min(680, root.width - Theme.u * 4)
        height: content.height + 2 * card.padding
        x: (root.width - width) / 2
        y: Math.max(Theme.u * 2, root.height * 0.1)
        padding: Theme.u
        // The panel's tone laid on the page's background: opaque in every preset, so nothing of
        // the screen behind reads through the hits.
        color: Qt.tint(Theme.bg, Theme.panel)
        // Clicks on the card stay on it.
        MouseArea {
            anchors.fill: parent
        }

        Column {
            id: content
            x: card.padding
            y: card.padding
            width: card.width - 2 * card.padding
            spacing: Theme.u * 0.75

            UiSearchField {
                id: search
                width: parent.width
                height: Theme.u * 3
                placeholderText: KnowledgeTexts.palettePlaceholder
                focusBorder: true
                input.objectName: "paletteInput"
                keyHandler: event => {
                    switch (event.key) {
                    case Qt.Key_Down:
                        controller.move(1);
                        return true;
                    case Qt.Key_Up:
                        controller.move(-1);
                        return true;
                    case Qt.Key_PageDown:
                        controller.move(5);
                        return true;
                    case Qt.Key_PageUp:
                        controller.move(-5);
                        return true;
                    case Qt.Key_Return:
                    case Qt.Key_Enter:
                        controller.openCurrent();
                        return true;
                    case Qt.Key_Escape:
                        root.close();
                        return true;
                    }
                    return false;
                }
            }

            ListView {
                id: hits
                objectName: "paletteHits"
                width: parent.width
                height: Math.min(contentHeight, Math.max(Theme.u * 6, root.height * 0.8 - card.y - Theme.u * 8))
                visible: controller.count > 0
                clip: true
                spacing: Theme.u * 0.25
                boundsBehavior: Flickable.StopAtBounds
                model: controller.results
                currentIndex: controller.currentIndex
                highlightFollowsCurrentItem: false
                keyNavigationEnabled: false
                activeFocusOnTab: false
                Accessible.role: Accessible.List
                Accessible.name: KnowledgeTexts.paletteListName
                onCurrentIndexChanged: if (currentIndex >= 0) positionViewAtIndex(currentIndex, ListView.Contain)

                delegate: PaletteHit {
                    width: hits.width
                    current: hits.currentIndex === index
                    onChosen: controller.open(index)
                }
            }

            UiText {
                objectName: "paletteStatus"
                width: parent.width
                visible: text.length > 0
                topPadding: Theme.u
                bottomPadding: Theme.u
                horizontalAlignment: Text.AlignHCenter
                text: controller.statusText
                size: 14
                color: Theme.faint
                wrapMode: Text.Wrap
            }

            UiText {
                width: parent.width
                text: KnowledgeTexts.paletteHint
                size: 12
                color: Theme.faint
                horizontalAlignment: Text.AlignRight
            }
        }
    }
}
