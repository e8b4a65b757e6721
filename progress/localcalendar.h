#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QTimeZone>

namespace kovena::localCalendar {

/**
 * The instant at which the wall clock of @p zone shows @p time on @p date.
 * A daylight-saving change can make that wall-clock time occur twice or not at all:
 * - twice (the clocks go back): the first occurrence, still on the earlier offset;
 * - not at all (the clocks go forward): the time is pushed forward by the length of the gap,
 *   i.e. read with the offset in force before the change (02:30 becomes 03:30).
 * The same rule holds on every Qt version, whatever its own resolution of such times.
 */
[[nodiscard]] QDateTime at(QDate date, QTime time, const QTimeZone &zone);

/** The start of @p date in @p zone: its local midnight, resolved as at() does. */
[[nodiscard]] QDateTime startOfDay(QDate date, const QTimeZone &zone);

/** The same local wall-clock time as @p instant, @p days calendar days earlier in @p zone. */
[[nodiscard]] QDateTime daysEarlier(const QDateTime &instant, int days, const QTimeZone &zone);

/** The weekday of @p instant in @p zone, Sunday = 0. */
[[nodiscard]] int weekday(const QDateTime &instant, const QTimeZone &zone);

} // namespace kovena::localCalendar
