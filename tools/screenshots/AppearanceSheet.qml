import QtQuick
import Kovena.Ui

// A sheet of the appearance system: faces, styles, variables, components and icons.
Rectangle {
    id: root

    readonly property var varNames: ["--r-bg", "--r-panel", "--r-head", "--r-border", "--r-text", "--r-muted",
        "--r-faint", "--r-in", "--r-field", "--r-out", "--r-glow", "--r-acc", "--r-acc-ink", "--acc", "--acc-ink"]
    readonly property var iconNames: ["User", "Dumbbell", "TrendingUp", "Users", "MessageSquareQuote", "BookOpen",
        "LayoutDashboard", "Settings", "Lock", "LogOut", "Check", "Copy", "Flame", "Trophy", "Target", "Send",
        "Search", "Bell", "Award", "ArrowUpRight", "ShieldCheck", "Zap", "Star", "Paperclip"]

    color: Theme.bg

    ScrollArea {
        anchors.fill: parent
        contentHeight: column.height + Theme.u * 4

        Column {
            id: column
            x: Theme.u * 2
            y: Theme.u * 2
            width: root.width - Theme.u * 4
            spacing: Theme.u

            EyebrowText {
                text: "оформление · appearance " + Theme.preset + " × " + Theme.fontScale
            }
            DisplayText {
                text: "Тренировка продаж — Kovena 2026"
                size: 44
            }
            UiText {
                width: parent.width
                wrapMode: Text.Wrap
                text: "Базовый текст: менеджер ведёт переписку с виртуальным клиентом (Inter 400, " + Theme.baseSize + " px). Mixed Latin: quota 15 / 20, streak № 7 — «ёжик», объекция «дорого»."
            }
            UiText {
                text: "Системный шрифт для сравнения: Тренировка продаж — Kovena"
                font.family: "DejaVu Sans"
                color: Theme.muted
            }
            Row {
                spacing: Theme.u * 1.5
                UiText { text: "Обычный 400"; font.weight: Font.Normal }
                UiText { text: "Средний 500"; font.weight: Font.Medium }
                UiText { text: "Полужирный 600"; font.weight: Font.DemiBold }
                UiText { text: "Жирный 700"; font.weight: Font.Bold }
                DisplayText { text: "Display 600 Тайт"; font.weight: Font.DemiBold; size: 20 }
            }
            Card {
                width: parent.width
                height: cardColumn.height + Theme.u * 3
                Column {
                    id: cardColumn
                    x: Theme.u * 1.5
                    y: Theme.u * 1.5
                    spacing: Theme.u * 0.75
                    EyebrowText {
                        text: "ошибка · progress"
                        color: Theme.danger
                    }
                    UiText {
                        text: "Экран не открылся. Остальное приложение работает — вернитесь в меню слева."
                    }
                    Row {
                        spacing: Theme.u * 0.5
                        UiButton { text: "Скопировать" }
                        UiButton { text: "Попробовать снова"; variant: UiButton.Outline }
                        UiButton { text: "Получить код"; pill: true; iconName: "ArrowRight" }
                        IconButton { iconName: "LogOut"; tooltip: "Выйти" }
                        Spinner {}
                    }
                }
            }
            Flow {
                width: parent.width
                spacing: Theme.u * 0.75
                Repeater {
                    model: root.iconNames
                    delegate: Rectangle {
                        required property string modelData
                        width: Theme.u * 2.5
                        height: Theme.u * 2.5
                        radius: 10
                        color: Theme.inset
                        Icon {
                            anchors.centerIn: parent
                            name: parent.modelData
                            size: 18
                            color: Theme.accent
                        }
                    }
                }
            }
            Flow {
                width: parent.width
                spacing: Theme.u * 0.5
                Repeater {
                    model: root.varNames
                    delegate: Rectangle {
                        required property string modelData
                        width: 150
                        height: 54
                        radius: 12
                        color: Theme.vars[modelData]
                        border.color: Theme.border
                        UiText {
                            anchors.centerIn: parent
                            text: parent.modelData
                            size: 12
                            color: "#FFFFFF"
                            style: Text.Outline
                            styleColor: "#000000"
                        }
                    }
                }
            }
            Repeater {
                model: 8
                delegate: UiText {
                    required property int index
                    text: "Строка " + (index + 1) + ": прокрутка внутри своей области, полоса прокрутки 10 px."
                    color: Theme.faint
                }
            }
        }
    }
}
