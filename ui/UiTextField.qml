import QtQuick
import QtQuick.Templates as T
import Kovena.Ui

// The one single-line text field. In the theme's colours with a border that takes the room's
// accent while focused; `frosted` turns it into the welcome screen's white-tinted pill over a
// blur of `backdrop`. With `selectOnFocus` the whole text is selected whenever it takes the
// focus, ready to be replaced. Its placeholder is drawn in the field's own font.
T.TextField {
    id: control

    property real textSize: 15
    property real spacing: 0
    property bool selectOnFocus: false
    property bool frosted: false
    property GlowBackdrop backdrop: null
    // A click places the cursor after the focus arrives, so a click that gave the focus selects
    // on release.
    property bool focusedByPress: false

    implicitWidth: 200
    implicitHeight: control.frosted ? 50 : Math.max(44, contentHeight + topPadding + bottomPadding)
    topPadding: control.frosted ? 0 : Theme.u * 0.75
    bottomPadding: control.frosted ? 0 : Theme.u * 0.75
    leftPadding: control.frosted ? 22 : Theme.u
    rightPadding: control.frosted ? 22 : Theme.u
    verticalAlignment: TextInput.AlignVCenter
    font.family: Theme.fontFamily
    font.pixelSize: control.textSize
    font.letterSpacing: control.spacing
    selectByMouse: true
    color: control.frosted ? "#FFFFFF" : Theme.text
    selectionColor: control.frosted ? Qt.rgba(1, 1, 1, 0.35) : Theme.accent
    selectedTextColor: control.frosted ? "#FFFFFF" : Theme.accentInk
    placeholderTextColor: control.frosted ? Qt.rgba(1, 1, 1, 0.6) : Theme.faint
    Accessible.name: control.placeholderText
    // Drawn by the field itself so that its blink can fall on the frames of the decorations
    // around it instead of drawing two of its own a second.
    cursorDelegate: Rectangle {
        objectName: "cursor"
        width: 1
        color: control.color
        visible: blink.lit

        CursorBlink {
            id: blink
            active: control.cursorVisible
        }
        Connections {
            target: control
            function onCursorPositionChanged() { blink.restart(); }
            function onTextChanged() { blink.restart(); }
        }
    }
    onActiveFocusChanged: if (activeFocus && control.selectOnFocus) control.selectAll()
    onPressed: control.focusedByPress = !control.activeFocus
    onReleased: {
        if (control.focusedByPress && control.selectOnFocus)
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

    background: Item {
        Loader {
            anchors.fill: parent
            active: control.frosted
            sourceComponent: Item {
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
        }
        Rectangle {
            anchors.fill: parent
            visible: !control.frosted
            radius: Theme.u * 0.75
            color: Theme.field
            border.width: 1
            border.color: control.activeFocus ? Theme.roomAccent : Theme.border
            Behavior on border.color {
                StdColorAnimation {}
            }
        }
    }
}
