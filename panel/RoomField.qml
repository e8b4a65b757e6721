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
    color: Theme.vars["--r-text"]
    selectionColor: Theme.vars["--acc"]
    selectedTextColor: Theme.vars["--acc-ink"]
    placeholderTextColor: Theme.vars["--r-faint"]

    background: Rectangle {
        radius: Theme.u * 0.75
        color: Theme.vars["--r-field"]
        border.width: 1
        border.color: control.activeFocus ? Theme.vars["--r-acc"] : Theme.vars["--r-border"]
        Behavior on border.color {
            StdColorAnimation {}
        }
    }
}
