// The daily reminder on a real desktop bus: the program's D-Bus notification facility talks to a
// small notification server that the test registers on its private session bus (the test runs
// under dbus-run-session), and the frame starts the check at each sign-in against a scripted
// panel service.
#include "appframe.h"
#include "dbusnotifications.h"
#include "desktopnotifications.h"
#include "panelclient.h"
#include "reminderservice.h"
#include "scriptedserver.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QSignalSpy>
#include <QTest>

using namespace kovena;

/** What a desktop's notification service offers, keeping every notification it is asked to show. */
class NotificationServer : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    // Notify() fills this by position, so the order of the fields must match the order in its
    // append() call.
    struct Shown {
        QString appName;
        QString appIcon;
        QString summary;
        QString body;
        QVariantMap hints;
    };

    // Puts the object on the bus but does not claim the service name; open() does that. The object
    // is therefore already in place when callers can first find the name. Only slots are exported,
    // so open() and close() can't be called over the bus.
    explicit NotificationServer(QDBusConnection connection)
        : m_connection(std::move(connection))
    {
        m_connection.registerObject(QString::fromLatin1(DBusNotifications::path), this, QDBusConnection::ExportAllSlots);
    }
    ~NotificationServer() override { m_connection.unregisterObject(QString::fromLatin1(DBusNotifications::path)); }

    bool open() { return m_connection.registerService(QString::fromLatin1(DBusNotifications::service)); }
    bool close() { return m_connection.unregisterService(QString::fromLatin1(DBusNotifications::service)); }

    // Grows as Notify() calls arrive through the event loop, so a test must let the loop run
    // before reading it.
    QList<Shown> shown;

public Q_SLOTS:
    // QtDBus derives the call's signature from these parameter types. The unnamed ones are unused
    // but have to stay, or calls made with the standard signature would no longer match this slot.
    uint Notify(const QString &appName, uint, const QString &appIcon, const QString &summary, const QString &body,
                const QStringList &, const QVariantMap &hints, int)
    {
        shown.append({appName, appIcon, summary, body, hints});
        // The id is the count after appending, so the first notification gets 1 and 0 is not
        // handed out.
        return uint(shown.size());
    }
    QStringList GetCapabilities() { return {QStringLiteral("body")}; }
    // QtDBus sends non-const reference parameters back as further output values after the return
    // value, so the caller receives four texts: name, vendor, version and specification version.
    QString GetServerInformation(QString &vendor, QString &version, QString &specVersion)
    {
        vendor = QStringLiteral("kovena tests");
        version = QStringLiteral("1");
        specVersion = QStringLiteral("1.2");
        return QStringLiteral("test notification server");
    }
    void CloseNotification(uint) {}

private:
    QDBusConnection m_connection;
};

