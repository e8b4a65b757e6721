import QtQuick
import QtQuick.Templates as T
import Kovena.Ui

// What every button shares, written once: the keyboard (Tab reaches it; Enter, Return and Space
// press it), its name and press action for assistive technology, the tooltip, the pointer, the
// fade under the pointer and the shrink while pressed. The variants only draw.
T.AbstractButton {
    id: control

    // What assistive technology reads: the label, or the tooltip of a button without one.
    property string accessibleName: control.text.length > 0 ? control.text : control.tooltip
    property string tooltip: ""
    property real hoverOpacity: 1
    property real disabledOpacity: 0.5
    property real pressScale: 1
    // Whether the button shows as checked (a chosen entry, an option in force). Qt Quick Controls
    // copy the button's own `checked`, `checkable` and role over what `Accessible` says whenever
    // assistive technology starts, so the state lives there. A choice among several stays a
    // button; a switch also sets `checkable` (read as a check box), and the toggle its click makes
    // is undone: the variant's onClicked decides.
    property bool checkedState: false

    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    opacity: enabled ? (hovered && !down ? hoverOpacity : 1) : disabledOpacity
    scale: down ? pressScale : 1
    checked: control.checkedState
    onToggled: control.checked = Qt.binding(() => control.checkedState)

    Behavior on opacity {
        StdNumberAnimation {}
    }
    Behavior on scale {
        StdNumberAnimation {}
    }

    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()
    Accessible.role: Accessible.Button
    Accessible.name: control.accessibleName
    Accessible.onPressAction: control.clicked()
    Accessible.checkable: control.checkable
    Accessible.checked: control.checked

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }

    UiToolTip {
        text: control.tooltip
        visible: control.hovered && control.tooltip.length > 0
    }
}
