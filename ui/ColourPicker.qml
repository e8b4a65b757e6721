import QtQuick
import QtQuick.Templates as T
import Kovena.Ui

// A colour picker in a popup: a field of saturation (across) and brightness (down) for one hue,
// and a strip of hues beside it. Every colour it passes through while the pointer drags or a key
// moves it is reported with picked(), not only the last. Open it with `colour` set to the start.
T.Popup {
    id: control

    property color colour: Theme.accent
    property string fieldName: ""
    property string hueName: ""
    property real hue: 0
    property real saturation: 0
    property real brightness: 0
    readonly property color current: Qt.hsva(control.hue, control.saturation, control.brightness, 1)

    signal picked(color colour)

    function pick(h, s, v) {
        control.hue = Math.max(0, Math.min(1, h));
        control.saturation = Math.max(0, Math.min(1, s));
        control.brightness = Math.max(0, Math.min(1, v));
        control.picked(control.current);
    }

    padding: Theme.u * 0.75
    focus: true
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    onAboutToShow: {
        // A grey has no hue of its own (-1): its field is drawn in red.
        control.hue = Math.max(0, control.colour.hsvHue);
        control.saturation = control.colour.hsvSaturation;
        control.brightness = control.colour.hsvValue;
        field.forceActiveFocus();
    }

    background: Rectangle {
        color: Theme.bg
        border.color: Theme.border
        border.width: 1
        radius: 14
    }

    contentItem: Row {
        spacing: Theme.u * 0.75

        Item {
            id: field
            objectName: "pickerField"
            width: Theme.u * 11
            height: Theme.u * 11
            activeFocusOnTab: true
            Accessible.role: Accessible.Slider
            Accessible.name: control.fieldName
            Keys.onLeftPressed: control.pick(control.hue, control.saturation - 0.02, control.brightness)
            Keys.onRightPressed: control.pick(control.hue, control.saturation + 0.02, control.brightness)
            Keys.onUpPressed: control.pick(control.hue, control.saturation, control.brightness + 0.02)
            Keys.onDownPressed: control.pick(control.hue, control.saturation, control.brightness - 0.02)

            Rectangle {
                anchors.fill: parent
                radius: 8
                color: Qt.hsva(control.hue, 1, 1, 1)
                border.width: field.activeFocus ? 2 : 0
                border.color: Theme.accent
            }
            Rectangle {
                anchors.fill: parent
                radius: 8
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: Qt.rgba(1, 1, 1, 1) }
                    GradientStop { position: 1; color: Qt.rgba(1, 1, 1, 0) }
                }
            }
            Rectangle {
                anchors.fill: parent
                radius: 8
                gradient: Gradient {
                    GradientStop { position: 0; color: Qt.rgba(0, 0, 0, 0) }
                    GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 1) }
                }
            }
            Rectangle {
                objectName: "pickerMark"
                x: control.saturation * field.width - width / 2
                y: (1 - control.brightness) * field.height - height / 2
                width: Theme.u
                height: Theme.u
                radius: width / 2
                color: control.current
                border.width: 2
                border.color: control.brightness > 0.6 ? Qt.rgba(0, 0, 0, 0.7) : Qt.rgba(1, 1, 1, 0.9)
            }
            MouseArea {
                anchors.fill: parent
                preventStealing: true
                function follow(mouse) {
                    control.pick(control.hue, mouse.x / field.width, 1 - mouse.y / field.height);
                }
                onPressed: mouse => follow(mouse)
                onPositionChanged: mouse => follow(mouse)
            }
        }

        Item {
            id: strip
            objectName: "pickerHue"
            width: Theme.u * 1.25
            height: field.height
            activeFocusOnTab: true
            Accessible.role: Accessible.Slider
            Accessible.name: control.hueName
            Keys.onUpPressed: control.pick(control.hue - 0.01, control.saturation, control.brightness)
            Keys.onDownPressed: control.pick(control.hue + 0.01, control.saturation, control.brightness)

            Rectangle {
                anchors.fill: parent
                radius: width / 2
                border.width: strip.activeFocus ? 2 : 0
                border.color: Theme.accent
                gradient: Gradient {
                    GradientStop { position: 0 / 6; color: Qt.hsva(0 / 6, 1, 1, 1) }
                    GradientStop { position: 1 / 6; color: Qt.hsva(1 / 6, 1, 1, 1) }
                    GradientStop { position: 2 / 6; color: Qt.hsva(2 / 6, 1, 1, 1) }
                    GradientStop { position: 3 / 6; color: Qt.hsva(3 / 6, 1, 1, 1) }
                    GradientStop { position: 4 / 6; color: Qt.hsva(4 / 6, 1, 1, 1) }
                    GradientStop { position: 5 / 6; color: Qt.hsva(5 / 6, 1, 1, 1) }
                    GradientStop { position: 1; color: Qt.hsva(0.999, 1, 1, 1) }
                }
            }
            Rectangle {
                x: -2
                y: control.hue * strip.height - height / 2
                width: strip.width + 4
                height: 6
                radius: 3
                color: "transparent"
                border.width: 2
                border.color: Theme.text
            }
            MouseArea {
                anchors.fill: parent
                preventStealing: true
                function follow(mouse) {
                    control.pick(Math.min(mouse.y / strip.height, 0.999), control.saturation, control.brightness);
                }
                onPressed: mouse => follow(mouse)
                onPositionChanged: mouse => follow(mouse)
            }
        }
    }
}
