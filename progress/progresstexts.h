/*
 * Holds the wording of the profile and progress screens in two forms. The constexpr arrays are for
 * C++ code, which converts them to QString and fills their numbered placeholders. The
 * ProgressViewTexts object gives QML the strings that need no filling, as constant properties
 * bound straight to its members. A new text for QML therefore needs both a member and a Q_PROPERTY
 * line.
 */
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

// The storage key and the texts of the progress screens, each written once.
namespace kovena::progressTexts {

inline constexpr char daysKey[] = "kovena-training-days";

/** Two-letter weekday labels, Sunday first. */
inline constexpr const char *weekdayLabels[] = {"Вс", "Пн", "Вт", "Ср", "Чт", "Пт", "Сб"};

// %1 takes the name from the session; greetingWithoutName replaces the whole line when the name is
// empty.
inline constexpr char greeting[] = "Привет, %1";
inline constexpr char greetingWithoutName[] = "Профиль менеджера";
// Stands in for the limit when that is 0 or missing.
inline constexpr char noQuota[] = "∞";
// Only %1 is a placeholder. The second percent sign has no digit after it, so arg() leaves it as
// text: 45 gives "45% месячной нормы пройдено".
inline constexpr char percentLine[] = "%1% месячной нормы пройдено";

// The tip of the day, with its middle phrase set apart in colour.
inline constexpr char tipOpening[] = "Совет дня: доведите клиента до состояния ";
// The three parts are joined without a separator, so the spaces around this phrase belong to the
// end of tipOpening and the start of tipClosing.
inline constexpr char tipMark[] = "«сделка закрыта»";
inline constexpr char tipClosing[] = " хотя бы раз — это меняет уверенность в реальном звонке.";

// %1 is the record, not the running streak; the line is used only while the current streak is
// above 0.
inline constexpr char streakCaption[] = "Рекорд: %1 дн. Не прерывайте!";
inline constexpr char streakStart[] = "Начните серию — тренируйтесь сегодня.";
// %1 is what is left of the current level and %2 the next level's number: 7 used gives "3 до
// уровня 3". Every level spans 5.
inline constexpr char levelCaption[] = "%1 до уровня %2";

// One row of the table below, as pointers to literals so that the table can be constexpr.
// ProgressController::refresh() copies each row into an Achievement and adds the unlocked state by
// position.
struct AchievementText {
    // The id and icon are read as Latin-1, so they must stay plain ASCII; the name is read as
    // UTF-8 and may be Cyrillic.
    const char *id;
    const char *icon;
    const char *name;
};

/** In display order; the first three follow the month's count, the last three the record streak. */
inline constexpr AchievementText achievements[] = {
    {"first", "Star", "Первая тренировка"},
    {"warm", "Zap", "Разогрев · 5 сессий"},
    {"fighter", "Award", "Боец · 20 сессий"},
    {"s3", "Flame", "Серия 3 дня"},
    {"s7", "Flame", "Серия 7 дней"},
    {"s14", "Trophy", "Две недели подряд"},
};

} // namespace kovena::progressTexts

namespace kovena {

/** The fixed texts of the two screens' views, for QML as the singleton `ProgressTexts`. */
class ProgressViewTexts : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ProgressTexts)
    QML_SINGLETON
    Q_PROPERTY(QString profileEyebrow MEMBER profileEyebrow CONSTANT)
    Q_PROPERTY(QString readinessEyebrow MEMBER readinessEyebrow CONSTANT)
    Q_PROPERTY(QString readinessText MEMBER readinessText CONSTANT)
    Q_PROPERTY(QString roomShortcut MEMBER roomShortcut CONSTANT)
    Q_PROPERTY(QString roomShortcutNote MEMBER roomShortcutNote CONSTANT)
    Q_PROPERTY(QString guideShortcut MEMBER guideShortcut CONSTANT)
    Q_PROPERTY(QString guideShortcutNote MEMBER guideShortcutNote CONSTANT)
    Q_PROPERTY(QString quotaEyebrow MEMBER quotaEyebrow CONSTANT)
    Q_PROPERTY(QString progressEyebrow MEMBER progressEyebrow CONSTANT)
    Q_PROPERTY(QString progressHeading MEMBER progressHeading CONSTANT)
    Q_PROPERTY(QString streakLabel MEMBER streakLabel CONSTANT)
    Q_PROPERTY(QString daysSuffix MEMBER daysSuffix CONSTANT)
    Q_PROPERTY(QString levelLabel MEMBER levelLabel CONSTANT)
    Q_PROPERTY(QString monthLabel MEMBER monthLabel CONSTANT)
    Q_PROPERTY(QString monthCaption MEMBER monthCaption CONSTANT)
    Q_PROPERTY(QString activityEyebrow MEMBER activityEyebrow CONSTANT)
    Q_PROPERTY(QString achievementsHeading MEMBER achievementsHeading CONSTANT)
    Q_PROPERTY(QString footerNote MEMBER footerNote CONSTANT)

public:
    using QObject::QObject;

    // These members are const because their properties are declared CONSTANT: QML gets no change
    // signal and would miss a later value.
    const QString profileEyebrow = QStringLiteral("МОЙ ПРОФИЛЬ");
    const QString readinessEyebrow = QStringLiteral("ГОТОВНОСТЬ К БОЮ");
    const QString readinessText = QStringLiteral("Навык отработки возражений закрепляется повторением, а не разовой сессией. Заходите в комнату каждый день.");
    const QString roomShortcut = QStringLiteral("Начать тренировку");
    const QString roomShortcutNote = QStringLiteral("Виртуальный клиент ждёт");
    const QString guideShortcut = QStringLiteral("Гайд по продажам");
    const QString guideShortcutNote = QStringLiteral("Техники и скрипты");
    const QString quotaEyebrow = QStringLiteral("ТРЕНИРОВОК В ЭТОМ МЕСЯЦЕ");
    const QString progressEyebrow = QStringLiteral("ПРОГРЕСС");
    const QString progressHeading = QStringLiteral("Ваши результаты");
    const QString streakLabel = QStringLiteral("СЕРИЯ");
    // The leading space lets the suffix follow a number directly.
    const QString daysSuffix = QStringLiteral(" дн.");
    const QString levelLabel = QStringLiteral("УРОВЕНЬ");
    const QString monthLabel = QStringLiteral("В ЭТОМ МЕСЯЦЕ");
    const QString monthCaption = QStringLiteral("тренировок пройдено");
    // The 14 repeats ProgressController::recentDayCount, so a change to one needs a change to the
    // other.
    const QString activityEyebrow = QStringLiteral("АКТИВНОСТЬ · 14 ДНЕЙ");
    const QString achievementsHeading = QStringLiteral("Достижения");
    const QString footerNote = QStringLiteral("Подробная статистика по разборам и win-rate появится после подключения серверной статистики.");
};

} // namespace kovena
