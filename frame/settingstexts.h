/*
 * Holds the wording of the settings screen as constant strings that QML reads through properties.
 * Each text needs both a member and a Q_PROPERTY line naming it, since a member alone is invisible
 * to QML. The members are const and the properties CONSTANT, so bindings read them once and are
 * never notified of a change.
 */
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace kovena {

/** The fixed texts of the settings screen, for QML as the singleton `SettingsTexts`. */
class SettingsTexts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString eyebrow MEMBER eyebrow CONSTANT)
    Q_PROPERTY(QString heading MEMBER heading CONSTANT)
    Q_PROPERTY(QString lead MEMBER lead CONSTANT)
    Q_PROPERTY(QString themeTitle MEMBER themeTitle CONSTANT)
    Q_PROPERTY(QString themeHint MEMBER themeHint CONSTANT)
    Q_PROPERTY(QString accentTitle MEMBER accentTitle CONSTANT)
    Q_PROPERTY(QString accentHint MEMBER accentHint CONSTANT)
    Q_PROPERTY(QString fontTitle MEMBER fontTitle CONSTANT)
    Q_PROPERTY(QString fontHint MEMBER fontHint CONSTANT)
    Q_PROPERTY(QString reminderTitle MEMBER reminderTitle CONSTANT)
    Q_PROPERTY(QString reminderHint MEMBER reminderHint CONSTANT)
    Q_PROPERTY(QString customColour MEMBER customColour CONSTANT)
    Q_PROPERTY(QString customMark MEMBER customMark CONSTANT)
    Q_PROPERTY(QString reminderLine MEMBER reminderLine CONSTANT)
    Q_PROPERTY(QString reminderNote MEMBER reminderNote CONSTANT)
    Q_PROPERTY(QString reset MEMBER reset CONSTANT)
    Q_PROPERTY(QString fontSlider MEMBER fontSlider CONSTANT)
    Q_PROPERTY(QString pickerField MEMBER pickerField CONSTANT)
    Q_PROPERTY(QString pickerHue MEMBER pickerHue CONSTANT)

public:
    using QObject::QObject;

    // Typed in capitals here, so the text itself carries the upper case.
    const QString eyebrow = QStringLiteral("НАСТРОЙКИ");
    const QString heading = QStringLiteral("Внешний вид");
    // The promise of an immediate effect matches SettingsController, which passes each choice
    // straight to the theme with no separate confirming step.
    const QString lead = QStringLiteral("Меняется сразу — во всём приложении, включая тренировочную комнату.");
    const QString themeTitle = QStringLiteral("Тема");
    const QString themeHint = QStringLiteral("Фон и цвет текста");
    const QString accentTitle = QStringLiteral("Акцентный цвет");
    const QString accentHint = QStringLiteral("Кнопки, выделения, активные элементы");
    // fontSlider repeats these words as a separate member, so a new wording here does not reach
    // the slider's accessible name.
    const QString fontTitle = QStringLiteral("Размер шрифта");
    const QString fontHint = QStringLiteral("Крупнее — комфортнее на больших экранах");
    const QString reminderTitle = QStringLiteral("Напоминания");
    const QString reminderHint = QStringLiteral("Ненавязчиво напомнят потренироваться, если за день не заходили");
    // Goes with a colour outside the ready accents, the case where currentAccent is -1.
    const QString customColour = QStringLiteral("Свой цвет");
    const QString customMark = QStringLiteral("+");
    const QString reminderLine = QStringLiteral("Напоминания на рабочем столе");
    const QString reminderNote = QStringLiteral("Работают в установленном приложении");
    // Covers the appearance only: resetAppearance() calls the theme and leaves the reminder switch
    // as it was.
    const QString reset = QStringLiteral("Сбросить по умолчанию");
    // Names for assistive technology of controls that show no text of their own.
    const QString fontSlider = QStringLiteral("Размер шрифта");
    // Names two quantities because one field sets both; hue has its own control and its own name
    // below.
    const QString pickerField = QStringLiteral("Насыщенность и яркость");
    const QString pickerHue = QStringLiteral("Оттенок");
};

} // namespace kovena
