// The frame's controller against a scripted panel service: the session probe, the derived role,
// tab selection and its side effects, sign-out.
#include "appframe.h"
#include "knownsession.h"
#include "manualtimers.h"
#include "panelclient.h"
#include "scriptedserver.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

using namespace kovena;
using Answer = ScriptedServer::Answer;

namespace {

/** Records each daily check the frame starts. */
struct RecordingReminder : DailyReminder {
    // Kept in the order of the calls, so a test sees both how often the frame checked and what it
    // knew of the day each time.
    QList<bool> checks;
    void checkDaily(bool trainedToday) override { checks.append(trainedToday); }
};

/** A loopback address where nothing listens. */
QString deadAddress()
{
    // Binding to port 0 has the system pick a free port, whose number has to be read before
    // close(), after which the server no longer reports it. A connection to it is then refused at
    // once, without waiting for a timeout.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

/** The real training-day log on the client's store, at an instant the test moves. */
struct Rig {
    // The clock reads "now" at each call, so a test moves time by assigning to that member. The
    // fixed UTC zone makes the change of day the same on every machine.
    explicit Rig(const QString &base)
        : client(base)
        , days(client.store, LocalClock{[this] { return now; }, [] { return QTimeZone::utc(); }})
        , frame(&client.panel, &days, &reminder)
    {
    }
    [[nodiscard]] qsizetype daysLogged() const { return days.readDays().size(); }
    // The answer is queued before the probe starts, so the server has it ready when the request
    // comes. It has to say that the user is authorized, or the wait runs out. Like other checks in
    // a helper, a failed one returns from here and not from the calling test.
    void signIn(ScriptedServer &server, const QByteArray &me = "{\"authorized\":true}")
    {
        server.enqueue({200, me});
        frame.loadSession();
        QTRY_VERIFY(!frame.isLoading() && frame.isSignedIn());
    }
    // The order of the members counts: the log is built on the client's store, and the frame is
    // given pointers to the client's panel, the log and the reminder. The frame comes last, so it
    // is also the first to be destroyed.
    PanelClient client;
    QDateTime now{QDate(2026, 3, 10), QTime(12, 0), QTimeZone::utc()};
    TrainingDayLog days;
    RecordingReminder reminder;
    AppFrame frame;
};

} // namespace

// Each test builds its own server and its own rig, so nothing carries over between them and they
// do not depend on their order.
class TestAppFrame : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every row gives the service's answer on the left and the frame's whole visible state on the
    // right. A failed probe, an error and a plain "no" are to look alike: signed out, a manager's
    // rights and the fallback name.
    void probeDecidesWhatIsShown_data()
    {
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("canAdmin");
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QString>("nameLine");
        QTest::addColumn<QString>("companyLine");

        // The initial is taken from this name too, which is why rows without a name expect "М".
        const QString fallbackName = QStringLiteral("Менеджер");
        QTest::newRow("no connection") << false << 0 << QByteArray() << false << "manager" << false << "М" << fallbackName << "";
        QTest::newRow("server error") << true << 500 << QByteArray("oops") << false << "manager" << false << "М" << fallbackName << "";
        QTest::newRow("not signed in") << true << 200 << QByteArray("{\"authorized\":false}") << false << "manager" << false
                                       << "М" << fallbackName << "";
        QTest::newRow("authorized as text is not authorized")
            << true << 200 << QByteArray("{\"authorized\":\"true\"}") << false << "manager" << false << "М" << fallbackName << "";
        QTest::newRow("bare authorized answer")
            << true << 200 << QByteArray("{\"authorized\":true}") << true << "manager" << false << "М" << fallbackName << "";
        // The initial is made upper case while the name is shown as it was sent: "ольга" gives "О"
        // beside "ольга".
        QTest::newRow("director")
            << true << 200 << QByteArray("{\"authorized\":true,\"role\":\"director\",\"name\":\"ольга\",\"company\":\"Север\"}")
            << true << "director" << true << "О" << "ольга" << "Север";
        // The space in front of the name is skipped for the initial but kept in the name line.
        QTest::newRow("super") << true << 200 << QByteArray("{\"authorized\":true,\"role\":\"super\",\"name\":\" Иван\"}") << true
                               << "super" << true << "И" << " Иван" << "";
        QTest::newRow("manager") << true << 200 << QByteArray("{\"authorized\":true,\"role\":\"manager\"}") << true << "manager"
                                 << false << "М" << fallbackName << "";
        // Roles are compared with their exact spelling. "Director" is passed on as it came, yet
        // gives no administrator rights.
        QTest::newRow("unknown role") << true << 200 << QByteArray("{\"authorized\":true,\"role\":\"Director\"}") << true
                                      << "Director" << false << "М" << fallbackName << "";
        // An empty role counts as none and becomes "manager".
        QTest::newRow("empty role") << true << 200 << QByteArray("{\"authorized\":true,\"role\":\"\"}") << true << "manager"
                                    << false << "М" << fallbackName << "";
        // A name made of spaces is still a name, so the fallback does not step in; with no letter
        // to take, the initial is empty.
        QTest::newRow("name of spaces") << true << 200 << QByteArray("{\"authorized\":true,\"name\":\"   \"}") << true << "manager"
                                        << false << "" << "   " << "";
        QTest::newRow("name starting outside the basic plane")
            << true << 200 << QByteArray("{\"authorized\":true,\"name\":\"\xF0\x9F\x98\x80 Smile\"}") << true << "manager" << false
            << QString::fromUtf8("\xF0\x9F\x98\x80") << QString::fromUtf8("\xF0\x9F\x98\x80 Smile") << "";
    }

