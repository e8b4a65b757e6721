#pragma once

// The storage key and the texts of the progress screens, each written once.
namespace kovena::progressTexts {

inline constexpr char daysKey[] = "kovena-training-days";

/** Two-letter weekday labels, Sunday first. */
inline constexpr const char *weekdayLabels[] = {"Вс", "Пн", "Вт", "Ср", "Чт", "Пт", "Сб"};

inline constexpr char greeting[] = "Привет, %1";
inline constexpr char greetingWithoutName[] = "Профиль менеджера";
inline constexpr char noQuota[] = "∞";
inline constexpr char percentLine[] = "%1% месячной нормы пройдено";

// The tip of the day, with its middle phrase set apart in colour.
inline constexpr char tipOpening[] = "Совет дня: доведите клиента до состояния ";
inline constexpr char tipMark[] = "«сделка закрыта»";
inline constexpr char tipClosing[] = " хотя бы раз — это меняет уверенность в реальном звонке.";

inline constexpr char streakCaption[] = "Рекорд: %1 дн. Не прерывайте!";
inline constexpr char streakStart[] = "Начните серию — тренируйтесь сегодня.";
inline constexpr char levelCaption[] = "%1 до уровня %2";

struct AchievementText {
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
