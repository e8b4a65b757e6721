import QtQuick
import Kovena.Ui

// The button that is only an icon; its tooltip is its accessible name. Fades a little under the
// pointer unless it is filled; `busy` shows the spinner in place of the icon.
ButtonBase {
    id: control

    required property string iconName
    property real iconSize: Theme.u
    property color iconColor: Theme.faint
    property color fillColor: "transparent"
    property color focusColor: Theme.accent
    property bool round: false
    property real cornerRadius: control.round ? width / 2 : 8
    property bool busy: false
    readonly property alias glyph: glyph

    implicitWidth: iconSize + leftPadding + rightPadding
    implicitHeight: iconSize + topPadding + bottomPadding
    padding: Theme.u * 0.375
    hoverOpacity: 0.7
    disabledOpacity: 0.35
    Accessible.description: control.tooltip

    contentItem: Item {
        implicitWidth: control.iconSize
        implicitHeight: control.iconSize
        Icon {
            id: glyph
            anchors.centerIn: parent
            visible: !control.busy
            name: control.iconName
            size: control.iconSize
            color: control.iconColor
        }
        Spinner {
            anchors.centerIn: parent
            visible: control.busy
            color: control.iconColor
        }
    }

    background: Rectangle {
        radius: control.cornerRadius
        color: control.fillColor
        border.width: control.visualFocus ? 2 : 0
        border.color: control.focusColor
        FocusRing {
            shown: control.visualFocus && control.fillColor.a > 0
            cornerRadius: control.cornerRadius
        }
    }
}