    void probeDecidesWhatIsShown()
    {
        QFETCH(bool, reachable);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, signedIn);
        QFETCH(QString, role);
        QFETCH(bool, canAdmin);
        QFETCH(QString, initial);
        QFETCH(QString, nameLine);
        QFETCH(QString, companyLine);

        // The answer is queued even for the unreachable row, where it goes unused because the rig
        // is pointed at an address without a server.
        ScriptedServer server;
        server.enqueue({status, body});
        Rig rig(reachable ? server.base() : deadAddress());
        // Loading holds from construction, before the first probe is even sent, so nobody is taken
        // for signed out while the answer is still open.
        QVERIFY(rig.frame.isLoading());
        rig.frame.loadSession();
        QTRY_VERIFY(!rig.frame.isLoading());
        QCOMPARE(rig.frame.isSignedIn(), signedIn);
        QCOMPARE(rig.frame.role(), role);
        QCOMPARE(rig.frame.canAdmin(), canAdmin);
        QCOMPARE(rig.frame.isEnabled(QStringLiteral("admin")), canAdmin);
        QCOMPARE(rig.frame.initial(), initial);
        QCOMPARE(rig.frame.nameLine(), nameLine);
        QCOMPARE(rig.frame.companyLine(), companyLine);
        // The reminder is checked once on signing in and not at all otherwise.
        QCOMPARE(rig.reminder.checks.size(), signedIn ? 1 : 0);

