// The daily reminder over a real store at fixed instants, with a recording stand-in for the
// desktop's notifications: the daily check's every stop, the day spent before any wait, the
// permission question and the stored switch.
#include "localstore.h"
#include "recordingnotifications.h"
#include "reminderservice.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

using kovena::LocalClock;
using kovena::LocalStore;
using kovena::ReminderService;
using Permission = RecordingNotifications::Permission;

namespace {

// Both keys come from the service's own constants, so the tests read and write the same store
// entries as the service.
const QString onKey = QString::fromLatin1(ReminderService::onKey);
const QString lastKey = QString::fromLatin1(ReminderService::lastKey);
// The text the recorder logs for one notification; it is compared exactly, separators included.
// The two-argument arg() fills both places in one pass, so a percent sign in the title is not
// substituted again.
const QString shown = QStringLiteral("show: %1 | %2")
                          .arg(QString::fromUtf8(ReminderService::title), QString::fromUtf8(ReminderService::body));

/** A wall-clock reading three hours east of UTC, as the instant it names. */
QDateTime eastOfUtc(const QString &wall)
{
    // The text has no offset, so it parses as machine-local time. Keeping just its date and time
    // and attaching a fixed offset names the intended instant: 2026-03-10T01:30 becomes 22:30 UTC
    // on 9 March.
    const QDateTime reading = QDateTime::fromString(wall, Qt::ISODate);
    return QDateTime(reading.date(), reading.time(), QTimeZone(3 * 3600));
}

QDateTime utc(const QString &wall)
{
    const QDateTime reading = QDateTime::fromString(wall, Qt::ISODate);
    return QDateTime(reading.date(), reading.time(), QTimeZone::utc());
}

/** The service over a fresh store, reading the instant it is told; a null text is a missing value. */
struct Fixture {
    // Declared before the store so that the folder exists when the store opens and is removed
    // after the store is destroyed.
    QTemporaryDir dir;
    LocalStore store{dir.path()};
    RecordingNotifications desktop;
    QDateTime now = utc(QStringLiteral("2026-03-10T12:00:00"));
    // Declared last, so the store, the desktop and the instant exist before it and outlive it. The
    // clock reads now through this on each call, so a test can reassign now after construction,
    // but the fixture has to stay at one address.
    ReminderService service{store, desktop, LocalClock{[this] { return now; }, [] { return QTimeZone(3 * 3600); }}};

    void put(const QString &key, const QString &text)
    {
        // Null leaves the key absent, while an empty but non-null text is really written; the rows
        // rely on that difference.
        if (!text.isNull())
            store.setValue(key, text);
    }
    // A missing key comes back as a null string, which QCOMPARE treats as equal to an empty one.
    // Tests that must prove absence query the store directly.
    [[nodiscard]] QString stored(const QString &key) const { return store.value(key).value_or(QString()); }
};

} // namespace

