/*
 * Checks that an instant is turned into a yyyy-MM-dd key by its UTC day, whatever offset it
 * carries, and that the key checker accepts just that form. The two halves meet in the first test,
 * where each key produced is also passed to the checker. The second test feeds the checker
 * hand-written text, mostly near misses.
 */
#include "datekey.h"

#include <QTest>
#include <QTimeZone>

class TestDateKey : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keyIsTheUtcDate_data()
    {
        QTest::addColumn<QDateTime>("instant");
        QTest::addColumn<QString>("key");
        // The offset is given in seconds east of UTC, so 3 * 3600 is three hours.
        const QTimeZone plus3(3 * 3600);
        QTest::newRow("utc midday") << QDateTime(QDate(2026, 12, 15), QTime(12, 0), QTimeZone::utc()) << "2026-12-15";
        QTest::newRow("utc last second") << QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59), QTimeZone::utc()) << "2026-12-31";
        // 01:30 three hours east of UTC is still the previous UTC day.
        QTest::newRow("+3 at 01:30") << QDateTime(QDate(2026, 3, 1), QTime(1, 30), plus3) << "2026-02-28";
        QTest::newRow("+3 at 03:00") << QDateTime(QDate(2026, 3, 1), QTime(3, 0), plus3) << "2026-03-01";
        // 20:00 at five hours west is 01:00 UTC on the next day, which here also changes the year.
        QTest::newRow("-5 late evening") << QDateTime(QDate(2026, 12, 31), QTime(20, 0), QTimeZone(-5 * 3600)) << "2027-01-01";
        QTest::newRow("leap day") << QDateTime(QDate(2028, 2, 29), QTime(10, 0), QTimeZone::utc()) << "2028-02-29";
        QTest::newRow("early year pads") << QDateTime(QDate(999, 1, 2), QTime(10, 0), QTimeZone::utc()) << "0999-01-02";
    }

    void keyIsTheUtcDate()
    {
        QFETCH(QDateTime, instant);
        QFETCH(QString, key);
        QCOMPARE(kovena::dateKey(instant), key);
        QVERIFY(kovena::isDateKey(key));
    }

    void wellFormedKeys_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("wellFormed");
        QTest::newRow("plain") << "2026-12-15" << true;
        QTest::newRow("no padding") << "2026-1-5" << false;
        QTest::newRow("slashes") << "2026/12/15" << false;
        QTest::newRow("month 13") << "2026-13-01" << false;
        // The shape is right but the day does not exist, so a pattern match alone would not pass
        // this row.
        QTest::newRow("30 February") << "2026-02-30" << false;
        QTest::newRow("with time") << "2026-12-15T00:00" << false;
        // These count as digits in Unicode, so a check that takes any digit would wrongly accept
        // them.
        QTest::newRow("arabic-indic digits") << QString::fromUtf8("٢٠٢٦-12-15") << false;
        QTest::newRow("empty") << "" << false;
    }

    void wellFormedKeys()
    {
        QFETCH(QString, text);
        QFETCH(bool, wellFormed);
        QCOMPARE(kovena::isDateKey(text), wellFormed);
    }
};

QTEST_GUILESS_MAIN(TestDateKey)
#include "tst_datekey.moc"
