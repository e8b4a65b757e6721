import QtQuick
import QtQuick.Templates as T
import Kovena.Ui
import Kovena.Frame

// Wraps one screen: builds it, and when building or drawing it fails shows the failure card
// instead while the rest of the interface keeps working. The room is magnified and scrolls as a
// whole.
Item {
    id: root

    required property string label
    property url source
    property var inputs: ({})
    property bool roomArea: false
    readonly property Item screen: loader.screen
    readonly property alias failed: loader.failed
    readonly property alias report: loader.report

    function retry() {
        loader.retry();
    }

    Flickable {
        id: area
        anchors.fill: parent
        visible: !loader.failed
        interactive: root.roomArea
        clip: root.roomArea
        contentWidth: width
        contentHeight: root.roomArea ? zoomed.height * zoomed.scale : height
        boundsBehavior: Flickable.StopAtBounds
        T.ScrollBar.vertical: UiScrollBar {
            visible: root.roomArea && size < 1.0
        }

        FocusInView {
            flickable: area
        }

        Item {
            id: zoomed
            width: area.width / scale
            height: root.roomArea && loader.screen ? Math.max(area.height / scale, loader.screen.implicitHeight) : area.height / scale
            scale: root.roomArea ? Theme.roomZoom : 1
            transformOrigin: Item.TopLeft

            ScreenLoader {
                id: loader
                objectName: "screenLoader"
                anchors.fill: parent
                inputs: root.inputs
                source: root.source
            }

            Loader {
                active: root.roomArea
                sourceComponent: AppFade {
                    item: zoomed
                }
            }
        }
    }

    Flickable {
        id: cardArea
        anchors.fill: parent
        visible: loader.failed
        contentWidth: width
        contentHeight: Math.max(height, card.height + 2 * Theme.u * 2)
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        T.ScrollBar.vertical: UiScrollBar {}

        Card {
            id: card
            objectName: "failureCard"
            width: Math.min(560, cardArea.width - 2 * Theme.u * 2)
            height: content.height + 2 * card.padding
            x: (cardArea.width - width) / 2
            y: Math.max(Theme.u * 2, (cardArea.height - height) / 2)

            Column {
                id: content
                x: card.padding
                y: card.padding
                width: card.width - 2 * card.padding

                EyebrowText {
                    objectName: "failureHeading"
                    text: root.label.length > 0 ? FrameTexts.failureHeading + " · " + root.label : FrameTexts.failureHeading
                    color: Theme.danger
                }
                Item { width: 1; height: Theme.u * 0.75 }
                UiText {
                    width: parent.width
                    text: FrameTexts.failureNotice
                    size: 15
                    wrapMode: Text.Wrap
                }
                Item { width: 1; height: Theme.u }
                Rectangle {
                    width: parent.width
                    height: Math.min(240, reportText.implicitHeight + 2 * Theme.u)
                    radius: 12
                    color: Theme.inset
                    clip: true
                    ScreenScroll {
                        id: reportScroll
                        objectName: "failureReportScroll"
                        anchors.fill: parent
                        anchors.margins: Theme.u
                        focus: false
                        contentHeight: reportText.implicitHeight
                        Accessible.name: reportText.text
                        Text {
                            id: reportText
                            objectName: "failureReport"
                            width: reportScroll.width
                            text: loader.report
                            textFormat: Text.PlainText
                            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                            font.family: "monospace"
                            font.pixelSize: 12
                            lineHeightMode: Text.FixedHeight
                            lineHeight: 12 * 1.625
                            color: Theme.muted
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                    }
                }
                Item { width: 1; height: Theme.u }
                Row {
                    spacing: Theme.u * 0.5
                    UiButton {
                        objectName: "copyReportButton"
                        text: FrameTexts.copyReport
                        size: 13
                        weight: Font.Medium
                        cornerRadius: 10
                        // A clipboard that refuses the text is ignored without a word.
                        onClicked: Clipboard.writeText(loader.report)
                    }
                    UiButton {
                        objectName: "retryButton"
                        text: FrameTexts.retry
                        variant: UiButton.Outline
                        size: 13
                        weight: Font.Normal
                        cornerRadius: 10
                        onClicked: loader.retry()
                    }
                }
            }
        }
    }
}
