import QtQuick
import Kovena.Ui

// The welcome screen's field: a white-tinted frosted pill with white text.
DigitField {
    id: control

    required property Item backdrop

    implicitHeight: 50
    leftPadding: 22
    rightPadding: 22
    color: "#FFFFFF"
    selectionColor: Qt.rgba(1, 1, 1, 0.35)
    selectedTextColor: "#FFFFFF"
    placeholderTextColor: Qt.rgba(1, 1, 1, 0.6)

    background: Item {
        BackdropBlur {
            anchors.fill: parent
            backdrop: control.backdrop
            blur: 12
            cornerRadius: height / 2
        }
        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: Qt.rgba(1, 1, 1, control.activeFocus ? 0.2 : 0.1)
            Behavior on color {
                StdColorAnimation {}
            }
        }
    }
}