// Each test function builds its own Fixture, so no stored value or recorded call carries over
// between rows.
class TestReminderService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dailyCheck_data()
    {
        QTest::addColumn<QString>("switchValue");
        QTest::addColumn<bool>("trainedToday");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QDateTime>("now");
        // The enum travels as an int, which needs no metatype declaration, and is cast back when
        // the row is run.
        QTest::addColumn<int>("permission");
        QTest::addColumn<bool>("showFails");
        QTest::addColumn<QString>("lastAfter");
        QTest::addColumn<QStringList>("calls");

        const QString none;
        const QDateTime noon = utc(QStringLiteral("2026-03-10T12:00:00"));
        const int granted = int(Permission::Granted);
        const QStringList nothing;
        // Order matters here: the permission query comes first, then the notification.
        const QStringList notified{QStringLiteral("granted?"), shown};

        QTest::newRow("never switched on") << none << false << "2026-03-09" << noon << granted << false << "2026-03-09" << nothing;
        QTest::newRow("switched off") << "0" << false << "2026-03-09" << noon << granted << false << "2026-03-09" << nothing;
        QTest::newRow("\"true\" counts as off") << "true" << false << "2026-03-09" << noon << granted << false << "2026-03-09" << nothing;
        QTest::newRow("\" 1\" counts as off") << " 1" << false << none << noon << granted << false << none << nothing;
        QTest::newRow("trained today: the day is not written")
            << "1" << true << none << noon << granted << false << none << nothing;
        QTest::newRow("reminded yesterday: one notification")
            << "1" << false << "2026-03-09" << noon << granted << false << "2026-03-10" << notified;
        QTest::newRow("never reminded: one notification") << "1" << false << none << noon << granted << false << "2026-03-10" << notified;
        QTest::newRow("already reminded today") << "1" << false << "2026-03-10" << noon << granted << false << "2026-03-10" << nothing;
        // The stored day is tested for equality, not order: 2026-03-11 differs from today's
        // 2026-03-10, so the reminder goes out and the earlier date replaces the later one.
        QTest::newRow("a later day stored is not today")
            << "1" << false << "2026-03-11" << noon << granted << false << "2026-03-10" << notified;
        // The day is written although nothing is shown, and the calls hold no "request": the daily
        // check queries permission but does not prompt for it.
        QTest::newRow("without permission: the day is spent, nothing is asked")
            << "1" << false << "2026-03-09" << noon << int(Permission::NotGranted) << false << "2026-03-10"
            << QStringList{QStringLiteral("granted?")};
        QTest::newRow("the facility fails: the day is spent")
            << "1" << false << "2026-03-09" << noon << int(Permission::Fails) << false << "2026-03-10"
            << QStringList{QStringLiteral("granted?")};
        QTest::newRow("showing fails: the day is spent") << "1" << false << "2026-03-09" << noon << granted << true << "2026-03-10"
                                                         << notified;
        // 01:30 at +3 is 22:30 UTC on the 9th, so today's key is 2026-03-09. It equals the stored
        // day and the check stops there.
        QTest::newRow("01:30 three hours east, that UTC date reminded at 03:00 local the day before")
            << "1" << false << "2026-03-09" << eastOfUtc(QStringLiteral("2026-03-10T01:30:00")) << granted << false << "2026-03-09"
            << nothing;
        QTest::newRow("01:30 three hours east is still the previous UTC date")
            << "1" << false << "2026-03-08" << eastOfUtc(QStringLiteral("2026-03-10T01:30:00")) << granted << false << "2026-03-09"
            << notified;
        // 03:00 at +3 is exactly 00:00 UTC on the 10th, the first instant with the new key, so the
        // stored 9th no longer blocks the reminder.
        QTest::newRow("03:00 three hours east is the same UTC date")
            << "1" << false << "2026-03-09" << eastOfUtc(QStringLiteral("2026-03-10T03:00:00")) << granted << false << "2026-03-10"
            << notified;
    }

    void dailyCheck()
    {
        QFETCH(QString, switchValue);
        QFETCH(bool, trainedToday);
        QFETCH(QString, last);
        QFETCH(QDateTime, now);
        QFETCH(int, permission);
        QFETCH(bool, showFails);
        QFETCH(QString, lastAfter);
        QFETCH(QStringList, calls);

        Fixture fixture;
        fixture.put(onKey, switchValue);
        fixture.put(lastKey, last);
        fixture.now = now;
        fixture.desktop.permission = Permission(permission);
        fixture.desktop.showFails = showFails;
        // The spy has to be attached before the check starts, because a check that stops early can
        // emit the signal within the call itself.
        QSignalSpy ended(&fixture.service, &ReminderService::dailyCheckEnded);

        fixture.service.checkDaily(trainedToday);
        // Waiting with the event loop running accepts both an immediate and a delayed end. The
        // signal is expected on every row, including those where nothing is shown.
        QTRY_COMPARE(ended.size(), 1);
        QCOMPARE(fixture.stored(lastKey), lastAfter);
        QCOMPARE(fixture.desktop.calls, calls);
        QCOMPARE(fixture.stored(onKey), switchValue);
    }

    void dayIsSpentBeforeAnyWait()
    {
        Fixture fixture;
        fixture.put(onKey, QStringLiteral("1"));
        // The recorder now keeps its answers back until release(), which freezes the first check
        // at the permission query.
        fixture.desktop.hold = true;
        QSignalSpy ended(&fixture.service, &ReminderService::dailyCheckEnded);

        fixture.service.checkDaily(false);
        QCOMPARE(fixture.stored(lastKey), QStringLiteral("2026-03-10"));
        QCOMPARE(ended.size(), 0);
        // A quick sign-out and sign-in while the first check waits for the desktop.
        fixture.service.checkDaily(false);
        // This one end belongs to the second check: it finds the day already spent and finishes at
        // once, while the first is still waiting.
        QCOMPARE(ended.size(), 1);

        // Releasing the permission answer lets the first check go on to show, whose answer can be
        // held in turn, so this repeats until nothing is waiting.
        while (fixture.desktop.held() > 0)
            fixture.desktop.release();
        QCOMPARE(ended.size(), 2);
        // A single query and a single notification for two checks; writing the day after the wait
        // would let the second check notify too.
        QCOMPARE(fixture.desktop.calls, (QStringList{QStringLiteral("granted?"), shown}));
    }

    void askPermission_data()
    {
        QTest::addColumn<int>("permission");
        QTest::addColumn<QString>("requestAnswer");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QStringList>("calls");

        const QStringList asked{QStringLiteral("granted?")};
        const QStringList requested{QStringLiteral("granted?"), QStringLiteral("request")};
        const int notGranted = int(Permission::NotGranted);
        // The request answer is "denied" on purpose: a true result shows that an existing
        // permission is enough and no request is made.
        QTest::newRow("already granted") << int(Permission::Granted) << "denied" << true << asked;
        QTest::newRow("granted on request") << notGranted << "granted" << true << requested;
        QTest::newRow("refused on request") << notGranted << "denied" << false << requested;
        QTest::newRow("left undecided") << notGranted << "default" << false << requested;
        QTest::newRow("only the exact word counts") << notGranted << "Granted" << false << requested;
        QTest::newRow("the request fails") << notGranted << QString() << false << requested;
        // The request would be granted here, yet a failed query already yields false and the
        // request is not reached.
        QTest::newRow("the question fails: no request") << int(Permission::Fails) << "granted" << false << asked;
    }

    void askPermission()
    {
        QFETCH(int, permission);
        QFETCH(QString, requestAnswer);
        QFETCH(bool, answer);
        QFETCH(QStringList, calls);

        Fixture fixture;
        fixture.desktop.permission = Permission(permission);
        // A null text in the row becomes nullopt, the recorder's form of a failed request.
        fixture.desktop.requestAnswer = requestAnswer.isNull() ? std::nullopt : std::optional<QString>(requestAnswer);
        QObject screen;
        // The optional separates "not answered yet" from an answer of false, which the wait below
        // depends on.
        std::optional<bool> answered;
        fixture.service.askPermission(&screen, [&](bool yes) { answered = yes; });
        QTRY_VERIFY(answered.has_value());
        QCOMPARE(*answered, answer);
        QCOMPARE(fixture.desktop.calls, calls);
        // Asking changes neither the switch nor the day.
        QVERIFY(!fixture.store.value(onKey));
        QVERIFY(!fixture.store.value(lastKey));
    }

    void permissionAnswerDiesWithItsAsker()
    {
        Fixture fixture;
        fixture.desktop.hold = true;
        fixture.desktop.permission = Permission::NotGranted;
        // Held by pointer so that the asker can be destroyed while its question is still pending.
        auto screen = std::make_unique<QObject>();
        bool answered = false;
        fixture.service.askPermission(screen.get(), [&](bool) { answered = true; });
        QCOMPARE(fixture.desktop.held(), 1);
        screen.reset();
        fixture.desktop.release();
        // With permission not granted, a living asker would lead to a request. Nothing held after
        // the release, and no "request" among the calls, shows that the chain stopped with the
        // asker.
        QCOMPARE(fixture.desktop.held(), 0);
        QVERIFY(!answered);
        QCOMPARE(fixture.desktop.calls, QStringList{QStringLiteral("granted?")});
    }

    void switchIsStored_data()
    {
        // Just the exact text "1" means on; a trailing newline or "true" reads as off.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("on");
        QTest::newRow("nothing stored") << QString() << false;
        QTest::newRow("1") << "1" << true;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("true") << "true" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("1 with a newline") << "1\n" << false;
    }

    void switchIsStored()
    {
        QFETCH(QString, stored);
        QFETCH(bool, on);
        Fixture fixture;
        fixture.put(onKey, stored);
        QCOMPARE(fixture.service.isOn(), on);

        // Flipping and flipping back writes explicit values rather than restoring the old text: a
        // stored "true" reads as off, becomes "1", then ends as "0".
        fixture.service.setOn(!on);
        QCOMPARE(fixture.stored(onKey), on ? QStringLiteral("0") : QStringLiteral("1"));
        QCOMPARE(fixture.service.isOn(), !on);
        fixture.service.setOn(on);
        QCOMPARE(fixture.stored(onKey), on ? QStringLiteral("1") : QStringLiteral("0"));
        // Switching neither asks the desktop nor touches the day.
        QVERIFY(fixture.desktop.calls.isEmpty());
        QVERIFY(!fixture.store.value(lastKey));
    }

    // Keeping the day means that switching off and on again within one date does not earn a second
    // reminder.
    void switchingOffKeepsTheDay()
    {
        Fixture fixture;
        fixture.put(onKey, QStringLiteral("1"));
        fixture.put(lastKey, QStringLiteral("2026-03-10"));
        fixture.service.setOn(false);
        QCOMPARE(fixture.stored(lastKey), QStringLiteral("2026-03-10"));
    }
};

// Runs on a core application without a display, which still supplies the event loop the waiting
// macros need.
QTEST_GUILESS_MAIN(TestReminderService)
#include "tst_reminderservice.moc"
