pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Kovena.Ui
import Kovena.Progress
import Kovena.Frame

// The settings: theme, accent, font size and the daily reminder. Every change applies to the
// whole interface and is stored at once; there is nothing to confirm.
Item {
    id: root

    readonly property alias controller: settings
    readonly property alias picker: picker

    SettingsController {
        id: settings
        theme: Theme
        reminders: ReminderService
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.bg
    }

    ScreenScroll {
        id: scroll
        objectName: "settingsScroll"
        anchors.fill: parent
        Accessible.name: heading.text
        contentHeight: column.y + column.height + Theme.u * 3

        AppFade {
            item: scroll
        }

        Column {
            id: column
            x: (scroll.width - column.width) / 2
            y: Theme.u * 3
            width: Math.min(760, scroll.width - Theme.u * 5)

            UiText {
                text: SettingsTexts.eyebrow
                size: 11
                font.letterSpacing: 0.24 * 11
                color: Theme.faint
            }
            Item {
                width: 1
                height: Theme.u * 0.5
            }
            UiText {
                id: heading
                objectName: "heading"
                width: column.width
                text: SettingsTexts.heading
                size: 32
                font.weight: Font.DemiBold
                font.letterSpacing: -0.02 * 32
                wrapMode: Text.Wrap
            }
            Item {
                width: 1
                height: Theme.u * 0.25
            }
            UiText {
                width: column.width
                text: SettingsTexts.lead
                size: 14
                color: Theme.muted
                wrapMode: Text.Wrap
            }

            SettingsSection {
                width: column.width
                title: SettingsTexts.themeTitle
                hint: SettingsTexts.themeHint

                Row {
                    id: themeRow
                    width: parent.width
                    spacing: Theme.u * 0.75

                    Repeater {
                        model: settings.themeOptions

                        ThemeChoice {
                            required property var modelData
                            objectName: "theme_" + modelData.id
                            width: (themeRow.width - themeRow.spacing * 2) / 3
                            text: modelData.label
                            swatch: modelData.swatch
                            current: settings.preset === modelData.id
                            onClicked: settings.choosePreset(modelData.id)
                        }
                    }
                }
            }

            SettingsSection {
                width: column.width
                title: SettingsTexts.accentTitle
                hint: SettingsTexts.accentHint

                Flow {
                    width: parent.width
                    spacing: Theme.u * 0.75

                    Repeater {
                        model: settings.accentOptions

                        AccentCircle {
                            required property var modelData
                            required property int index
                            objectName: "accent_" + modelData.id
                            hex: modelData.hex
                            ink: modelData.ink
                            tooltip: modelData.label
                            current: settings.currentAccent === index
                            onClicked: settings.chooseAccent(index)
                        }
                    }

                    ButtonBase {
                        id: custom
                        objectName: "customColour"
                        implicitWidth: Theme.u * 2.75
                        implicitHeight: Theme.u * 2.75
                        tooltip: SettingsTexts.customColour
                        hoverOpacity: 1
                        onClicked: {
                            picker.colour = settings.accent;
                            picker.open();
                        }

                        background: Rectangle {
                            radius: width / 2
                            color: "transparent"
                            border.width: custom.visualFocus ? 2 : 1
                            border.color: custom.visualFocus ? Theme.accent : Theme.border
                        }
                        contentItem: Item {
                            UiText {
                                anchors.centerIn: parent
                                text: SettingsTexts.customMark
                                size: 16
                                color: Theme.muted
                                Accessible.ignored: true
                            }
                        }

                        ColourPicker {
                            id: picker
                            objectName: "colourPicker"
                            y: custom.height + 8
                            fieldName: SettingsTexts.pickerField
                            hueName: SettingsTexts.pickerHue
                            onPicked: colour => settings.pickColour(colour)
                        }
                    }
                }
            }

            SettingsSection {
                width: column.width
                title: SettingsTexts.fontTitle
                hint: SettingsTexts.fontHint

                Item {
                    width: parent.width
                    height: Math.max(slider.implicitHeight, largeType.height, readout.height)

                    Icon {
                        id: smallType
                        name: "Type"
                        size: Theme.u
                        color: Theme.faint
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    T.Slider {
                        id: slider
                        objectName: "fontSlider"
                        anchors.left: smallType.right
                        anchors.leftMargin: Theme.u
                        anchors.right: largeType.left
                        anchors.rightMargin: Theme.u
                        anchors.verticalCenter: parent.verticalCenter
                        implicitHeight: Theme.u * 1.5
                        from: settings.minScale
                        to: settings.maxScale
                        stepSize: settings.scaleStep
                        snapMode: T.Slider.SnapAlways
                        value: settings.fontScale
                        focusPolicy: Qt.StrongFocus
                        Accessible.name: SettingsTexts.fontSlider
                        // Every step of a drag applies at once: the interface grows under the pointer.
                        onMoved: settings.setFontScale(slider.value)

                        background: Rectangle {
                            x: slider.leftPadding
                            y: slider.topPadding + (slider.availableHeight - height) / 2
                            width: slider.availableWidth
                            height: Theme.u * 1.5
                            radius: height / 2
                            color: Theme.inset
                        }
                        handle: Rectangle {
                            x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
                            y: slider.topPadding + (slider.availableHeight - height) / 2
                            width: Theme.u * 1.5
                            height: width
                            radius: width / 2
                            color: Theme.accent
                            border.width: slider.visualFocus ? 2 : 0
                            border.color: Theme.text
                        }
                    }
                    Icon {
                        id: largeType
                        anchors.right: readout.left
                        anchors.rightMargin: Theme.u
                        anchors.verticalCenter: parent.verticalCenter
                        name: "Type"
                        size: Theme.u * 1.5
                        color: Theme.faint
                    }
                    // Figures of equal width: each character in a cell as wide as the widest digit.
                    Item {
                        id: readout
                        objectName: "scaleReadout"
                        readonly property string text: settings.scaleReadout
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        width: Theme.u * 3
                        height: readoutCells.height
                        Accessible.role: Accessible.StaticText
                        Accessible.name: readout.text

                        FontMetrics {
                            id: readoutMetrics
                            font.family: Theme.fontFamily
                            font.pixelSize: 13
                            readonly property real digitWidth: Math.max(...[..."0123456789"].map(d => readoutMetrics.advanceWidth(d)))
                        }
                        Row {
                            id: readoutCells
                            anchors.right: parent.right

                            Repeater {
                                model: readout.text.split("")

                                UiText {
                                    required property string modelData
                                    width: /[0-9]/.test(modelData) ? readoutMetrics.digitWidth : implicitWidth
                                    horizontalAlignment: Text.AlignHCenter
                                    text: modelData
                                    size: 13
                                    color: Theme.muted
                                    Accessible.ignored: true
                                }
                            }
                        }
                    }
                }
            }

            SettingsSection {
                width: column.width
                title: SettingsTexts.reminderTitle
                hint: SettingsTexts.reminderHint

                ReminderSwitch {
                    objectName: "reminderSwitch"
                    width: parent.width
                    text: SettingsTexts.reminderLine
                    note: SettingsTexts.reminderNote
                    on: settings.reminderOn
                    onClicked: settings.toggleReminder()
                }
            }

            Item {
                width: 1
                height: Theme.u * 2
            }
            ButtonBase {
                id: reset
                objectName: "resetButton"
                text: SettingsTexts.reset
                implicitWidth: implicitContentWidth + leftPadding + rightPadding
                implicitHeight: implicitContentHeight + topPadding + bottomPadding
                hoverOpacity: 0.7
                leftPadding: Theme.u
                rightPadding: Theme.u
                topPadding: Theme.u * 0.625
                bottomPadding: Theme.u * 0.625
                onClicked: settings.resetAppearance()

                background: Rectangle {
                    radius: 12
                    color: "transparent"
                    border.width: reset.visualFocus ? 2 : 1
                    border.color: reset.visualFocus ? Theme.accent : Theme.border
                }
                contentItem: Row {
                    spacing: Theme.u * 0.5

                    Icon {
                        name: "RotateCcw"
                        size: Theme.u * 0.875
                        color: Theme.muted
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    UiText {
                        text: reset.text
                        size: 13
                        color: Theme.muted
                        Accessible.ignored: true
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
            }
        }
    }
}