// One server object serves all the tests, and whether it holds the service name decides if the
// program finds a notification service. Each test sets that state itself and waits for the bus to
// report it.
class TestReminderIntegration : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // When this fails, QTest runs none of the test functions, so they do not go on to use a
        // server that was not created.
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "no session bus: run the test under dbus-run-session");
        // The server has a connection of its own, as a desktop's service would.
        m_server = std::make_unique<NotificationServer>(
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("notification-server")));
    }

    // Runs before each test function and each data row, so the counts of shown notifications start
    // from 0.
    void init() { m_server->shown.clear(); }

    void facilityOnTheBus_data()
    {
        QTest::addColumn<bool>("serviceUp");
        QTest::addColumn<QString>("requestAnswer");
        QTest::newRow("a notification service answers") << true << "granted";
        QTest::newRow("no notification service") << false << "denied";
    }

    void facilityOnTheBus()
    {
        QFETCH(bool, serviceUp);
        QFETCH(QString, requestAnswer);
        // The result of close() is left unchecked, because the name was not claimed before if the
        // second row is run on its own.
        if (serviceUp)
            QVERIFY(m_server->open());
        else
            m_server->close();
        // Waits until the bus itself reports the wanted state before the facility is created, so
        // that it does not meet a half-finished change.
        QTRY_COMPARE(registered(), serviceUp);

        const auto facility = desktopNotifications();
        QObject asker;
        // The outer optional tells whether the callback has run, the inner one is its answer,
        // which may itself be empty. A single optional could not tell "no answer yet" from
        // "answered with nothing".
        std::optional<std::optional<bool>> granted;
        facility->permissionGranted(&asker, [&](std::optional<bool> answer) { granted = answer; });
        QTRY_VERIFY(granted.has_value());
        QCOMPARE(*granted, std::optional<bool>(serviceUp));

        std::optional<std::optional<QString>> requested;
        facility->requestPermission(&asker, [&](std::optional<QString> answer) { requested = answer; });
        QTRY_VERIFY(requested.has_value());
        QCOMPARE(*requested, std::optional<QString>(requestAnswer));

        std::optional<bool> taken;
        // With no service on the bus the callback must still come, with false. A caller waiting
        // for it would otherwise hang.
        facility->show(QStringLiteral("Заголовок"), QStringLiteral("Текст"), &asker, [&](bool ok) { taken = ok; });
        QTRY_VERIFY(taken.has_value());
        QCOMPARE(*taken, serviceUp);
        QCOMPARE(m_server->shown.size(), serviceUp ? 1 : 0);
        if (serviceUp) {
            const NotificationServer::Shown &shown = m_server->shown.first();
            QCOMPARE(shown.appName, QStringLiteral("Kovena"));
            QCOMPARE(shown.appIcon, QStringLiteral("ru.kovena.desktop"));
            QCOMPARE(shown.hints.value(QStringLiteral("desktop-entry")).toString(), QStringLiteral("ru.kovena.desktop"));
            QCOMPARE(shown.summary, QStringLiteral("Заголовок"));
            QCOMPARE(shown.body, QStringLiteral("Текст"));
        }
    }

    void oneReminderOnTheFirstSignInOfTheDay()
    {
        QVERIFY(m_server->open());
        QTRY_VERIFY(registered());
        ScriptedServer panel;
        PanelClient client(panel.base());
        // The day log, both reminder services and the client share one store. That is how the
        // service created later can know that today's reminder was already shown.
        TrainingDayLog days(client.store);
        const auto facility = desktopNotifications();
        ReminderService reminders(client.store, *facility);
        reminders.setOn(true);
        AppFrame frame(&client.panel, &days, &reminders);
        // Attached before the first sign-in, so the end of the first check can't be missed. It
        // counts over the whole test, hence 1 and later 2.
        QSignalSpy ended(&reminders, &ReminderService::dailyCheckEnded);

        // The scripted answer is queued before the request that will take it, here and at each
        // later step.
        panel.enqueue({200, "{\"authorized\":true}"});
        frame.loadSession();
        QTRY_COMPARE(ended.size(), 1);
        QVERIFY(frame.isSignedIn());
        QCOMPARE(m_server->shown.size(), 1);
        QCOMPARE(m_server->shown.first().appName, QStringLiteral("Kovena"));
        QCOMPARE(m_server->shown.first().summary, QStringLiteral("Kovena · тренировка"));
        QCOMPARE(m_server->shown.first().body,
                 QStringLiteral("Сегодня вы ещё не заходили в комнату. 10 минут практики — и вечерний звонок пройдёт увереннее."));

        // Signing out from the column and in again on the same day.
        panel.enqueue({200, "{\"ok\":true}"});
        frame.handleLogout();
        QTRY_VERIFY(!frame.isSignedIn());
        panel.enqueue({200, "{\"authorized\":true}"});
        frame.loadSession();
        // Waiting for the check to end is what gives the final count its meaning: that no second
        // notification came can only be judged once the check is over.
        QTRY_COMPARE(ended.size(), 2);
        QVERIFY(frame.isSignedIn());

        // And a restart on the same day.
        ReminderService restarted(client.store, *facility);
        // A new service object needs a spy of its own; the first one watches only the service used
        // by the frame.
        QSignalSpy restartedEnded(&restarted, &ReminderService::dailyCheckEnded);
        restarted.checkDaily(false);
        QTRY_COMPARE(restartedEnded.size(), 1);
        // Still the single notification from the first sign-in. This one comparison covers both
        // the second sign-in and the restart.
        QCOMPARE(m_server->shown.size(), 1);
    }

private:
    // Asks over the default session connection, not the server's own, so the answer is what
    // another program on the bus would see.
    static bool registered()
    {
        return QDBusConnection::sessionBus().interface()->isServiceRegistered(QString::fromLatin1(DBusNotifications::service));
    }

    std::unique_ptr<NotificationServer> m_server;
};

// A core application is enough, as the test needs only an event loop and the bus, so it runs
// without a display.
QTEST_GUILESS_MAIN(TestReminderIntegration)
#include "tst_reminderintegration.moc"
