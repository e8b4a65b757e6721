import QtQuick
import Kovena.Ui

// A link-styled text action: fades under the pointer, reachable by Tab, pressed with Enter or Space.
UiText {
    id: root

    signal activated

    property real restOpacity: 1
    property real hoverOpacity: 0.7

    opacity: hover.hovered ? root.hoverOpacity : root.restOpacity
    activeFocusOnTab: true
    font.underline: root.activeFocus
    Accessible.role: Accessible.Link
    Accessible.onPressAction: root.activated()
    Keys.onReturnPressed: root.activated()
    Keys.onEnterPressed: root.activated()
    Keys.onSpacePressed: root.activated()

    Behavior on opacity {
        StdNumberAnimation {}
    }
    HoverHandler {
        id: hover
        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        onTapped: root.activated()
    }
}
