#include "localcalendar.h"

#include <optional>

namespace kovena::localCalendar {

QDateTime at(QDate date, QTime time, const QTimeZone &zone)
{
    // The wall-clock reading taken as if it were UTC; every real instant showing it lies within
    // ±14 hours of this, so the offsets two days either side cover any single change in between.
    const QDateTime wall(date, time, QTimeZone::utc());
    constexpr qint64 twoDays = 2 * 86400;
    const int before = zone.offsetFromUtc(wall.addSecs(-twoDays));
    const int middle = zone.offsetFromUtc(wall);
    const int after = zone.offsetFromUtc(wall.addSecs(twoDays));

    std::optional<QDateTime> earliest;
    for (int offset : {before, middle, after}) {
        const QDateTime candidate = wall.addSecs(-offset);
        if (zone.offsetFromUtc(candidate) == offset && (!earliest || candidate < *earliest))
            earliest = candidate;
    }
    if (earliest)
        return *earliest;
    // In a gap: read with the earlier offset, which lands the same distance past the change.
    return wall.addSecs(-before);
}

QDateTime startOfDay(QDate date, const QTimeZone &zone)
{
    return at(date, QTime(0, 0), zone);
}

QDateTime daysEarlier(const QDateTime &instant, int days, const QTimeZone &zone)
{
    const QDateTime local = instant.toTimeZone(zone);
    return at(local.date().addDays(-days), local.time(), zone);
}

int weekday(const QDateTime &instant, const QTimeZone &zone)
{
    return instant.toTimeZone(zone).date().dayOfWeek() % 7;
}

} // namespace kovena::localCalendar
