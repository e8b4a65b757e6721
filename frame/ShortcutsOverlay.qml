pragma ComponentBehavior: Bound
import QtQuick
import Kovena.Ui
import Kovena.Frame

// The list of keyboard shortcuts (F1 or Ctrl+/) over the frame. Esc, the close button or a click
// beside the card closes it, and the focus goes back where it was.
FocusScope {
    id: root

    /** The item that had the focus before the list opened. */
    property Item returnFocus: null

    visible: false
    Accessible.role: Accessible.Dialog
    Accessible.name: FrameTexts.shortcutsHeading

    function open() {
        if (root.visible)
            return;
        root.returnFocus = root.Window.activeFocusItem;
        root.visible = true;
        closeButton.forceActiveFocus(Qt.ShortcutFocusReason);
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
        objectName: "shortcutsCard"
        width: Math.min(520, root.width - Theme.u * 4)
        height: content.height + 2 * card.padding
        anchors.centerIn: parent
        // The panel's tone laid on the page's background: opaque in every preset, so nothing of
        // the screen behind reads through the rows.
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
            spacing: Theme.u

            Item {
                width: parent.width
                height: Math.max(heading.implicitHeight, closeButton.implicitHeight)
                UiText {
                    id: heading
                    anchors.verticalCenter: parent.verticalCenter
                    text: FrameTexts.shortcutsHeading
                    size: 18
                    font.weight: Font.DemiBold
                    Accessible.role: Accessible.Heading
                }
                IconButton {
                    id: closeButton
                    objectName: "shortcutsClose"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    iconName: "X"
                    tooltip: FrameTexts.shortcutsClose
                    // The only control here: Tab stays on it rather than wandering behind the list.
                    KeyNavigation.tab: closeButton
                    KeyNavigation.backtab: closeButton
                    onClicked: root.close()
                }
            }

            Column {
                objectName: "shortcutsList"
                width: parent.width
                spacing: Theme.u * 0.5
                Accessible.role: Accessible.List
                Accessible.name: FrameTexts.shortcutsHeading

                Repeater {
                    model: FrameTexts.shortcuts

                    Item {
                        id: line
                        required property var modelData
                        width: parent.width
                        height: Math.max(keysBox.height, action.implicitHeight)
                        Accessible.role: Accessible.ListItem
                        Accessible.name: line.modelData.keys + " — " + line.modelData.action

                        Rectangle {
                            id: keysBox
                            width: Math.min(keysText.implicitWidth + Theme.u, parent.width * 0.45)
                            height: keysText.implicitHeight + Theme.u * 0.375
                            radius: 8
                            color: Theme.inset
                            border.width: 1
                            border.color: Theme.border
                            anchors.verticalCenter: parent.verticalCenter
                            UiText {
                                id: keysText
                                anchors.centerIn: parent
                                width: Math.min(implicitWidth, keysBox.width - Theme.u)
                                text: line.modelData.keys
                                size: 12.5
                                font.weight: Font.Medium
                                elide: Text.ElideRight
                                Accessible.ignored: true
                            }
                        }
                        UiText {
                            id: action
                            anchors.left: parent.left
                            anchors.leftMargin: parent.width * 0.45 + Theme.u * 0.75
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            text: line.modelData.action
                            size: 13.5
                            color: Theme.muted
                            wrapMode: Text.Wrap
                            Accessible.ignored: true
                        }
                    }
                }
            }
        }
    }
}
