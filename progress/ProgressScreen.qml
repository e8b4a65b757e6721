pragma ComponentBehavior: Bound
import QtQuick
import Kovena.Ui
import Kovena.Panel
import Kovena.Progress

// The user's training at a glance: streak, level and month, the last fourteen days and the
// achievements. It only shows; nothing on it can be changed.
Item {
    id: root

    required property sessionInfo session

    // Below these widths of the screen the cards fold into one column and the tiles into two.
    readonly property bool narrow: root.width < 768
    readonly property bool compact: root.width < 640
    readonly property alias controller: progress

    ProgressController {
        id: progress
        session: root.session
        log: TrainingDayLog
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.bg
    }

    ScreenScroll {
        id: scroll
        anchors.fill: parent
        Accessible.name: screenLabel.text
        contentHeight: column.y + column.height + Theme.u * 3

        AppFade {
            item: scroll
        }

        Column {
            id: column
            x: (scroll.width - column.width) / 2
            y: Theme.u * 2.5
            width: Math.min(920, scroll.width - (root.compact ? Theme.u * 2.5 : Theme.u * 4))

            EyebrowText {
                id: screenLabel
                text: ProgressTexts.progressEyebrow
                color: Theme.accent
            }
            Item {
                width: 1
                height: Theme.u * 0.5
            }
            DisplayText {
                width: parent.width
                text: ProgressTexts.progressHeading
                size: 40
                wrapMode: Text.Wrap
            }
            Item {
                width: 1
                height: Theme.u * 2
            }

            // Three equal cards 1 u apart, or one above the other on a narrow screen.
            Item {
                id: statRow
                readonly property real column: (statRow.width - Theme.u * 2) / 3
                readonly property real rowHeight: Math.max(streakCard.implicitHeight, levelCard.implicitHeight,
                                                           monthCard.implicitHeight)
                width: parent.width
                height: root.narrow ? streakCard.implicitHeight + levelCard.implicitHeight + monthCard.implicitHeight + Theme.u * 2
                                    : statRow.rowHeight

                StatCard {
                    id: streakCard
                    objectName: "streakCard"
                    width: root.narrow ? statRow.width : statRow.column
                    height: root.narrow ? streakCard.implicitHeight : statRow.rowHeight
                    iconName: "Flame"
                    label: ProgressTexts.streakLabel
                    figure: progress.streakText
                    suffix: ProgressTexts.daysSuffix
                    caption: progress.streakCaption
                }
                StatCard {
                    id: levelCard
                    objectName: "levelCard"
                    x: root.narrow ? 0 : statRow.column + Theme.u
                    y: root.narrow ? streakCard.implicitHeight + Theme.u : 0
                    width: root.narrow ? statRow.width : statRow.column
                    height: root.narrow ? levelCard.implicitHeight : statRow.rowHeight
                    iconName: "Trophy"
                    label: ProgressTexts.levelLabel
                    figure: progress.levelText
                    caption: progress.levelCaption

                    Rectangle {
                        id: levelTrack
                        width: parent.width
                        height: Theme.u * 0.5
                        radius: levelTrack.height / 2
                        color: Theme.inset
                        Accessible.ignored: true

                        Rectangle {
                            objectName: "levelFill"
                            width: levelTrack.width * progress.levelFraction
                            height: levelTrack.height
                            radius: levelTrack.radius
                            visible: progress.levelFraction > 0
                            color: Theme.accent
                        }
                    }
                }
                StatCard {
                    id: monthCard
                    objectName: "monthCard"
                    x: root.narrow ? 0 : (statRow.column + Theme.u) * 2
                    y: root.narrow ? streakCard.implicitHeight + levelCard.implicitHeight + Theme.u * 2 : 0
                    width: root.narrow ? statRow.width : statRow.column
                    height: root.narrow ? monthCard.implicitHeight : statRow.rowHeight
                    iconName: "Target"
                    label: ProgressTexts.monthLabel
                    figure: progress.usedText
                    suffix: " / " + progress.limitText
                    caption: ProgressTexts.monthCaption
                }
            }
            Item {
                width: 1
                height: Theme.u
            }

            Card {
                id: activity
                width: parent.width
                height: activityContent.implicitHeight + activity.padding * 2
                radius: 22

                Column {
                    id: activityContent
                    x: activity.padding
                    y: activity.padding
                    width: activity.width - activity.padding * 2
                    spacing: Theme.u

                    Row {
                        spacing: Theme.u * 0.5
                        Icon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "TrendingUp"
                            size: Theme.u
                            color: Theme.accent
                        }
                        EyebrowText {
                            id: activityLabel
                            anchors.verticalCenter: parent.verticalCenter
                            text: ProgressTexts.activityEyebrow
                            color: Theme.muted
                        }
                    }

                    // One column a day, oldest on the left, bars standing on a common base line.
                    Row {
                        id: strip
                        width: parent.width
                        spacing: Theme.u * 0.5
                        Accessible.role: Accessible.List
                        Accessible.name: activityLabel.text

                        Repeater {
                            objectName: "days"
                            model: progress.days
                            delegate: Item {
                                id: day
                                required property string date
                                required property bool active
                                required property string label
                                width: (strip.width - strip.spacing * 13) / 14
                                height: 42 + Theme.u * 0.375 + dayLabel.height
                                Accessible.role: Accessible.ListItem
                                Accessible.name: day.label
                                Accessible.description: day.date
                                Accessible.checkable: true
                                Accessible.checked: day.active

                                readonly property alias bar: bar
                                Rectangle {
                                    id: bar
                                    anchors.bottom: dayLabel.top
                                    anchors.bottomMargin: Theme.u * 0.375
                                    width: parent.width
                                    height: day.active ? 42 : 12
                                    radius: 6
                                    color: day.active ? Theme.accent : Theme.inset
                                }
                                UiText {
                                    id: dayLabel
                                    anchors.bottom: parent.bottom
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    text: day.label
                                    size: 10
                                    color: Theme.faint
                                    Accessible.ignored: true
                                }
                            }
                        }
                    }
                }
            }
            Item {
                width: 1
                height: Theme.u * 2
            }

            DisplayText {
                text: ProgressTexts.achievementsHeading
                size: 22
            }
            Item {
                width: 1
                height: Theme.u
            }

            Grid {
                id: tiles
                objectName: "tiles"
                readonly property real tileWidth: (tiles.width - tiles.columnSpacing * (tiles.columns - 1)) / tiles.columns
                width: parent.width
                columns: root.compact ? 2 : 3
                columnSpacing: Theme.u * 0.75
                rowSpacing: Theme.u * 0.75
                Accessible.role: Accessible.List
                Accessible.name: ProgressTexts.achievementsHeading

                Repeater {
                    objectName: "achievements"
                    model: progress.achievements
                    delegate: AchievementTile {
                        required property string achievementId
                        width: tiles.tileWidth
                    }
                }
            }
            Item {
                width: 1
                height: Theme.u * 2
            }

            UiText {
                width: parent.width
                text: ProgressTexts.footerNote
                size: 12.5
                color: Theme.faint
                wrapMode: Text.Wrap
            }
        }
    }
}
