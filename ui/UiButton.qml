import QtQuick
import Kovena.Ui

// The text button. Solid: ink on a fill (the accent unless told otherwise); Outline: hairline
// border, muted text; Ghost: text only. `pill` rounds its ends; `busy` shows the
// spinner, in place of the label or, with `labelWhileBusy`, before it. `iconName` sits before
// the label, `trailingIconName` after it; `pressOffset` lowers the button while it is pressed.
ButtonBase {
    id: control

    enum Variant { Solid, Outline, Ghost }

    property int variant: UiButton.Solid
    property bool pill: false
    property bool busy: false
    property bool labelWhileBusy: false
    property real spinnerSize: Theme.u * 1.25
    property real size: 13
    property int weight: Font.Medium
    property real cornerRadius: pill ? height / 2 : 10
    property string iconName: ""
    property string trailingIconName: ""
    property real trailingIconSize: control.size + 3
    property real pressOffset: 0
    property color textColor: variant === UiButton.Solid ? Theme.accentInk : Theme.muted
    property color fillColor: variant === UiButton.Solid ? Theme.accent : "transparent"
    property color focusColor: Theme.accent

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)
    topPadding: Theme.u * 0.5
    bottomPadding: Theme.u * 0.5
    leftPadding: Theme.u
    rightPadding: Theme.u
    hoverOpacity: 0.92
    transform: Translate {
        y: control.down ? control.pressOffset : 0
        Behavior on y {
            StdNumberAnimation {}
        }
    }

    contentItem: Item {
        implicitWidth: row.implicitWidth
        implicitHeight: label.implicitHeight
        Row {
            id: row
            anchors.centerIn: parent
            spacing: Theme.u * 0.5
            Spinner {
                visible: control.busy
                size: control.spinnerSize
                color: control.textColor
                anchors.verticalCenter: parent.verticalCenter
            }
            Icon {
                visible: control.iconName.length > 0 && !control.busy
                name: control.iconName
                size: control.size + 3
                color: control.textColor
                anchors.verticalCenter: parent.verticalCenter
            }
            UiText {
                id: label
                objectName: "buttonLabel"
                visible: !control.busy || control.labelWhileBusy
                // A label's trailing space would widen the gap to a trailing icon.
                text: control.trailingIconName.length > 0 ? control.text.replace(/\s+$/, "") : control.text
                size: control.size
                font.weight: control.weight
                color: control.textColor
                anchors.verticalCenter: parent.verticalCenter
                Accessible.ignored: true
            }
            Icon {
                objectName: "trailingIcon"
                visible: control.trailingIconName.length > 0 && !control.busy
                name: control.trailingIconName
                size: control.trailingIconSize
                color: control.textColor
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }

    background: Rectangle {
        radius: control.cornerRadius
        color: control.fillColor
        border.width: control.visualFocus ? 2 : (control.variant === UiButton.Outline ? 1 : 0)
        border.color: control.visualFocus ? control.focusColor : Theme.border
        // A border in the accent would vanish on an accent fill.
        FocusRing {
            shown: control.visualFocus && control.variant === UiButton.Solid
            cornerRadius: control.cornerRadius
        }
    }
}
