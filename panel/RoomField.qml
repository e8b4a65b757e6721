import QtQuick
import Kovena.Ui

// The room form's field, in the theme's colours; its border takes the accent while focused.
DigitField {
    id: control

    implicitHeight: Math.max(44, contentHeight + topPadding + bottomPadding)
    topPadding: Theme.u * 0.75
    bottomPadding: Theme.u * 0.75
    leftPadding: Theme.u
    rightPadding: Theme.u
    color: Theme.text
    selectionColor: Theme.accent
    selectedTextColor: Theme.accentInk
    placeholderTextColor: Theme.faint

    background: Rectangle {
        radius: Theme.u * 0.75
        color: Theme.field
        border.width: 1
        border.color: control.activeFocus ? Theme.roomAccent : Theme.border
        Behavior on border.color {
            StdColorAnimation {}
        }
    }
}
