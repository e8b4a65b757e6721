import QtQuick
import Kovena.Ui

// One type in the selector: a pill that fills with the type's colour while its type is selected.
ButtonBase {
    id: chip

    required property string name
    required property color typeColor
    property bool selected: false
    // A fixed ink that reads on every type's colour, whatever the theme.
    readonly property color selectedInk: "#0a0b10"

    text: chip.name
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    leftPadding: Theme.u * 0.875
    rightPadding: Theme.u * 0.875
    topPadding: Theme.u * 0.375
    bottomPadding: Theme.u * 0.375
    Accessible.role: Accessible.RadioButton
    checkedState: chip.selected

    contentItem: UiText {
        text: chip.name
        size: 13.5
        font.weight: Font.Medium
        color: chip.selected ? chip.selectedInk : Theme.muted
        Accessible.ignored: true

        Behavior on color {
            StdColorAnimation {}
        }
    }

    background: Rectangle {
        radius: height / 2
        border.width: 1
        border.color: chip.selected ? chip.typeColor : Theme.border
        // Unselected is the type's colour made clear, so the fill fades rather than darkens.
        color: chip.selected ? chip.typeColor : Qt.rgba(chip.typeColor.r, chip.typeColor.g, chip.typeColor.b, 0)

        Behavior on color {
            StdColorAnimation {}
        }
        Behavior on border.color {
            StdColorAnimation {}
        }

        Rectangle {
            anchors.fill: parent
            anchors.margins: -3
            radius: height / 2
            color: "transparent"
            border.width: 2
            border.color: Theme.accent
            visible: chip.visualFocus
        }
    }
}
