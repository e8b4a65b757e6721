import QtQuick
import QtQuick.Templates as T
import Kovena.Ui

// A sign-in field for digits: the whole text is selected whenever it takes the focus, ready to
// be replaced, and its placeholder is drawn in the field's own colour. The two screens' fields
// only add their look.
T.TextField {
    id: control

    property real textSize: 15
    property real spacing: 0
    // A click places the cursor after the focus arrives, so a click that gave the focus selects
    // on release.
    property bool focusedByPress: false

    verticalAlignment: TextInput.AlignVCenter
    font.family: Theme.fontFamily
    font.pixelSize: control.textSize
    font.letterSpacing: control.spacing
    inputMethodHints: Qt.ImhDigitsOnly
    selectByMouse: true
    Accessible.name: control.placeholderText
    onActiveFocusChanged: if (activeFocus) control.selectAll()
    onPressed: control.focusedByPress = !control.activeFocus
    onReleased: {
        if (control.focusedByPress)
            control.selectAll();
        control.focusedByPress = false;
    }

    Text {
        anchors.fill: parent
        anchors.leftMargin: control.leftPadding
        anchors.rightMargin: control.rightPadding
        visible: control.length === 0 && control.preeditText.length === 0
        text: control.placeholderText
        color: control.placeholderTextColor
        font: control.font
        horizontalAlignment: control.horizontalAlignment
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        Accessible.ignored: true
    }
}
