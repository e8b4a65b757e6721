#pragma once

#include <QDateTime>
#include <QJsonArray>
#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QTimeZone>

#include <functional>

namespace kovena {

class LocalStore;

/** Where "now" and "here" come from: the machine's clock and zone, or fixed ones in tests. */
struct LocalClock {
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTimeUtc(); };
    // Asked at every call, never kept: the machine's zone may change while the program runs.
    std::function<QTimeZone()> zone = [] { return QTimeZone::systemTimeZone(); };
};

/** One day of the recent-days strip. */
struct DayActivity {
    QString date;  // the DateKey (UTC) of that day's instant
    bool active = false;
    QString label; // its local weekday, two letters

    friend bool operator==(const DayActivity &, const DayActivity &) = default;
};

/**
 * The local log of the days on which the training room was opened, and the streak figures
 * derived from it. Keys are UTC dates; stepping back a day, weekday labels and the record
 * streak's midnights follow the local calendar. Every call reads the store afresh.
 *
 * A stored entry that is not a well-formed date key (only a damaged store holds one) is
 * skipped by the record streak: it neither counts as a day nor breaks a run around it.
 */
class TrainingDayLog : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr int cap = 400;

    explicit TrainingDayLog(LocalStore &store, LocalClock clock = {}, QObject *parent = nullptr);

    /** QML singleton factory: the provided log, or a script error when none was provided. */
    static TrainingDayLog *create(QQmlEngine *engine, QJSEngine *scriptEngine);

    Q_INVOKABLE void recordToday();
    Q_INVOKABLE bool trainedToday() const;
    Q_INVOKABLE int currentStreak() const;
    Q_INVOKABLE int recordStreak() const;
    [[nodiscard]] QList<DayActivity> recentDays(int count) const;

    /** The stored list as it stands, or an empty one when it cannot be read. */
    [[nodiscard]] QJsonArray readDays() const;
    /** Stores the last `cap` entries of @p days as a compact JSON array; failures are ignored. */
    void writeDays(const QJsonArray &days);

private:
    [[nodiscard]] QDateTime now() const { return m_clock.now(); }
    [[nodiscard]] QTimeZone zone() const { return m_clock.zone(); }

    LocalStore &m_store;
    LocalClock m_clock;
};

} // namespace kovena
