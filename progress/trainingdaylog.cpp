/*
 * Stores the trained days as a JSON array of date keys and derives the streaks and the recent-days
 * strip from it. recordToday reads the list, adds today's key if it is absent and writes the
 * shortened list back. The queries turn the list into a set or a sorted copy first, so the stored
 * order does not affect their results.
 */
#include "trainingdaylog.h"

#include "datekey.h"
#include "localcalendar.h"
#include "localstore.h"
#include "progresstexts.h"
#include "singletoninstance.h"

#include <QJsonDocument>
#include <QSet>

#include <algorithm>
#include <optional>

namespace kovena {

namespace {

constexpr qint64 dayMs = 86400000;

QString storeKey()
{
    return QString::fromLatin1(progressTexts::daysKey);
}

/** The texts of the list; other JSON values never equal a key, so they are left out. */
QSet<QString> textSet(const QJsonArray &days)
{
    QSet<QString> set;
    for (const QJsonValue &day : days) {
        if (day.isString())
            set.insert(day.toString());
    }
    return set;
}

} // namespace

// The store is held by reference, so it must outlive the log.
TrainingDayLog::TrainingDayLog(LocalStore &store, LocalClock clock, QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_clock(std::move(clock))
{
}

TrainingDayLog *TrainingDayLog::create(QQmlEngine *, QJSEngine *scriptEngine)
{
    return SingletonInstance<TrainingDayLog>::create(scriptEngine, QStringLiteral("TrainingDayLog was not provided"));
}

// Empty, malformed or non-array text all end as an empty array, so the next recordToday starts a
// new list over it.
QJsonArray TrainingDayLog::readDays() const
{
    const QString text = m_store.value(storeKey(), QString());
    if (text.isEmpty())
        return {};
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    return document.isArray() ? document.array() : QJsonArray();
}

void TrainingDayLog::writeDays(const QJsonArray &days)
{
    // The size is signed, so a short list gives a negative difference that is raised to 0. With
    // 401 entries the copy starts at index 1 and the oldest is dropped.
    QJsonArray kept;
    for (qsizetype i = std::max<qsizetype>(0, days.size() - cap); i < days.size(); ++i)
        kept.append(days.at(i));
    m_store.setValue(storeKey(), QString::fromUtf8(QJsonDocument(kept).toJson(QJsonDocument::Compact)));
}

void TrainingDayLog::recordToday()
{
    const QString key = dateKey(now());
    QJsonArray days = readDays();
    // One entry per key: further calls under the same key leave the store untouched.
    if (days.contains(key))
        return;
    days.append(key);
    writeDays(days);
}

bool TrainingDayLog::trainedToday() const
{
    return readDays().contains(dateKey(now()));
}

// With the 3rd, 4th and 5th stored and today the 6th, the cursor moves to the 5th and the count is
// 3. If yesterday is missing too, it is 0.
int TrainingDayLog::currentStreak() const
{
    const QSet<QString> days = textSet(readDays());
    const QTimeZone here = zone();
    QDateTime cursor = now();
    // A day not trained yet does not break the streak: start from yesterday then.
    if (!days.contains(dateKey(cursor)))
        cursor = localCalendar::daysEarlier(cursor, 1, here);
    int count = 0;
    while (days.contains(dateKey(cursor))) {
        ++count;
        cursor = localCalendar::daysEarlier(cursor, 1, here);
    }
    return count;
}

int TrainingDayLog::recordStreak() const
{
    QStringList texts;
    for (const QJsonValue &day : readDays()) {
        if (day.isString() && isDateKey(day.toString()))
            texts.append(day.toString());
    }
    // Year-first keys of fixed width sort as text in date order, which the comparison with the
    // previous day needs.
    std::sort(texts.begin(), texts.end());

    const QTimeZone here = zone();
    int best = 0;
    int run = 0;
    std::optional<qint64> previous;
    for (const QString &text : std::as_const(texts)) {
        const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
        // Local midnights: a run across a daylight-saving change is 23 or 25 hours apart and breaks.
        const qint64 day = localCalendar::startOfDay(date, here).toMSecsSinceEpoch();
        // Days 1, 2 and 4 give runs of 1, 2 and 1, so the best is 2.
        run = previous && day - *previous == dayMs ? run + 1 : 1;
        best = std::max(best, run);
        previous = day;
    }
    return best;
}

QList<DayActivity> TrainingDayLog::recentDays(int count) const
{
    const QSet<QString> days = textSet(readDays());
    const QTimeZone here = zone();
    const QDateTime today = now();
    QList<DayActivity> result;
    result.reserve(std::max(count, 0));
    // Counting down puts the oldest day first and today last. A count of 0 or less skips the loop
    // and gives an empty list.
    for (int k = count - 1; k >= 0; --k) {
        const QDateTime instant = localCalendar::daysEarlier(today, k, here);
        const QString key = dateKey(instant);
        result.append({key, days.contains(key),
                       QString::fromUtf8(progressTexts::weekdayLabels[localCalendar::weekday(instant, here)])});
    }
    return result;
}

} // namespace kovena
