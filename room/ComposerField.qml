import QtQuick
import QtQuick.Templates as T
import Kovena.Ui
import Kovena.Room

// The answer field: one line at first, growing with its text up to 10 u, scrolling beyond.
// Enter sends the answer, Shift+Enter breaks the line.
Rectangle {
    id: root

    required property TrainingRoom room
    readonly property alias input: input

    readonly property real padV: Theme.u * 0.6
    readonly property real padH: Theme.u * 0.875

    height: Math.max(44, Math.min(Math.min(160, Theme.u * 10), input.contentHeight + 2 * root.padV))
    radius: Theme.u * 0.75
    color: Theme.field
    border.width: 1
    border.color: input.activeFocus ? Theme.roomAccent : Theme.border

    Flickable {
        id: scroller
        anchors.fill: parent
        anchors.topMargin: root.padV
        anchors.bottomMargin: root.padV
        anchors.leftMargin: root.padH
        anchors.rightMargin: root.padH / 2
        contentWidth: width
        contentHeight: input.contentHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        T.ScrollBar.vertical: UiScrollBar {}

        T.TextArea.flickable: T.TextArea {
            id: input
            objectName: "composerInput"
            width: scroller.width
            padding: 0
            rightPadding: root.padH / 2
            wrapMode: TextEdit.Wrap
            textFormat: TextEdit.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: 15
            color: Theme.text
            selectByMouse: true
            selectionColor: Theme.roomAccent
            selectedTextColor: Theme.roomAccentInk
            placeholderText: RoomTexts.placeholder
            placeholderTextColor: Theme.faint
            focus: true
            Accessible.name: RoomTexts.placeholder
            Accessible.role: Accessible.EditableText

            Text {
                visible: input.length === 0 && input.preeditText.length === 0
                text: input.placeholderText
                color: input.placeholderTextColor
                font: input.font
                width: input.width
                elide: Text.ElideRight
            }

            onTextChanged: {
                if (root.room.composer.text !== input.text)
                    root.room.composer.text = input.text;
            }
            Keys.onPressed: event => {
                // Tab moves on instead of typing a tab character, so the keyboard is never caught here.
                if (event.key === Qt.Key_Tab || event.key === Qt.Key_Backtab) {
                    const forward = event.key === Qt.Key_Tab;
                    const next = input.nextItemInFocusChain(forward);
                    if (next)
                        next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason);
                    event.accepted = true;
                    return;
                }
                // Files and pictures on the clipboard go to the tray and put no text in the field.
                if (event.matches(StandardKey.Paste)) {
                    if (root.room.composer.pastePhotos())
                        event.accepted = true;
                    return;
                }
                if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter)
                    return;
                event.accepted = true;
                if (event.modifiers & Qt.ShiftModifier)
                    input.insert(input.cursorPosition, "\n");
                else
                    root.room.sendAnswer();
            }
        }
    }

    Connections {
        target: root.room.composer
        function onTextChanged() {
            if (input.text !== root.room.composer.text)
                input.text = root.room.composer.text;
        }
    }
    Connections {
        target: root.room
        function onComposerFocusRequested() {
            input.forceActiveFocus();
        }
    }
    Component.onCompleted: {
        input.text = root.room.composer.text;
        // The conversation opens ready for the answer.
        input.forceActiveFocus();
    }
}