        // The column's administrator entry follows the role, with the lock's tooltip when closed.
        const QVariantList groups = rig.frame.navigation();
        // The administrator entry is the first item of the third group, an order that
        // navigationTable pins down.
        const QVariantMap admin = groups.at(2).toMap().value(QStringLiteral("items")).toList().at(0).toMap();
        QCOMPARE(admin.value(QStringLiteral("id")).toString(), QStringLiteral("admin"));
        QCOMPARE(admin.value(QStringLiteral("enabled")).toBool(), canAdmin);
        QCOMPARE(admin.value(QStringLiteral("tooltip")).toString(),
                 canAdmin ? QStringLiteral("Панель управления") : QStringLiteral("Доступно только администраторам"));
    }

    void navigationTable()
    {
        // The table needs neither a service nor a log nor a reminder, so the frame has to bear
        // being built without them.
        AppFrame frame(nullptr, nullptr, nullptr);
        QStringList rows;
        for (const QVariant &group : frame.navigation()) {
            const QVariantMap g = group.toMap();
            for (const QVariant &item : g.value(QStringLiteral("items")).toList()) {
                const QVariantMap e = item.toMap();
                // Each entry becomes one line of text, so a mismatch prints readably. The first
                // group has no caption, and its rows therefore begin with the separator.
                rows.append(QStringList{g.value(QStringLiteral("caption")).toString(), e.value(QStringLiteral("id")).toString(),
                                        e.value(QStringLiteral("label")).toString(), e.value(QStringLiteral("icon")).toString(),
                                        e.value(QStringLiteral("adminOnly")).toBool() ? QStringLiteral("yes") : QStringLiteral("no")}
                                .join(QLatin1Char('|')));
            }
        }
        const QStringList expected{
            QStringLiteral("|profile|Мой профиль|User|no"),
            QStringLiteral("|room|Тренировочная комната|Dumbbell|no"),
            QStringLiteral("|progress|Прогресс|TrendingUp|no"),
            QStringLiteral("База знаний|psycho|Психотипы|Users|no"),
            QStringLiteral("База знаний|objections|Шпаргалка|MessageSquareQuote|no"),
            QStringLiteral("База знаний|guide|Гайд по продажам|BookOpen|no"),
            QStringLiteral("Управление|admin|Панель управления|LayoutDashboard|yes"),
            QStringLiteral("Управление|settings|Настройки|Settings|no"),
        };
        QCOMPARE(rows, expected);
        // Ctrl+number counts the entries in the same order, across the groups.
        QStringList numbered;
        // Counting goes on until a number has no entry, so an entry too many is found as well. The
        // separators on both sides make the id match as a whole field and not as part of a label.
        for (int n = 1; !AppFrame::entryAt(n).isEmpty(); ++n)
            numbered.append(QStringLiteral("|") + AppFrame::entryAt(n) + QStringLiteral("|"));
        // Has to come before the loop, which uses the same index for both lists.
        QCOMPARE(numbered.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i)
            QVERIFY2(expected.at(i).contains(numbered.at(i)), qPrintable(numbered.at(i)));
    }

    void entriesByNumber_data()
    {
        QTest::addColumn<QByteArray>("me");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("tab");
        const QByteArray manager = "{\"authorized\":true}";
        const QByteArray director = "{\"authorized\":true,\"role\":\"director\"}";
        // The frame starts on the profile; a number that selects nothing leaves it there.
        QTest::newRow("1 profile") << manager << 1 << "profile";
        QTest::newRow("2 room") << manager << 2 << "room";
        QTest::newRow("3 progress") << manager << 3 << "progress";
        QTest::newRow("4 psychotypes") << manager << 4 << "psycho";
        QTest::newRow("5 objections") << manager << 5 << "objections";
        QTest::newRow("6 guide") << manager << 6 << "guide";
        // The number belongs to the entry whether or not it is open: for a manager 7 selects
        // nothing, and 8 is still the settings.
        QTest::newRow("7 admin, locked for a manager") << manager << 7 << "profile";
        QTest::newRow("7 admin, open to a director") << director << 7 << "admin";
        QTest::newRow("8 settings") << manager << 8 << "settings";
        QTest::newRow("0 nothing") << manager << 0 << "profile";
        QTest::newRow("9 nothing") << manager << 9 << "profile";
        QTest::newRow("-1 nothing") << manager << -1 << "profile";
    }

    void entriesByNumber()
    {
        QFETCH(QByteArray, me);
        QFETCH(int, number);
        QFETCH(QString, tab);
        ScriptedServer server;
        Rig rig(server.base());
        rig.signIn(server, me);
        // The starting tab is checked first, because the rows that expect "profile" mean that
        // nothing was changed.
        QCOMPARE(rig.frame.tab(), QStringLiteral("profile"));
        rig.frame.selectEntry(number);
        QCOMPARE(rig.frame.tab(), tab);
    }

    void openingTheRoomRecordsTheDay()
    {
        ScriptedServer server;
        Rig rig(server.base());
        rig.signIn(server);
        // Created after signing in, so that it counts the selections of this test alone.
        QSignalSpy tabChanged(&rig.frame, &AppFrame::tabChanged);

        rig.frame.selectTab(QStringLiteral("room"));
        QCOMPARE(rig.daysLogged(), 1);
        QVERIFY(rig.days.trainedToday());
        // Re-selecting the room is no new visit: even on a new day nothing is recorded.
        rig.now = rig.now.addDays(1);
        rig.frame.selectTab(QStringLiteral("room"));
        QCOMPARE(rig.daysLogged(), 1);
        QCOMPARE(tabChanged.size(), 1);

        // Leaving the room and coming back is a new visit, and the clock has moved on by a day, so
        // a second day is logged. Three changes of tab by now: room, progress, room.
        rig.frame.selectTab(QStringLiteral("progress"));
        rig.frame.selectTab(QStringLiteral("room"));
        QCOMPARE(rig.daysLogged(), 2);
        QCOMPARE(tabChanged.size(), 3);

        // A manager's administrator entry and unknown ids change nothing.
        rig.frame.selectTab(QStringLiteral("admin"));
        // Neither call may leave a trace: the tab stays, and the count of changes is still three.
        rig.frame.selectTab(QStringLiteral("nowhere"));
        QCOMPARE(rig.frame.tab(), QStringLiteral("room"));
        QCOMPARE(tabChanged.size(), 3);
    }

    void screenInputs()
    {
        ScriptedServer server;
        Rig rig(server.base());
        rig.signIn(server, "{\"authorized\":true,\"used\":3,\"limit\":10,\"role\":\"director\"}");
        // Every screen is offered the same typed inputs and takes those it declares.
        const QVariantMap inputs = rig.frame.screenInputs();
        // The keys come out of the map in alphabetical order, whatever the order in which the
        // frame puts them in.
        QCOMPARE(inputs.keys(), (QStringList{"navigator", "place", "role", "session"}));
        QCOMPARE(inputs.value(QStringLiteral("place")).toMap(), QVariantMap());
        const SessionInfo session = inputs.value(QStringLiteral("session")).value<SessionInfo>();
        QVERIFY(session.authorized);
        // The figures are optional, so a service that sends none can be told from one that sends
        // zero.
        QCOMPARE(session.used, std::optional<double>(3));
        QCOMPARE(session.limit, std::optional<double>(10));
        QCOMPARE(inputs.value(QStringLiteral("role")).toString(), QStringLiteral("director"));
        auto *navigator = inputs.value(QStringLiteral("navigator")).value<Navigator *>();
        QCOMPARE(navigator, rig.frame.navigator());

        // A screen's request goes through the frame's own rules.
        navigator->open(QStringLiteral("guide"));
        QCOMPARE(rig.frame.tab(), QStringLiteral("guide"));
        navigator->open(QStringLiteral("nowhere"));
        QCOMPARE(rig.frame.tab(), QStringLiteral("guide"));

        // A place goes to the screen opened at it, which is a new visit even when it is on view.
        const auto serial = [&] { return rig.frame.visit().value(QStringLiteral("serial")).toInt(); };
        const auto place = [&] { return rig.frame.screenInputs().value(QStringLiteral("place")).toMap(); };
        QSignalSpy visits(&rig.frame, &AppFrame::visitChanged);
        // The starting value is read instead of assumed, since the opening of the guide above may
        // have moved it already. From here on only the differences count.
        const int first = serial();
        navigator->openAt(QStringLiteral("guide"), {{QStringLiteral("page"), 4}});
        QCOMPARE(rig.frame.tab(), QStringLiteral("guide"));
        QCOMPARE(place(), (QVariantMap{{QStringLiteral("page"), 4}}));
        // The tab was the guide before and stays so, yet the serial goes up by one. That is how a
        // new visit to the same screen is told from no visit.
        QCOMPARE(serial(), first + 1);
        navigator->openAt(QStringLiteral("guide"), {{QStringLiteral("page"), 6}});
        QCOMPARE(place(), (QVariantMap{{QStringLiteral("page"), 6}}));
        QCOMPARE(serial(), first + 2);
        QCOMPARE(rig.frame.visit().value(QStringLiteral("tab")).toString(), QStringLiteral("guide"));
        // The screen on view asked for again without a place stays as it is.
        navigator->open(QStringLiteral("guide"));
        QCOMPARE(serial(), first + 2);
        QCOMPARE(visits.size(), 2);
        // An unknown screen is refused together with its place: the serial stays at two above the
        // start.
        navigator->openAt(QStringLiteral("nowhere"), {{QStringLiteral("page"), 1}});
        QCOMPARE(serial(), first + 2);
        // An ordinary change of screen is a visit as well and makes it three. The place of the
        // earlier visit is dropped, so the new screen does not open at a page meant for the guide.
        navigator->open(QStringLiteral("psycho"));
        QCOMPARE(rig.frame.tab(), QStringLiteral("psycho"));
        QCOMPARE(place(), QVariantMap());
        QCOMPARE(serial(), first + 3);
        navigator->open(QStringLiteral("room"));
        QCOMPARE(rig.frame.tab(), QStringLiteral("room"));
        // Opening the room through the navigator logs the day just as choosing its tab does.
        QCOMPARE(rig.daysLogged(), 1);
    }

    // Three different outcomes lead to the same end: the user who asked to leave is signed out
    // even if the service fails or does not answer.
    void signOut_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::newRow("service agrees") << Answer{200, "{\"ok\":true}", {}, 200};
        QTest::newRow("service fails") << Answer{500, "{\"error\":\"нет\"}", {}, 200};
        QTest::newRow("no answer") << Answer{0, {}, {}, 200, true};
    }

    void signOut()
    {
        QFETCH(Answer, answer);
        ScriptedServer server;
        Rig rig(server.base());
        rig.signIn(server);
        rig.frame.selectTab(QStringLiteral("progress"));
        // More copies than the one request needs, so that a resend after a dropped connection gets
        // the same answer.
        for (int i = 0; i < 3; ++i)
            server.enqueue(answer);

        // Both presses come before the event loop runs, so the second finds the first still on its
        // way.
        rig.frame.handleLogout();
        rig.frame.handleLogout();
        // Unchanged until the service has answered.
        QVERIFY(rig.frame.isSignedIn());
        QCOMPARE(rig.frame.tab(), QStringLiteral("progress"));
        QTRY_VERIFY(!rig.frame.isSignedIn());
        // Signing out also leads back to the profile, so the next user does not start on the
        // screen of the last one.
        QCOMPARE(rig.frame.tab(), QStringLiteral("profile"));
        // The second press while the first was on its way sent nothing (Qt itself may resend
        // once over a connection that dropped without an answer).
        if (!answer.hangUp)
            QCOMPARE(server.requests.size(), 2);
        // Request 0 is the probe made by signIn; the sign-out follows it.
        QCOMPARE(server.requests.at(1).target, QByteArray("/api/room/logout"));
    }

    void reminderOnEveryBecomingSignedIn()
    {
        ScriptedServer server;
        Rig rig(server.base());
        // Logged before the sign-in, so the first check is told that today's training is done.
        rig.days.recordToday();
        rig.signIn(server);
        QCOMPARE(rig.reminder.checks, QList<bool>{true});

        // A probe that finds the user still signed in is no new sign-in.
        rig.signIn(server);
        QCOMPARE(rig.reminder.checks.size(), 1);

        server.enqueue({200, "{\"ok\":true}"});
        rig.frame.handleLogout();
        QTRY_VERIFY(!rig.frame.isSignedIn());
        // The day moves on while the user is signed out. The log now has yesterday only, so the
        // check at the second sign-in is told false.
        rig.now = rig.now.addDays(1);
        rig.signIn(server);
        QCOMPARE(rig.reminder.checks, (QList<bool>{true, false}));
    }

    void failedProbeAfterSignInStaysSignedOut()
    {
        ScriptedServer server;
        Rig rig(server.base());
        // A first probe that reaches the service ends the loading state. The spies below are
        // created after it and see the second probe alone.
        server.enqueue({200, "{\"authorized\":false}"});
        rig.frame.loadSession();
        QTRY_VERIFY(!rig.frame.isLoading());
        QSignalSpy loading(&rig.frame, &AppFrame::loadingChanged);
        QSignalSpy session(&rig.frame, &AppFrame::sessionChanged);
        QSignalSpy failed(&rig.frame, &AppFrame::probeFailed);

        for (int i = 0; i < 3; ++i)
            server.enqueue({0, {}, {}, 0, true});
        rig.frame.loadSession();
        // The probe has ended once the frame has stored its outcome.
        QTRY_COMPARE(session.size(), 1);
        QVERIFY(!rig.frame.isSignedIn());
        QVERIFY(!rig.frame.isLoading());
        // A later probe runs in the background: the frame does not fall back to its loading state.
        QCOMPARE(loading.size(), 0);
        QVERIFY(rig.reminder.checks.isEmpty());
        // The welcome screen that waits on it is told what went wrong, in the request routine's words.
        QCOMPARE(failed.size(), 1);
        // Cyrillic letters show that the message is meant for the user and is not Qt's own English
        // error text. The check for emptiness comes first because at(0) needs a character.
        const QString message = failed.at(0).at(0).toString();
        QVERIFY2(!message.isEmpty() && message.at(0).script() == QChar::Script_Cyrillic, qPrintable(message));
    }

    // Only a token and a recorded session together keep the user in, and only when the service
    // failed to answer properly. A 401 is an answer: the service refused the token, so the user is
    // signed out.
    void unreachableServiceKeepsTheKnownSession_data()
    {
        QTest::addColumn<bool>("token");
        QTest::addColumn<bool>("known");
        QTest::addColumn<Answer>("failure");
        QTest::addColumn<bool>("offline");
        const Answer hangUp{0, {}, {}, 0, true};
        QTest::newRow("no connection: the last session known") << true << true << hangUp << true;
        QTest::newRow("an error page: likewise") << true << true << Answer(502, "<html>bad gateway</html>") << true;
        QTest::newRow("nothing known: signed out") << true << false << hangUp << false;
        QTest::newRow("no token: signed out") << false << true << hangUp << false;
        QTest::newRow("the token refused: signed out")
            << true << true << Answer(401, "{\"error\":\"Войдите снова\"}") << false;
    }

    // A start while the service cannot be reached: the frame as the last probe that reached it
    // left it, marked offline, probing again later until the service answers.
    void unreachableServiceKeepsTheKnownSession()
    {
        QFETCH(bool, token);
        QFETCH(bool, known);
        QFETCH(Answer, failure);
        QFETCH(bool, offline);
        ScriptedServer server;
        Rig rig(server.base());
        if (token) {
            // Gives the client a token through its normal sign-in call. The rows without one skip
            // this, although they do have a recorded session.
            server.enqueue({200, "{\"token\":\"t-1\"}"});
            QVERIFY(await(rig.client.panel.verify(QStringLiteral("ticket"), QStringLiteral("123456"))).ok);
        }
        if (known) {
            // The frame records a session that the service confirmed; the line below makes sure
            // the record is really there before the test builds on it.
            rig.signIn(server, "{\"authorized\":true,\"name\":\"Ольга\",\"company\":\"Север\",\"used\":3,\"limit\":20}");
            QVERIFY(KnownSession(rig.client.store).load());
        }
        if (known && !token) {
            // Signed out elsewhere than in the frame: the record stays, the token goes.
            server.enqueue({200, "{}"});
            QVERIFY(await(rig.client.panel.logout()).ended);
        }

        // The program starts again.
        ManualTimers timers;
        // A second frame on the same client and store stands for the restarted program: it begins
        // with no state of its own and finds only what the first one left there.
        AppFrame frame(&rig.client.panel, &rig.days, &rig.reminder);
        // Set before the probe, so that the later attempts are timed by the test and not by the
        // clock.
        frame.setTimers(&timers);
        QSignalSpy failed(&frame, &AppFrame::probeFailed);
        // A dropped connection may be tried again by Qt itself, so several hang-ups are queued; an
        // answer with a status is used once.
        for (int i = 0; i < (failure.hangUp ? 4 : 1); ++i)
            server.enqueue(failure);
        frame.loadSession();
        QTRY_VERIFY(!frame.isLoading());
        QCOMPARE(frame.isSignedIn(), offline);
        QCOMPARE(frame.isOffline(), offline);
        // Offline is not reported as a failure, since the user can go on working. Only a probe
        // that leaves the user signed out reports one.
        QCOMPARE(failed.size(), offline ? 0 : 1);
        if (!offline) {
            // The record outlives a failure to connect, even with no token to go with it, but a
            // refusal by the service removes it.
            QCOMPARE(KnownSession(rig.client.store).load().has_value(), known && failure.status != 401);
            QCOMPARE(timers.pending(), 0);
            return;
        }
        QCOMPARE(frame.nameLine(), QStringLiteral("Ольга"));
        QCOMPARE(frame.companyLine(), QStringLiteral("Север"));
        // The figure comes from the record, as the service has not been reached by this frame.
        QCOMPARE(frame.session().usedValue(), QVariant(3.0));
        QVERIFY(!rig.client.panel.token().isEmpty());

        // Probed again after 2 s, then after twice as long each time.
        QSignalSpy offlineChanged(&frame, &AppFrame::offlineChanged);
        // The frame looks the same before and after another failed probe, so the end of the
        // request is observed on the network itself.
        QSignalSpy finished(&rig.client.network, &QNetworkAccessManager::finished);
        for (int i = 0; i < (failure.hangUp ? 4 : 1); ++i)
            server.enqueue(failure);
        timers.advance(2000);
        QTRY_VERIFY(finished.size() >= 1);
        QTRY_COMPARE(timers.pending(), 1);
        // The second wait is 2 x 2000 = 4000 ms. At 3999 the timer is still pending, and the
        // advance by 1 further down is what sets it off.
        timers.advance(3999);
        QCOMPARE(timers.pending(), 1);
        QVERIFY(frame.isOffline());

        // The service is back: its answer wins and is the one known from now on. (Hang-ups
        // queued for resends Qt did not make go first.)
        server.dropQueued();
        server.enqueue({200, "{\"authorized\":true,\"name\":\"Ольга\",\"company\":\"Север\",\"used\":4,\"limit\":20}"});
        timers.advance(1);
        QTRY_VERIFY(!frame.isOffline());
        // One change in all, from offline to online: the failed attempt in between did not signal
        // anything.
        QCOMPARE(offlineChanged.size(), 1);
        QCOMPARE(frame.session().usedValue(), QVariant(4.0));
        QCOMPARE(KnownSession(rig.client.store).load()->used, std::optional<double>(4.0));
        QCOMPARE(timers.pending(), 0);

        // Signing out forgets who it was.
        server.enqueue({200, "{}"});
        // Signing out in the frame removes the record, unlike the sign-out through the client
        // further up. The next start without a connection then has nobody to show.
        frame.handleLogout();
        QTRY_VERIFY(!frame.isSignedIn());
        QVERIFY(!KnownSession(rig.client.store).load());
    }

    // The figures move with every training: a conversation's end has the frame ask again at
    // once; choosing the profile or progress asks again unless a probe is a few seconds old.
    void figuresFollowTheService()
    {
        ScriptedServer server;
        Rig rig(server.base());
        rig.signIn(server, "{\"authorized\":true,\"used\":3,\"limit\":20}");
        server.enqueue({200, "{\"authorized\":true,\"used\":4,\"limit\":20}"});
        rig.frame.navigator()->outdateSession();
        QTRY_COMPARE(rig.frame.session().usedValue(), QVariant(4.0));
        // One request for signing in and one for the outdated session.
        QCOMPARE(server.requests.size(), 2);
        // The last probe is fresh: choosing the screens of figures asks nothing.
        rig.frame.selectTab(QStringLiteral("room"));
        rig.frame.selectTab(QStringLiteral("progress"));
        rig.frame.selectTab(QStringLiteral("profile"));
        server.enqueue({200, "{\"authorized\":true,\"used\":5,\"limit\":20}"});
        rig.frame.navigator()->outdateSession();
        QTRY_COMPARE(rig.frame.session().usedValue(), QVariant(5.0));
        // Had the three choices above sent probes of their own, they would be counted here; only
        // the second outdating added one.
        QCOMPARE(server.requests.size(), 3);
        // Past the freshness, each choice of them asks again; the room's does not.
        rig.frame.setFreshProbeTime(std::chrono::milliseconds(0));
        // Each step is a real change of tab, as the frame stands on the profile when the loop
        // begins. An answer is queued for all three, but only progress and profile ask: 3 + 2 = 5
        // requests.
        for (const char *tab : {"room", "progress", "profile"}) {
            server.enqueue({200, "{\"authorized\":true,\"used\":6,\"limit\":20}"});
            rig.frame.selectTab(QString::fromLatin1(tab));
        }
        QTRY_COMPARE(server.requests.size(), 5);
        QTRY_COMPARE(rig.frame.session().usedValue(), QVariant(6.0));
        for (const auto &request : std::as_const(server.requests))
            QCOMPARE(request.target, QByteArray("/api/room/me"));
    }

    void onlyTheNewestProbeCounts()
    {
        ScriptedServer server;
        Rig rig(server.base());
        // The older probe gets the answer that would sign the user in, and the newer one the
        // answer that does not. Whichever arrives last, only the newer one may count.
        server.enqueue({200, "{\"authorized\":true}", {}, 300});
        server.enqueue({200, "{\"authorized\":false}"});
        QSignalSpy session(&rig.frame, &AppFrame::sessionChanged);
        QSignalSpy finished(&rig.client.network, &QNetworkAccessManager::finished);
        rig.frame.loadSession();
        // Started while the first is still under way, which makes the first one outdated.
        rig.frame.loadSession();
        // Both answers have been handled once the network reports both requests finished.
        QTRY_COMPARE(finished.size(), 2);
        QVERIFY(!rig.frame.isSignedIn());
        // One change of session for two answers: the outdated one was dropped without being
        // stored.
        QCOMPARE(session.size(), 1);
        // The dropped answer did say that the user is authorized, but it must not set off a
        // reminder either.
        QVERIFY(rig.reminder.checks.isEmpty());
    }
};

// The frame's controller needs an event loop for its requests but no window, so the tests run
// without a display.
QTEST_GUILESS_MAIN(TestAppFrame)
#include "tst_appframe.moc"
