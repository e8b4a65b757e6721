#pragma once

class QQmlEngine;

namespace kovena {

/** What the frame needs of the training-day log: record the day the room is opened, ask about today. */
class TrainingDays
{
public:
    virtual ~TrainingDays() = default;
    virtual void recordToday() = 0;
    [[nodiscard]] virtual bool trainedToday() const = 0;
};

/** What the frame needs of the daily reminder: a check started on sign-in and not awaited. */
class DailyReminder
{
public:
    virtual ~DailyReminder() = default;
    virtual void checkDaily(bool trainedToday) = 0;
};

/**
 * The app-wide services a QML engine's views reach. A service that is not installed is simply
 * absent: its callers skip the call.
 */
namespace dailyServices {
void install(QQmlEngine *engine, TrainingDays *days, DailyReminder *reminder);
[[nodiscard]] TrainingDays *trainingDays(const QQmlEngine *engine);
[[nodiscard]] DailyReminder *dailyReminder(const QQmlEngine *engine);
} // namespace dailyServices

} // namespace kovena
