import QtQuick
import QtQuick.Templates as T
import Kovena.Ui

// A text button. "primary": ink on the accent; "outline": hairline border, muted text;
// "ghost": text only. Enter, Return and Space press it; its label is its accessible name.
T.Button {
    id: control

    property string variant: "primary"
    property bool pill: false
    property real size: 13
    property int weight: Font.Medium
    property real cornerRadius: pill ? height / 2 : 10
    property string iconName: ""
    property string tooltip: ""
    property color textColor: variant === "primary" ? Theme.accentInk : Theme.muted
    property color fillColor: variant === "primary" ? Theme.accent : "transparent"

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)
    topPadding: Theme.u * 0.5
    bottomPadding: Theme.u * 0.5
    leftPadding: Theme.u
    rightPadding: Theme.u
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    opacity: enabled ? (hovered && !down ? 0.92 : 1) : 0.5

    Behavior on opacity {
        StdNumberAnimation {}
    }

    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()
    Accessible.role: Accessible.Button
    Accessible.name: control.text.length > 0 ? control.text : control.tooltip
    Accessible.onPressAction: control.clicked()

    contentItem: Row {
        spacing: Theme.u * 0.5
        Icon {
            visible: control.iconName.length > 0
            name: control.iconName
            size: control.size + 3
            color: control.textColor
            anchors.verticalCenter: parent.verticalCenter
        }
        UiText {
            text: control.text
            size: control.size
            font.weight: control.weight
            color: control.textColor
            anchors.verticalCenter: parent.verticalCenter
            Accessible.ignored: true
        }
    }

    background: Rectangle {
        radius: control.cornerRadius
        color: control.fillColor
        border.width: control.visualFocus ? 2 : (control.variant === "outline" ? 1 : 0)
        border.color: control.visualFocus ? Theme.accent : Theme.border
    }

    UiToolTip {
        text: control.tooltip
        visible: control.hovered && control.tooltip.length > 0
    }
}
