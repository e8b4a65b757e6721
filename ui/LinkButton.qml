import QtQuick
import Kovena.Ui

// A text action drawn as a link: fades under the pointer; underlined and ringed in the accent
// while it has the keyboard focus.
ButtonBase {
    id: control

    property real size: Theme.baseSize
    property color color: Theme.text
    property real restOpacity: 1

    padding: 0
    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight
    opacity: hovered ? hoverOpacity : restOpacity
    Accessible.role: Accessible.Link

    background: Item {
        FocusRing {
            shown: control.visualFocus
            cornerRadius: 4
        }
    }

    contentItem: UiText {
        id: label
        text: control.text
        size: control.size
        color: control.color
        font.underline: control.visualFocus
        Accessible.ignored: true
    }
}
