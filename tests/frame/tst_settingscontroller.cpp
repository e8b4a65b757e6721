// The settings screen's rules over the real theme and reminder on a throw-away store, with a
// recording stand-in for the desktop's notifications: which accent is current, the custom
// colour's stored form, the scale's steps and read-out, the switch and the reset.
#include "localstore.h"
#include "recordingnotifications.h"
#include "reminderservice.h"
#include "settingscontroller.h"
#include "themeprovider.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace kovena;

namespace {

// Member order matters here. The store opens on the directory, the theme and reminder services
// hold on to the store, and the controller is given pointers to both services. Destruction runs in
// reverse, so the controller goes first and the directory last.
struct Rig {
    QTemporaryDir dir;
    LocalStore store{dir.path()};
    RecordingNotifications desktop;
    ThemeProvider theme{store};
    ReminderService reminders{store, desktop};
    SettingsController controller;

    Rig()
    {
        controller.setTheme(&theme);
        controller.setReminders(&reminders);
    }
    [[nodiscard]] QString stored(const char *key) const
    {
        return store.value(QString::fromLatin1(key)).value_or(QStringLiteral("<none>"));
    }
};

} // namespace

class TestSettingsController : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // An index of -1 means no ready accent matches. Letter case is ignored, but the number sign
    // and all the digits must agree.
    void readyAccentOf_data()
    {
        QTest::addColumn<QString>("accent");
        QTest::addColumn<int>("index");
        QTest::newRow("orange as stored") << "#FF5C38" << 0;
        QTest::newRow("orange in lower case") << "#ff5c38" << 0;
        QTest::newRow("green from the picker") << "#5fbf7f" << 1;
        QTest::newRow("gold in mixed case") << "#e5B65c" << 4;
        QTest::newRow("one digit off") << "#ff5c39" << -1;
        QTest::newRow("short form of nothing ready") << "#F0A" << -1;
        QTest::newRow("without the number sign") << "FF5C38" << -1;
    }

    void readyAccentOf()
    {
        QFETCH(QString, accent);
        QFETCH(int, index);
        QCOMPARE(SettingsController::readyAccentOf(accent), index);
        Rig rig;
        rig.theme.set({{QStringLiteral("accent"), accent}});
        // If the theme kept the text as given, the controller must report the same index. If the
        // theme holds some other accent afterwards, the expected answer is 0, the default orange.
        QCOMPARE(rig.controller.currentAccent(), rig.theme.current().accent == accent ? index : 0);
    }

    void colourText_data()
    {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("text");
        QTest::newRow("white") << QColor(255, 255, 255) << "#ffffff";
        QTest::newRow("upper-case input") << QColor(QStringLiteral("#5FBF7F")) << "#5fbf7f";
        // A hue of 0.5 is half the colour circle, 180 degrees, which at full saturation and value
        // is cyan: no red, full green and blue.
        QTest::newRow("from hue, saturation, value") << QColor::fromHsvF(0.5f, 1.0f, 1.0f) << "#00ffff";
        // 16, 32 and 48 are 10, 20 and 30 in hexadecimal, and the alpha of 100 leaves no trace in
        // the text.
        QTest::newRow("transparency is not written") << QColor(16, 32, 48, 100) << "#102030";
    }

    void colourText()
    {
        QFETCH(QColor, colour);
        QFETCH(QString, text);
        QCOMPARE(SettingsController::colourText(colour), text);
    }

    // The range is 0.9 to 1.35 in steps of 0.05, and values outside it are pulled to the nearer
    // end. Between 1.0 and 1.05 the turning point is 1.025, so 1.024 goes down and 1.026 goes up.
    void scaleSteps_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("snapped");
        QTest::addColumn<QString>("readout");
        QTest::newRow("below the range") << 0.7 << 0.9 << "90%";
        QTest::newRow("lowest") << 0.9 << 0.9 << "90%";
        QTest::newRow("just under a step") << 1.024 << 1.0 << "100%";
        QTest::newRow("just over half a step") << 1.026 << 1.05 << "105%";
        QTest::newRow("a step with binary noise") << 1.1000000000000001 << 1.1 << "110%";
        QTest::newRow("1.15") << 1.15 << 1.15 << "115%";
        QTest::newRow("highest") << 1.35 << 1.35 << "135%";
        QTest::newRow("above the range") << 1.5 << 1.35 << "135%";
    }

    void scaleSteps()
    {
        QFETCH(double, value);
        QFETCH(double, snapped);
        QFETCH(QString, readout);
        QCOMPARE(SettingsController::snappedScale(value), snapped);
        Rig rig;
        // The spy is attached after the rig has set its theme, so it counts just the signals of
        // the one scale change. The row that snaps to 1.0, the default scale, must announce itself
        // too.
        QSignalSpy changed(&rig.controller, &SettingsController::appearanceChanged);
        rig.controller.setFontScale(value);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(rig.controller.fontScale(), snapped);
        QCOMPARE(rig.controller.scaleReadout(), readout);
        // The base size follows the snapped scale, not the raw input: 1.5 becomes 1.35 and gives
        // 20.25.
        QCOMPARE(rig.theme.baseSize(), 15 * snapped);
    }

    void accentPatches()
    {
        Rig rig;
        // A ready accent brings its ink colour along, and its text is stored in upper case, unlike
        // a picked colour.
        rig.controller.chooseAccent(3);
        QCOMPARE(rig.theme.current().accent, QStringLiteral("#A37BFF"));
        QCOMPARE(rig.theme.current().accentInk, QStringLiteral("#0B0518"));
        QCOMPARE(rig.controller.currentAccent(), 3);

        rig.controller.pickColour(QColor(255, 255, 255));
        QCOMPARE(rig.theme.current().accent, QStringLiteral("#ffffff"));
        QCOMPARE(rig.theme.current().accentInk, QStringLiteral("#0B0518"));
        // White is not among the ready accents, so none is marked as current.
        QCOMPARE(rig.controller.currentAccent(), -1);

        // Picking a colour that equals a ready accent selects that accent, although the stored
        // text is the lower-case form.
        rig.controller.pickColour(QColor(QStringLiteral("#5FBF7F")));
        QCOMPARE(rig.controller.currentAccent(), 1);
        QCOMPARE(rig.theme.current().accentInk, QStringLiteral("#0B0518"));

        // Out of the list: nothing changes.
        rig.controller.chooseAccent(5);
        // A default-constructed QColor is invalid, yet its name() reads "#000000", so it has to be
        // turned away before it is turned into text.
        rig.controller.pickColour(QColor());
        QCOMPARE(rig.theme.current().accent, QStringLiteral("#5fbf7f"));
    }

    void switchWaitsForThePermissionQuestion_data()
    {
        QTest::addColumn<bool>("grant");
        QTest::newRow("granted") << true;
        QTest::newRow("refused") << false;
    }

    void switchWaitsForThePermissionQuestion()
    {
        QFETCH(bool, grant);
        Rig rig;
        // With hold set, the desktop keeps its answers back until release(), which lets the test
        // look at the state while the question is still open.
        rig.desktop.hold = true;
        rig.desktop.permission = RecordingNotifications::Permission::NotGranted;
        rig.desktop.requestAnswer = grant ? QStringLiteral("granted") : QStringLiteral("denied");
        QSignalSpy shown(&rig.controller, &SettingsController::reminderOnChanged);

        rig.controller.toggleReminder();
        rig.controller.toggleReminder(); // still off, so towards on again
        QVERIFY(!rig.controller.isReminderOn());
        QCOMPARE(rig.stored(ReminderService::onKey), QStringLiteral("<none>"));
        // Releases until nothing is held, so the test does not depend on how many questions the
        // two presses raised.
        while (rig.desktop.held() > 0)
            rig.desktop.release();
        // The reminder ends up on in both rows, even when permission is refused. Two presses still
        // give a single change signal.
        QVERIFY(rig.controller.isReminderOn());
        QCOMPARE(shown.size(), 1);
        QCOMPARE(rig.stored(ReminderService::onKey), QStringLiteral("1"));

        // Clearing the record first makes the last check cover the switch-off alone, which must
        // not call the desktop at all.
        rig.desktop.calls.clear();
        rig.controller.toggleReminder();
        QVERIFY(!rig.controller.isReminderOn());
        QCOMPARE(rig.stored(ReminderService::onKey), QStringLiteral("0"));
        QVERIFY(rig.desktop.calls.isEmpty());
    }

    void answerAfterTheScreenIsGoneChangesNothing()
    {
        Rig rig;
        rig.desktop.hold = true;
        // A separate controller on the heap can be destroyed while its question is pending; the
        // service and the desktop outlive it.
        auto controller = std::make_unique<SettingsController>();
        controller->setReminders(&rig.reminders);
        controller->toggleReminder();
        controller.reset();
        rig.desktop.release();
        // Shows that the held answer really was delivered, so the missing key below is not just a
        // sign of an answer still waiting.
        QCOMPARE(rig.desktop.held(), 0);
        QCOMPARE(rig.stored(ReminderService::onKey), QStringLiteral("<none>"));
    }

    void resetLeavesTheReminder()
    {
        Rig rig;
        rig.reminders.setOn(true);
        rig.store.setValue(QString::fromLatin1(ReminderService::lastKey), QStringLiteral("2026-03-10"));
        // This controller is connected after the reminder was switched on, so it has to pick up
        // the existing state.
        SettingsController opened;
        opened.setTheme(&rig.theme);
        opened.setReminders(&rig.reminders);
        QVERIFY(opened.isReminderOn());
        opened.choosePreset(QStringLiteral("dark"));
        opened.setFontScale(1.3);
        opened.resetAppearance();
        // Compares the whole settings value with a default-constructed one, so a field the reset
        // forgets is noticed if it differs from its default.
        QCOMPARE(rig.theme.current(), AppSettings{});
        QCOMPARE(opened.preset(), QStringLiteral("site"));
        QCOMPARE(opened.currentAccent(), 0);
        QCOMPARE(opened.scaleReadout(), QStringLiteral("100%"));
        QVERIFY(opened.isReminderOn());
        QCOMPARE(rig.stored(ReminderService::onKey), QStringLiteral("1"));
        QCOMPARE(rig.stored(ReminderService::lastKey), QStringLiteral("2026-03-10"));
    }

    void themeOptions()
    {
        const QVariantList options = SettingsController::themeOptions();
        // The size is checked before the loop because at() needs a valid index. The three lists
        // are matched by position, so the order of the options is part of the expectation.
        QCOMPARE(options.size(), 3);
        const QStringList ids{QStringLiteral("site"), QStringLiteral("dark"), QStringLiteral("light")};
        const QStringList labels{QStringLiteral("Как на сайте"), QStringLiteral("Тёмная"), QStringLiteral("Светлая")};
        const QList<QColor> swatches{QColor(0, 0, 0), QColor(0x0E, 0x11, 0x13), QColor(0xF2, 0xF5, 0xF3)};
        for (int i = 0; i < 3; ++i) {
            const QVariantMap option = options.at(i).toMap();
            QCOMPARE(option.value(QStringLiteral("id")).toString(), ids.at(i));
            QCOMPARE(option.value(QStringLiteral("label")).toString(), labels.at(i));
            QCOMPARE(option.value(QStringLiteral("swatch")).value<QColor>(), swatches.at(i));
        }
    }
};

// Runs on a QCoreApplication without a window system, which is enough for signals and QColor
// values.
QTEST_GUILESS_MAIN(TestSettingsController)
#include "tst_settingscontroller.moc"
