pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Window
import Kovena.Ui
import Kovena.Panel
import Kovena.Progress

// The start screen: greeting, the month's quota, the daily-practice card, the two shortcuts and
// the tip, over the looping lines clip and the glow.
Item {
    id: root

    required property sessionInfo session
    required property Navigator navigator

    // Below these widths of the screen the rows fold into one column.
    readonly property bool narrow: root.width < 768
    readonly property bool compact: root.width < 640
    readonly property alias controller: profile
    readonly property alias video: video

    ProfileController {
        id: profile
        session: root.session
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.bg
    }

    ScreenScroll {
        id: scroll
        anchors.fill: parent
        Accessible.name: screenLabel.text
        contentHeight: Math.max(scroll.height, column.y + column.height + Theme.u * 3)

        AppFade {
            item: scroll
        }

        // The lines clip over the top 52 % of the view at 0.22, faded out downwards into the
        // background; each frame is composed once at the size shown and drawn as one texture.
        FadedVideo {
            id: videoLayer
            objectName: "videoLayer"
            width: scroll.width
            height: scroll.height * 0.52
            background: Theme.bg
            strength: 0.22
            fadeTop: 1
            fadeBottom: 0
            // Without a GPU every clip frame has the whole window drawn again on the processor,
            // which at the clip's 24 a second takes most of a core: there it shows every other one.
            frameStride: softwareRasterized ? 2 : 1
            enabled: false
            Accessible.ignored: true
        }

        BackgroundVideo {
            id: video
            source: "/media/bg-lines.mp4"
            videoSink: videoLayer.videoSink
            // Playing costs a good share of a core: only while the window can be seen.
            running: root.visible && root.Window.window !== null && root.Window.visibility !== Window.Hidden
                     && root.Window.visibility !== Window.Minimized
        }

        // The glow over the bottom 46 % of the view at 0.5, faded in downwards the same way.
        FadedPicture {
            id: glowLayer
            objectName: "glowLayer"
            y: scroll.height * 0.54
            width: scroll.width
            height: scroll.height * 0.46
            source: "image://res/assets/glow-DfIHFTY0.jpg"
            sourceSize: Qt.size(1920, 1018)
            background: Theme.bg
            strength: 0.5
            fadeTop: 0
            fadeBottom: 1
            enabled: false
            Accessible.ignored: true
        }

        Column {
            id: column
            x: (scroll.width - column.width) / 2
            y: Theme.u * 2.5
            width: Math.min(920, scroll.width - (root.compact ? Theme.u * 2.5 : Theme.u * 4))

            EyebrowText {
                id: screenLabel
                text: ProgressTexts.profileEyebrow
                color: Theme.accent
            }
            Item {
                width: 1
                height: Theme.u * 0.5
            }
            DisplayText {
                objectName: "greeting"
                width: parent.width
                text: profile.greeting
                size: 42
                wrapMode: Text.Wrap
            }
            UiText {
                objectName: "company"
                width: parent.width
                topPadding: Theme.u * 0.375
                visible: profile.hasCompany
                text: profile.company
                size: 15
                color: Theme.muted
                wrapMode: Text.Wrap
            }
            Item {
                width: 1
                height: Theme.u * 2
            }

            // Five equal columns, 1 u apart: the quota over three, readiness over two.
            Item {
                id: cardRow
                readonly property real column: (cardRow.width - Theme.u * 4) / 5
                width: parent.width
                height: root.narrow ? quota.implicitHeight + Theme.u + readiness.implicitHeight
                                    : Math.max(quota.implicitHeight, readiness.implicitHeight)

                QuotaCard {
                    id: quota
                    objectName: "quotaCard"
                    profile: root.controller
                    width: root.narrow ? cardRow.width : cardRow.column * 3 + Theme.u * 2
                    height: root.narrow ? quota.implicitHeight : cardRow.height
                }

                Card {
                    id: readiness
                    objectName: "readinessCard"
                    x: root.narrow ? 0 : quota.width + Theme.u
                    y: root.narrow ? quota.implicitHeight + Theme.u : 0
                    width: root.narrow ? cardRow.width : cardRow.column * 2 + Theme.u
                    height: root.narrow ? readiness.implicitHeight : cardRow.height
                    implicitHeight: readinessContent.implicitHeight + readiness.padding * 2
                    radius: 24

                    Column {
                        id: readinessContent
                        x: readiness.padding
                        y: readiness.padding
                        width: readiness.width - readiness.padding * 2
                        spacing: Theme.u * 0.75

                        Row {
                            spacing: Theme.u * 0.5
                            Icon {
                                anchors.verticalCenter: parent.verticalCenter
                                name: "Flame"
                                size: Theme.u
                                color: Theme.accent
                            }
                            EyebrowText {
                                anchors.verticalCenter: parent.verticalCenter
                                text: ProgressTexts.readinessEyebrow
                                color: Theme.muted
                            }
                        }
                        UiText {
                            width: parent.width
                            text: ProgressTexts.readinessText
                            size: 15
                            lineFactor: 1.625
                            color: Theme.muted
                            wrapMode: Text.Wrap
                        }
                    }
                }
            }
            Item {
                width: 1
                height: Theme.u
            }

            // The two shortcuts side by side, 1 u apart.
            Item {
                id: actionRow
                readonly property real column: (actionRow.width - Theme.u) / 2
                width: parent.width
                height: root.compact ? roomCard.implicitHeight + Theme.u + guideCard.implicitHeight
                                     : Math.max(roomCard.implicitHeight, guideCard.implicitHeight)

                ActionCard {
                    id: roomCard
                    objectName: "roomCard"
                    width: root.compact ? actionRow.width : actionRow.column
                    height: root.compact ? roomCard.implicitHeight : actionRow.height
                    iconName: "Dumbbell"
                    title: ProgressTexts.roomShortcut
                    subtitle: ProgressTexts.roomShortcutNote
                    primary: true
                    onClicked: root.navigator.open("room")
                }
                ActionCard {
                    id: guideCard
                    objectName: "guideCard"
                    x: root.compact ? 0 : actionRow.column + Theme.u
                    y: root.compact ? roomCard.implicitHeight + Theme.u : 0
                    width: root.compact ? actionRow.width : actionRow.column
                    height: root.compact ? guideCard.implicitHeight : actionRow.height
                    iconName: "BookOpen"
                    title: ProgressTexts.guideShortcut
                    subtitle: ProgressTexts.guideShortcutNote
                    onClicked: root.navigator.open("guide")
                }
            }
            Item {
                width: 1
                height: Theme.u
            }

            Card {
                id: tip
                width: parent.width
                height: tipText.implicitHeight + Theme.u * 2
                radius: 18

                Icon {
                    id: tipIcon
                    x: Theme.u * 1.25
                    anchors.verticalCenter: parent.verticalCenter
                    name: "TrendingUp"
                    size: Theme.u * 1.25
                    color: Theme.accent
                }
                UiText {
                    id: tipText
                    objectName: "tip"
                    anchors.left: tipIcon.right
                    anchors.leftMargin: Theme.u * 0.75
                    anchors.right: parent.right
                    anchors.rightMargin: Theme.u * 1.25
                    anchors.verticalCenter: parent.verticalCenter
                    text: profile.styledTip(Theme.text)
                    textFormat: Text.StyledText
                    wrapMode: Text.Wrap
                    size: 14
                    color: Theme.muted
                    Accessible.name: profile.tip
                }
            }
        }
    }
}
