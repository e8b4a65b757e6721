import QtQuick
import Kovena.Ui

// A link-styled text action: fades under the pointer, reachable by Tab, pressed with Enter or Space.
UiText {
    id: root

    signal activated

    property real restOpacity: 1
    property real hoverOpacity: 0.7

    opacity: hover.containsMouse ? root.hoverOpacity : root.restOpacity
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
    MouseArea {
        id: hover
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.activated()
    }
}
