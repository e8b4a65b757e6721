import QtQuick
import QtQuick.Templates as T
import Kovena.Ui

// The room form's field, in the theme's colours; its border takes the accent while focused.
T.TextField {
    id: control

    property real textSize: 15
    property real spacing: 0

    implicitHeight: Math.max(44, contentHeight + topPadding + bottomPadding)
    topPadding: Theme.u * 0.75
    bottomPadding: Theme.u * 0.75
    leftPadding: Theme.u
    rightPadding: Theme.u
    color: Theme.vars["--r-text"]
    selectionColor: Theme.vars["--acc"]
    selectedTextColor: Theme.vars["--acc-ink"]
    placeholderTextColor: Theme.vars["--r-faint"]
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

    background: Rectangle {
        radius: Theme.u * 0.75
        color: Theme.vars["--r-field"]
        border.width: 1
        border.color: control.activeFocus ? Theme.vars["--r-acc"] : Theme.vars["--r-border"]
        Behavior on border.color {
            StdColorAnimation {}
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
