// The training-day log over a real store at fixed instants in fixed zones: the stored form,
// the streaks, the recent days, what daylight-saving changes do to the local-day steps, and a
// zone that changes while the program runs.
#include "localcalendar.h"
#include "localstore.h"
#include "progresstexts.h"
#include "trainingdaylog.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <optional>

using kovena::DayActivity;
using kovena::LocalClock;
using kovena::LocalStore;
using kovena::TrainingDayLog;

namespace {

const QString key = QString::fromLatin1(kovena::progressTexts::daysKey);

QTimeZone zoneNamed(const QByteArray &name)
{
    if (name == "+3")
        return QTimeZone(3 * 3600);
    return QTimeZone(name);
}

/** A wall-clock reading in a zone, as the instant it names (only unambiguous readings are used). */
QDateTime local(const QByteArray &zone, const QString &wall)
{
    const QDateTime reading = QDateTime::fromString(wall, Qt::ISODate);
    return QDateTime(reading.date(), reading.time(), zoneNamed(zone));
}

QDateTime utc(const QString &text)
{
    return QDateTime::fromString(text, Qt::ISODate).toUTC();
}

/** A log over a fresh store, reading the instant and the zone it is told. */
struct Fixture {
    QTemporaryDir dir;
    LocalStore store{dir.path()};
    QDateTime now;
    TrainingDayLog log;

    Fixture(const QByteArray &zone, const QDateTime &instant, const std::optional<QString> &stored)
        : now(instant)
        , log(store, LocalClock{[this] { return now; }, [zone] { return zoneNamed(zone); }})
    {
        if (stored)
            store.setValue(key, *stored);
    }
    [[nodiscard]] std::optional<QString> stored() const { return store.value(key); }
};

QString days(int count, QDate first)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list.append(QLatin1Char('"') + first.addDays(i).toString(Qt::ISODate) + QLatin1Char('"'));
    return QLatin1Char('[') + list.join(QLatin1Char(',')) + QLatin1Char(']');
}

} // namespace

