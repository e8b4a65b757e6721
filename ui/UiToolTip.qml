import QtQuick
import QtQuick.Templates as T
import Kovena.Ui

// The tooltip look: a small dark label after a short delay.
T.ToolTip {
    id: control

    x: parent ? (parent.width - implicitWidth) / 2 : 0
    y: -implicitHeight - 6
    delay: 500
    padding: 6
    leftPadding: 10
    rightPadding: 10
    implicitWidth: Math.min(contentItem.implicitWidth + leftPadding + rightPadding, 320)
    implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutsideParent | T.Popup.CloseOnReleaseOutsideParent

    contentItem: UiText {
        text: control.text
        size: 12
        color: "#FFFFFF"
        wrapMode: Text.Wrap
    }
    background: Rectangle {
        color: "#1C1F26"
        border.color: Qt.rgba(1, 1, 1, 0.12)
        radius: 8
    }
}
