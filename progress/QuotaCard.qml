pragma ComponentBehavior: Bound
import QtQuick
import Kovena.Ui
import Kovena.Progress

// The month's trainings against the quota: the figure, the segment bar and the percent line,
// in the accent's ink on the accent gradient.
Item {
    id: root

    required property ProfileController profile
    readonly property real padding: Theme.u * 1.75
    readonly property color ink: Theme.accentInk

    implicitHeight: content.implicitHeight + root.padding * 2

    QuotaCardBackground {
        anchors.fill: parent
        accent: Theme.accent
        cornerRadius: 24
        unit: Theme.u
    }

    Column {
        id: content
        x: root.padding
        y: root.padding
        width: root.width - root.padding * 2
        spacing: Theme.u * 0.75

        EyebrowText {
            text: ProgressTexts.quotaEyebrow
            color: root.ink
            opacity: 0.7
        }

        Item {
            width: parent.width
            height: figure.height

            DisplayText {
                id: figure
                objectName: "figure"
                text: root.profile.usedText
                size: 56
                lineFactor: 1
                color: root.ink
            }
            DisplayText {
                objectName: "quota"
                anchors.left: figure.right
                anchors.baseline: figure.baseline
                text: " / " + root.profile.limitText
                size: 24
                lineFactor: 1
                color: root.ink
                opacity: 0.6
            }
        }

        Row {
            id: bar
            width: parent.width
            spacing: Theme.u * 0.375
            Accessible.ignored: true

            Repeater {
                objectName: "segments"
                model: root.profile.litSegments
                delegate: Rectangle {
                    id: segment
                    required property bool modelData
                    width: (bar.width - bar.spacing * (root.profile.segments - 1)) / root.profile.segments
                    height: Theme.u * 0.625
                    radius: 3
                    color: segment.modelData ? root.ink : Qt.rgba(0, 0, 0, 0.18)
                }
            }
        }

        UiText {
            objectName: "percent"
            text: root.profile.percentText
            size: 13.5
            font.weight: Font.Medium
            color: root.ink
            opacity: 0.8
        }
    }
}
