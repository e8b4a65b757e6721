import QtQuick
import QtQuick.Templates as T

// The scrollbar look: 10 px on a clear track, no arrows, a 4 px rounded thumb inset by 3 px,
// #9696A0 at 66/255, at 107/255 under the pointer.
T.ScrollBar {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)
    padding: 3
    minimumSize: 0.08
    hoverEnabled: true
    visible: control.policy !== T.ScrollBar.AlwaysOff && control.size < 1.0

    contentItem: Rectangle {
        implicitWidth: 4
        implicitHeight: 4
        radius: 2
        color: Qt.rgba(0x96 / 255, 0x96 / 255, 0xA0 / 255, (control.hovered || control.pressed) ? 107 / 255 : 66 / 255)
    }
    background: Item {
        implicitWidth: 10
        implicitHeight: 10
    }
}
