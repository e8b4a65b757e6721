import QtQuick
import Kovena.Ui

// The one search field: a pill in the field colour with the Search icon, the text and its
// placeholder. The field's own sizes follow its text size; `input` is the text input itself,
// for keys and names.
Rectangle {
    id: root

    property alias text: field.text
    property alias placeholderText: placeholder.text
    property real textSize: 15
    property real iconSize: Theme.u
    property real iconGap: Theme.u * 0.625
    property real startMargin: Theme.u * 1.125
    property real endMargin: Theme.u * 1.125
    // Whether the border takes the accent while the field has the focus.
    property bool focusBorder: false
    // Called with every key the field gets first; true when it was handled.
    property var keyHandler: null
    readonly property alias input: field

    signal textEdited

    radius: height / 2
    color: Theme.field
    border.width: 1
    border.color: root.focusBorder && field.activeFocus ? Theme.accent : Theme.border

    Icon {
        id: icon
        x: root.startMargin
        anchors.verticalCenter: parent.verticalCenter
        name: "Search"
        size: root.iconSize
        color: Theme.faint
    }
    TextInput {
        id: field
        anchors.left: icon.right
        anchors.leftMargin: root.iconGap
        anchors.right: parent.right
        anchors.rightMargin: root.endMargin
        anchors.verticalCenter: parent.verticalCenter
        clip: true
        color: Theme.text
        selectionColor: Theme.accent
        selectedTextColor: Theme.accentInk
        font.family: Theme.fontFamily
        font.pixelSize: root.textSize
        font.letterSpacing: Theme.letterSpacing
        selectByMouse: true
        activeFocusOnTab: true
        onTextEdited: root.textEdited()
        Keys.onPressed: event => event.accepted = root.keyHandler !== null && root.keyHandler(event)
        Accessible.role: Accessible.EditableText
        Accessible.name: placeholder.text
        Accessible.searchEdit: true

        UiText {
            id: placeholder
            anchors.verticalCenter: parent.verticalCenter
            size: root.textSize
            color: Theme.faint
            visible: field.length === 0
            Accessible.ignored: true
        }
    }
}