class TestTrainingDayLog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        for (const char *name : {"Europe/Berlin", "Europe/Moscow", "America/New_York", "America/Sao_Paulo"})
            QVERIFY2(QTimeZone(name).isValid(), name);
        // The table's local readings must be read in their own zones, not the machine's.
        QVERIFY(local("Europe/Berlin", "2026-03-30T01:30:00").toUTC() == utc("2026-03-29T23:30:00Z"));
    }

    void figures_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QVariant>("stored"); // a text, or nothing for no key at all
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("record");
        QTest::addColumn<bool>("trainedToday");

        // Tuesday 10 March 2026, noon at UTC+3: the key is "2026-03-10".
        const QDateTime noon = local("+3", "2026-03-10T12:00:00");
        QTest::newRow("no key") << QByteArray("+3") << noon << QVariant() << 0 << 0 << false;
        QTest::newRow("empty text") << QByteArray("+3") << noon << QVariant(QString()) << 0 << 0 << false;
        QTest::newRow("not json") << QByteArray("+3") << noon << QVariant(QStringLiteral("[\"2026-03-10\"")) << 0 << 0 << false;
        QTest::newRow("an object") << QByteArray("+3") << noon << QVariant(QStringLiteral("{\"2026-03-10\":1}")) << 0 << 0 << false;
        QTest::newRow("a bare text") << QByteArray("+3") << noon << QVariant(QStringLiteral("\"2026-03-10\"")) << 0 << 0 << false;
        QTest::newRow("today alone") << QByteArray("+3") << noon << QVariant(QStringLiteral("[\"2026-03-10\"]")) << 1 << 1 << true;
        QTest::newRow("yesterday and the day before")
            << QByteArray("+3") << noon << QVariant(QStringLiteral("[\"2026-03-08\",\"2026-03-09\"]")) << 2 << 2 << false;
        QTest::newRow("today and the day before yesterday")
            << QByteArray("+3") << noon << QVariant(QStringLiteral("[\"2026-03-08\",\"2026-03-10\"]")) << 1 << 1 << true;
        QTest::newRow("only the day before yesterday")
            << QByteArray("+3") << noon << QVariant(QStringLiteral("[\"2026-03-07\",\"2026-03-08\"]")) << 0 << 2 << false;
        QTest::newRow("an old run only")
            << QByteArray("+3") << noon
            << QVariant(QStringLiteral("[\"2026-02-01\",\"2026-02-02\",\"2026-02-03\",\"2026-02-04\",\"2026-03-01\"]"))
            << 0 << 4 << false;
        QTest::newRow("out of date order")
            << QByteArray("+3") << noon
            << QVariant(QStringLiteral("[\"2026-03-05\",\"2026-03-03\",\"2026-03-10\",\"2026-03-04\",\"2026-03-09\"]"))
            << 2 << 3 << true;
        QTest::newRow("a repeated text starts a new run")
            << QByteArray("+3") << noon
            << QVariant(QStringLiteral("[\"2026-03-01\",\"2026-03-02\",\"2026-03-02\",\"2026-03-03\"]")) << 0 << 2 << false;
        QTest::newRow("malformed entries light nothing")
            << QByteArray("+3") << noon
            << QVariant(QStringLiteral("[\"2026-03-08\",\"garbage\",\"2026-03-09\",5,null,\"2026-3-10\",\"2026-03-10 \"]"))
            << 2 << 2 << false;
        // The record streak steps over entries that are not date keys instead of breaking on them.
        QTest::newRow("malformed entry inside a run")
            << QByteArray("+3") << noon
            << QVariant(QStringLiteral("[\"2026-02-01\",\"2026-02-01x\",\"2026-02-02\",\"2026-02-31\",\"2026-02-03\"]"))
            << 0 << 3 << false;
        QTest::newRow("year boundary")
            << QByteArray("+3") << local("+3", "2027-01-01T12:00:00")
            << QVariant(QStringLiteral("[\"2026-12-30\",\"2026-12-31\",\"2027-01-01\"]")) << 3 << 3 << true;

        // 01:30 at UTC+3 is still the previous UTC date: Monday's key on Tuesday morning.
        const QDateTime early = local("+3", "2026-03-10T01:30:00");
        QTest::newRow("+3 01:30, previous date present")
            << QByteArray("+3") << early << QVariant(QStringLiteral("[\"2026-03-09\"]")) << 1 << 1 << true;
        QTest::newRow("+3 01:30, local date only")
            << QByteArray("+3") << early << QVariant(QStringLiteral("[\"2026-03-10\"]")) << 0 << 1 << false;

        // Berlin, clocks forward on 29 March 2026 (02:00 → 03:00). At 01:30 summer time on the 30th
        // (23:30 UTC) the 23-hour step lands on the same UTC date, which counts twice.
        QTest::newRow("Berlin spring, step lands on the same date")
            << QByteArray("Europe/Berlin") << local("Europe/Berlin", "2026-03-30T01:30:00")
            << QVariant(QStringLiteral("[\"2026-03-27\",\"2026-03-28\",\"2026-03-29\"]")) << 4 << 3 << true;
        QTest::newRow("Berlin spring, midday")
            << QByteArray("Europe/Berlin") << local("Europe/Berlin", "2026-03-30T12:00:00")
            << QVariant(QStringLiteral("[\"2026-03-27\",\"2026-03-28\",\"2026-03-29\",\"2026-03-30\"]")) << 4 << 3 << true;
        // Berlin, clocks back on 25 October 2026 (03:00 → 02:00). At 01:30 winter time on the 26th
        // (00:30 UTC) the 25-hour step passes over the 25th.
        QTest::newRow("Berlin autumn, step passes over a date")
            << QByteArray("Europe/Berlin") << local("Europe/Berlin", "2026-10-26T01:30:00")
            << QVariant(QStringLiteral("[\"2026-10-23\",\"2026-10-24\",\"2026-10-25\",\"2026-10-26\"]")) << 3 << 3 << true;
        QTest::newRow("Berlin autumn, missing passed-over date unnoticed")
            << QByteArray("Europe/Berlin") << local("Europe/Berlin", "2026-10-26T01:30:00")
            << QVariant(QStringLiteral("[\"2026-10-24\",\"2026-10-26\"]")) << 2 << 1 << true;
        QTest::newRow("Berlin autumn, midday")
            << QByteArray("Europe/Berlin") << local("Europe/Berlin", "2026-10-26T12:00:00")
            << QVariant(QStringLiteral("[\"2026-10-23\",\"2026-10-24\",\"2026-10-25\",\"2026-10-26\"]")) << 4 << 3 << true;
        // New York, forward on 8 March 2026: 19:30 daylight time is 23:30 UTC.
        QTest::newRow("New York spring, step lands on the same date")
            << QByteArray("America/New_York") << local("America/New_York", "2026-03-08T19:30:00")
            << QVariant(QStringLiteral("[\"2026-03-06\",\"2026-03-07\",\"2026-03-08\"]")) << 4 << 3 << true;
        // New York, back on 1 November 2026: 19:30 standard time is 00:30 UTC the next date.
        QTest::newRow("New York autumn, step passes over a date")
            << QByteArray("America/New_York") << local("America/New_York", "2026-11-01T19:30:00")
            << QVariant(QStringLiteral("[\"2026-10-30\",\"2026-10-31\",\"2026-11-01\",\"2026-11-02\"]")) << 3 << 3 << true;
        // The record streak's midnights 23 hours apart (spring) and 25 hours apart (autumn) split
        // a run, while the same dates at a fixed offset make one.
        QTest::newRow("run across both changes at +3")
            << QByteArray("+3") << local("+3", "2026-12-01T12:00:00")
            << QVariant(QStringLiteral("[\"2026-03-28\",\"2026-03-29\",\"2026-03-30\",\"2026-10-24\",\"2026-10-25\",\"2026-10-26\"]"))
            << 0 << 3 << false;
        QTest::newRow("run across both changes in Berlin")
            << QByteArray("Europe/Berlin") << local("Europe/Berlin", "2026-12-01T12:00:00")
            << QVariant(QStringLiteral("[\"2026-03-28\",\"2026-03-29\",\"2026-03-30\",\"2026-10-24\",\"2026-10-25\",\"2026-10-26\"]"))
            << 0 << 2 << false;
        QTest::newRow("run across both changes in New York")
            << QByteArray("America/New_York") << local("America/New_York", "2026-12-01T12:00:00")
            << QVariant(QStringLiteral("[\"2026-03-07\",\"2026-03-08\",\"2026-03-09\",\"2026-10-31\",\"2026-11-01\",\"2026-11-02\"]"))
            << 0 << 2 << false;
        // Sao Paulo moved its clocks forward at midnight on 4 November 2018: that day starts at 01:00,
        // 24 hours after the day before started, and 23 hours before the next one.
        QTest::newRow("Sao Paulo midnight gap")
            << QByteArray("America/Sao_Paulo") << local("America/Sao_Paulo", "2018-12-01T12:00:00")
            << QVariant(QStringLiteral("[\"2018-11-03\",\"2018-11-04\",\"2018-11-05\"]")) << 0 << 2 << false;
    }

    void figures()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QDateTime, now);
        QFETCH(QVariant, stored);
        QFETCH(int, current);
        QFETCH(int, record);
        QFETCH(bool, trainedToday);

        Fixture f(zone, now, stored.isValid() ? std::optional<QString>(stored.toString()) : std::nullopt);
        const auto before = f.stored();
        QCOMPARE(f.log.currentStreak(), current);
        QCOMPARE(f.log.recordStreak(), record);
        QCOMPARE(f.log.trainedToday(), trainedToday);
        // Reading never writes: the stored order and any damage stay as they were.
        QCOMPARE(f.stored(), before);
    }

    void recordToday_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("after");

        const QDateTime noon = local("+3", "2026-03-10T12:00:00");
        QTest::newRow("first day") << QByteArray("+3") << noon << QVariant() << "[\"2026-03-10\"]";
        QTest::newRow("appended at the end")
            << QByteArray("+3") << noon << QVariant(QStringLiteral("[\"2026-03-09\",\"2026-03-08\"]"))
            << "[\"2026-03-09\",\"2026-03-08\",\"2026-03-10\"]";
        QTest::newRow("already there: nothing written")
            << QByteArray("+3") << noon << QVariant(QStringLiteral("[ \"2026-03-10\", \"2026-03-09\" ]"))
            << "[ \"2026-03-10\", \"2026-03-09\" ]";
        QTest::newRow("+3 at 01:30 records the previous date")
            << QByteArray("+3") << local("+3", "2026-03-10T01:30:00") << QVariant(QStringLiteral("[\"2026-03-10\"]"))
            << "[\"2026-03-10\",\"2026-03-09\"]";
        QTest::newRow("damaged text starts afresh")
            << QByteArray("+3") << noon << QVariant(QStringLiteral("not json")) << "[\"2026-03-10\"]";
        QTest::newRow("other elements kept in place")
            << QByteArray("+3") << noon << QVariant(QStringLiteral("[1,\"x\",null,\"2026-03-09\"]"))
            << "[1,\"x\",null,\"2026-03-09\",\"2026-03-10\"]";
        QTest::newRow("the 401st day drops the oldest")
            << QByteArray("+3") << noon << QVariant(days(400, QDate(2025, 2, 1)))
            << days(399, QDate(2025, 2, 2)).chopped(1) + ",\"2026-03-10\"]";
        QTest::newRow("a long stored list is cut on write")
            << QByteArray("+3") << noon << QVariant(days(450, QDate(2024, 12, 1)))
            << days(399, QDate(2024, 12, 1).addDays(51)).chopped(1) + ",\"2026-03-10\"]";
        QTest::newRow("a long list holding today is left alone")
            << QByteArray("+3") << local("+3", "2025-12-20T12:00:00") << QVariant(days(450, QDate(2024, 12, 1)))
            << days(450, QDate(2024, 12, 1));
    }

    void recordToday()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QDateTime, now);
        QFETCH(QVariant, stored);
        QFETCH(QString, after);

        Fixture f(zone, now, stored.isValid() ? std::optional<QString>(stored.toString()) : std::nullopt);
        f.log.recordToday();
        QCOMPARE(f.stored().value_or(QString()), after);
        QVERIFY(f.log.trainedToday());
    }

    void recordingTwiceOnOneDateWritesOnce()
    {
        Fixture f("+3", local("+3", "2026-03-10T08:00:00"), std::nullopt);
        f.log.recordToday();
        f.now = local("+3", "2026-03-10T23:59:00"); // 20:59 UTC, same UTC date
        // Spot a second write: a changed text under the key would be overwritten by one.
        f.store.setValue(key, QStringLiteral("[\"2026-03-10\"] "));
        f.log.recordToday();
        QCOMPARE(f.stored(), QStringLiteral("[\"2026-03-10\"] "));
    }

    void streakGrowsWhenTodayIsRecorded()
    {
        Fixture f("+3", local("+3", "2026-03-10T12:00:00"), QStringLiteral("[\"2026-03-08\",\"2026-03-09\"]"));
        QCOMPARE(f.log.currentStreak(), 2);
        QVERIFY(!f.log.trainedToday());
        f.log.recordToday();
        QCOMPARE(f.log.currentStreak(), 3);
        QCOMPARE(f.log.recordStreak(), 3);
        QVERIFY(f.log.trainedToday());
        // A day later without training the streak still stands; a day after that it is gone.
        f.now = f.now.addDays(1);
        QCOMPARE(f.log.currentStreak(), 3);
        f.now = f.now.addDays(1);
        QCOMPARE(f.log.currentStreak(), 0);
        QCOMPARE(f.log.recordStreak(), 3);
    }

    void writeKeepsTheLastEntriesCompactly()
    {
        Fixture f("+3", local("+3", "2026-03-10T12:00:00"), std::nullopt);
        QJsonArray many;
        for (int i = 0; i < 405; ++i)
            many.append(QStringLiteral("d%1").arg(i));
        f.log.writeDays(many);
        const QJsonArray kept = f.log.readDays();
        QCOMPARE(kept.size(), 400);
        QCOMPARE(kept.first().toString(), QStringLiteral("d5"));
        QCOMPARE(kept.last().toString(), QStringLiteral("d404"));
        QVERIFY(!f.stored()->contains(QLatin1Char(' ')));
        QVERIFY(f.stored()->startsWith(QStringLiteral("[\"d5\",\"d6\",")));
    }

    void unwritableStoreRecordsNothing()
    {
        // A store whose folder cannot exist keeps nothing, even for root.
        QTemporaryDir dir;
        QFile blocker(dir.filePath(QStringLiteral("file")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        LocalStore store(dir.filePath(QStringLiteral("file/below")));
        QVERIFY(!store.isOpen());
        const QDateTime now = local("+3", "2026-03-10T12:00:00");
        TrainingDayLog log(store, LocalClock{[now] { return now; }, [] { return QTimeZone(3 * 3600); }});
        log.recordToday();
        QVERIFY(!log.trainedToday());
        QCOMPARE(log.currentStreak(), 0);
        QCOMPARE(log.recentDays(14).size(), 14);
    }

    void recentDays_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("dates");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QList<bool>>("active");

        const QDateTime tuesday = local("+3", "2026-03-10T12:00:00");
        QTest::newRow("today alone") << QByteArray("+3") << tuesday << "[\"2026-03-10\"]" << 1
                                     << QStringList{"2026-03-10"} << QStringList{"Вт"} << QList<bool>{true};
        QTest::newRow("none") << QByteArray("+3") << tuesday << "[]" << 0 << QStringList() << QStringList()
                              << QList<bool>();
        QStringList fortnight;
        for (int d = 25; d <= 28; ++d)
            fortnight.append(QStringLiteral("2026-02-%1").arg(d));
        for (int d = 1; d <= 10; ++d)
            fortnight.append(QStringLiteral("2026-03-%1").arg(d, 2, 10, QLatin1Char('0')));
        const QStringList labels{"Ср", "Чт", "Пт", "Сб", "Вс", "Пн", "Вт", "Ср", "Чт", "Пт", "Сб", "Вс", "Пн", "Вт"};
        QList<bool> todayOnly(14, false);
        todayOnly[13] = true;
        QTest::newRow("empty log") << QByteArray("+3") << tuesday << "" << 14 << fortnight << labels
                                   << QList<bool>(14, false);
        QTest::newRow("trained today only") << QByteArray("+3") << tuesday << "[\"2026-03-10\",\"2026-02-24\"]" << 14
                                            << fortnight << labels << todayOnly;
        QList<bool> firstAndThird(14, false);
        firstAndThird[0] = firstAndThird[2] = true;
        QTest::newRow("oldest days") << QByteArray("+3") << tuesday << "[\"2026-02-27\",\"2026-02-25\",\"bad\"]" << 14
                                     << fortnight << labels << firstAndThird;

        // 01:30 on a Tuesday at +3: labelled by the local weekday, dated by the UTC one.
        QTest::newRow("+3 at 01:30") << QByteArray("+3") << local("+3", "2026-03-10T01:30:00")
                                     << "[\"2026-03-09\"]" << 2 << QStringList{"2026-03-08", "2026-03-09"}
                                     << QStringList{"Пн", "Вт"} << QList<bool>{false, true};
        // Across Berlin's spring change at 01:30 summer time the last two entries share one UTC date.
        QTest::newRow("Berlin spring at 01:30")
            << QByteArray("Europe/Berlin") << local("Europe/Berlin", "2026-03-30T01:30:00") << "[\"2026-03-29\"]" << 3
            << QStringList{"2026-03-28", "2026-03-29", "2026-03-29"} << QStringList{"Сб", "Вс", "Пн"}
            << QList<bool>{false, true, true};
        // Across the autumn change at 01:30 winter time one UTC date is skipped.
        QTest::newRow("Berlin autumn at 01:30")
            << QByteArray("Europe/Berlin") << local("Europe/Berlin", "2026-10-26T01:30:00") << "[\"2026-10-25\"]" << 3
            << QStringList{"2026-10-23", "2026-10-24", "2026-10-26"} << QStringList{"Сб", "Вс", "Пн"}
            << QList<bool>{false, false, false};
        QTest::newRow("New York across the autumn change at noon")
            << QByteArray("America/New_York") << local("America/New_York", "2026-11-02T12:00:00") << "[\"2026-11-01\"]"
            << 3 << QStringList{"2026-10-31", "2026-11-01", "2026-11-02"} << QStringList{"Сб", "Вс", "Пн"}
            << QList<bool>{false, true, false};
    }

    void recentDays()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QDateTime, now);
        QFETCH(QString, stored);
        QFETCH(int, count);
        QFETCH(QStringList, dates);
        QFETCH(QStringList, labels);
        QFETCH(QList<bool>, active);

        Fixture f(zone, now, stored);
        QList<DayActivity> expected;
        for (qsizetype i = 0; i < dates.size(); ++i)
            expected.append({dates.at(i), active.at(i), labels.at(i)});
        QCOMPARE(f.log.recentDays(count), expected);
    }

    void followsTheZoneAsItChanges_data()
    {
        QTest::addColumn<bool>("machineZone");
        QTest::newRow("a zone handed in") << false;
#ifndef Q_OS_WIN
        // The program's own clock, whose zone TZ decides on Unix; Windows does not read TZ.
        QTest::newRow("the machine's zone") << true;
#endif
    }

    void followsTheZoneAsItChanges()
    {
        QFETCH(bool, machineZone);
        const bool hadTz = qEnvironmentVariableIsSet("TZ");
        const QByteArray savedTz = qgetenv("TZ");
        const auto restoreTz = qScopeGuard([&] { hadTz ? qputenv("TZ", savedTz) : qunsetenv("TZ"); });

        QByteArray zone;
        const auto moveTo = [&](const QByteArray &name) {
            if (machineZone)
                qputenv("TZ", name);
            else
                zone = name;
        };
        // 23:30 UTC on Monday 9 March 2026: 02:30 on Tuesday in Moscow, 19:30 on Monday in New York,
        // the day after New York moved to summer time.
        const QDateTime now = utc("2026-03-09T23:30:00Z");
        LocalClock clock;
        clock.now = [now] { return now; };
        if (!machineZone)
            clock.zone = [&zone] { return QTimeZone(zone); };
        QTemporaryDir dir;
        LocalStore store(dir.path());
        store.setValue(key, QStringLiteral("[\"2026-03-08\",\"2026-03-09\"]"));
        moveTo("Europe/Moscow");
        TrainingDayLog log(store, std::move(clock));

        const QList<DayActivity> moscow{
            {"2026-03-07", false, "Вс"}, {"2026-03-08", true, "Пн"}, {"2026-03-09", true, "Вт"}};
        // New York's steps back cross its change, so two of them land on the 8th; its midnights
        // of the 8th and the 9th are 23 hours apart.
        const QList<DayActivity> newYork{
            {"2026-03-08", true, "Сб"}, {"2026-03-08", true, "Вс"}, {"2026-03-09", true, "Пн"}};

        QCOMPARE(log.recentDays(3), moscow);
        QCOMPARE(log.currentStreak(), 2);
        QCOMPARE(log.recordStreak(), 2);
        moveTo("America/New_York");
        QCOMPARE(log.recentDays(3), newYork);
        QCOMPARE(log.currentStreak(), 3);
        QCOMPARE(log.recordStreak(), 1);
        moveTo("Europe/Moscow");
        QCOMPARE(log.recentDays(3), moscow);
        QCOMPARE(log.currentStreak(), 2);
        QCOMPARE(log.recordStreak(), 2);
    }

    void localTimesAroundChanges_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QDateTime>("instant");

        QTest::newRow("plain day") << QByteArray("Europe/Berlin") << QDate(2026, 3, 10) << QTime(2, 30)
                                   << utc("2026-03-10T01:30:00Z");
        // A time that does not exist moves forward by the gap: 02:30 reads as 03:30 summer time.
        QTest::newRow("Berlin gap") << QByteArray("Europe/Berlin") << QDate(2026, 3, 29) << QTime(2, 30)
                                    << utc("2026-03-29T01:30:00Z");
        QTest::newRow("Berlin just after the gap") << QByteArray("Europe/Berlin") << QDate(2026, 3, 29) << QTime(3, 0)
                                                   << utc("2026-03-29T01:00:00Z");
        // A time that occurs twice is its first occurrence, still on summer time.
        QTest::newRow("Berlin fold") << QByteArray("Europe/Berlin") << QDate(2026, 10, 25) << QTime(2, 30)
                                     << utc("2026-10-25T00:30:00Z");
        QTest::newRow("New York gap") << QByteArray("America/New_York") << QDate(2026, 3, 8) << QTime(2, 15)
                                      << utc("2026-03-08T07:15:00Z");
        QTest::newRow("New York fold") << QByteArray("America/New_York") << QDate(2026, 11, 1) << QTime(1, 15)
                                       << utc("2026-11-01T05:15:00Z");
        QTest::newRow("Sao Paulo midnight gap") << QByteArray("America/Sao_Paulo") << QDate(2018, 11, 4) << QTime(0, 0)
                                                << utc("2018-11-04T03:00:00Z");
        QTest::newRow("fixed offset") << QByteArray("+3") << QDate(2026, 3, 29) << QTime(2, 30)
                                      << utc("2026-03-28T23:30:00Z");
    }

    void localTimesAroundChanges()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QDate, date);
        QFETCH(QTime, time);
        QFETCH(QDateTime, instant);
        QCOMPARE(kovena::localCalendar::at(date, time, zoneNamed(zone)).toUTC(), instant);
    }

    void dayStepsAcrossChanges_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDateTime>("from");
        QTest::addColumn<QDateTime>("dayBefore");

        QTest::newRow("24 hours") << QByteArray("Europe/Berlin") << utc("2026-03-11T11:00:00Z") << utc("2026-03-10T11:00:00Z");
        QTest::newRow("23 hours over spring") << QByteArray("Europe/Berlin") << utc("2026-03-29T10:00:00Z")
                                              << utc("2026-03-28T11:00:00Z");
        QTest::newRow("25 hours over autumn") << QByteArray("Europe/Berlin") << utc("2026-10-25T11:00:00Z")
                                              << utc("2026-10-24T10:00:00Z");
        // From 02:30 summer time on the 30th back into the missing hour of the 29th.
        QTest::newRow("into the gap") << QByteArray("Europe/Berlin") << utc("2026-03-30T00:30:00Z")
                                      << utc("2026-03-29T01:30:00Z");
        // From 02:30 winter time on the 26th back to the twice-seen 02:30 of the 25th: the first one.
        QTest::newRow("into the fold") << QByteArray("Europe/Berlin") << utc("2026-10-26T01:30:00Z")
                                       << utc("2026-10-25T00:30:00Z");
    }

    void dayStepsAcrossChanges()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QDateTime, from);
        QFETCH(QDateTime, dayBefore);
        QCOMPARE(kovena::localCalendar::daysEarlier(from, 1, zoneNamed(zone)).toUTC(), dayBefore);
    }
};

QTEST_GUILESS_MAIN(TestTrainingDayLog)
#include "tst_trainingdaylog.moc"
