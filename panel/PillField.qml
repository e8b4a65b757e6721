import QtQuick
import QtQuick.Templates as T
import Kovena.Ui

// The welcome screen's field: a white-tinted frosted pill with white text.
T.TextField {
    id: control

    required property Item backdrop
    property real textSize: 15
    property real spacing: 0

    implicitHeight: 50
    leftPadding: 22
    rightPadding: 22
    color: "#FFFFFF"
    selectionColor: Qt.rgba(1, 1, 1, 0.35)
    selectedTextColor: "#FFFFFF"
    placeholderTextColor: Qt.rgba(1, 1, 1, 0.6)
    verticalAlignment: TextInput.AlignVCenter
    font.family: Theme.fontFamily
    font.pixelSize: control.textSize
    font.letterSpacing: control.spacing
    inputMethodHints: Qt.ImhDigitsOnly
    selectByMouse: true
    Accessible.name: control.placeholderText
    // Every time it takes the focus the whole text is selected, ready to be replaced. A click
    // places the cursor after the focus arrives, so a click that gave the focus selects on release.
    property bool focusedByPress: false
    onActiveFocusChanged: if (activeFocus) control.selectAll()
    onPressed: control.focusedByPress = !control.activeFocus
    onReleased: {
        if (control.focusedByPress)
            control.selectAll();
        control.focusedByPress = false;
    }

    background: Item {
        BackdropBlur {
            anchors.fill: parent
            backdrop: control.backdrop
            blur: 12
            cornerRadius: height / 2
        }
        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: Qt.rgba(1, 1, 1, control.activeFocus ? 0.2 : 0.1)
            Behavior on color {
                StdColorAnimation {}
            }
        }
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
