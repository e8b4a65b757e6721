// The system's reduced-motion preference: the environment's override, and the desktop portal's
// GNOME setting on a private session bus with a portal the test registers there.
#include "motionpreference.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QTest>

using namespace kovena;

/** The one setting of the desktop portal's Settings interface that the program reads. */
class SettingsPortal : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    explicit SettingsPortal(QDBusConnection connection)
        : m_connection(std::move(connection))
    {
        m_connection.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), this,
                                    QDBusConnection::ExportAllSlots);
        m_connection.registerService(QStringLiteral("org.freedesktop.portal.Desktop"));
    }
    ~SettingsPortal() override
    {
        m_connection.unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
        m_connection.unregisterObject(QStringLiteral("/org/freedesktop/portal/desktop"));
    }

    /** Announces a change of @p group's @p key, as the portal does when the desktop's setting moves. */
    void change(const QString &group, const QString &key, bool value)
    {
        if (group == QLatin1String("org.gnome.desktop.interface") && key == QLatin1String("enable-animations"))
            animations = value;
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/portal/desktop"),
                                                         QStringLiteral("org.freedesktop.portal.Settings"),
                                                         QStringLiteral("SettingChanged"));
        signal << group << key << QVariant::fromValue(QDBusVariant(value));
        m_connection.send(signal);
    }

    bool animations = true;

public Q_SLOTS:
    // The portal's Read answers the value wrapped in one variant more than the signature says.
    QDBusVariant Read(const QString &group, const QString &key)
    {
        const bool known = group == QLatin1String("org.gnome.desktop.interface") && key == QLatin1String("enable-animations");
        return QDBusVariant(QVariant::fromValue(QDBusVariant(known ? QVariant(animations) : QVariant(QString()))));
    }

private:
    QDBusConnection m_connection;
};

class TestMotionPreference : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { qunsetenv(reducedMotionVariable); }
    void cleanup() { qunsetenv(reducedMotionVariable); }

    void override_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("expected"); // -1: no override
        QTest::newRow("1") << QByteArray("1") << 1;
        QTest::newRow("0") << QByteArray("0") << 0;
        QTest::newRow("spaces around") << QByteArray(" 1 ") << 1;
        QTest::newRow("a word") << QByteArray("yes") << -1;
        QTest::newRow("empty") << QByteArray() << -1;
    }
    void override()
    {
        QFETCH(QByteArray, value);
        QFETCH(int, expected);
        qputenv(reducedMotionVariable, value);
        const std::optional<bool> found = reducedMotionOverride();
        QCOMPARE(found.has_value() ? int(*found) : -1, expected);
    }

    void theOverrideDecidesAtOnce_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("reduced");
        QTest::newRow("reduced") << QByteArray("1") << true;
        QTest::newRow("full") << QByteArray("0") << false;
    }
    void theOverrideDecidesAtOnce()
    {
        QFETCH(QByteArray, value);
        QFETCH(bool, reduced);
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "no session bus: run the test under dbus-run-session");
        SettingsPortal portal(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("portal-override")));
        portal.animations = reduced; // the portal says the opposite
        qputenv(reducedMotionVariable, value);
        QObject context;
        QList<bool> applied;
        followReducedMotion(&context, [&](bool r) { applied.append(r); });
        QCOMPARE(applied, QList<bool>{reduced});
    }

    void followsThePortal()
    {
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "no session bus: run the test under dbus-run-session");
        SettingsPortal portal(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("portal")));
        portal.animations = false;
        QList<bool> applied;
        {
            QObject context;
            followReducedMotion(&context, [&](bool reduced) { applied.append(reduced); });
            QTRY_COMPARE(applied, QList<bool>{true});

            // Another setting changing says nothing; the signals arrive in order, so the next
            // change of the one setting shows that the other came and went unheard.
            portal.change(QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("gtk-theme"), true);
            portal.change(QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("enable-animations"), true);
            QTRY_COMPARE(applied, (QList<bool>{true, false}));
            portal.change(QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("enable-animations"), false);
            QTRY_COMPARE(applied, (QList<bool>{true, false, true}));
        }
        // Gone with its context: a later change reaches nobody. A fresh follower that hears the
        // same change proves it was delivered.
        QList<bool> later;
        QObject context;
        followReducedMotion(&context, [&](bool reduced) { later.append(reduced); });
        QTRY_COMPARE(later, QList<bool>{true});
        portal.change(QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("enable-animations"), true);
        QTRY_COMPARE(later, (QList<bool>{true, false}));
        QCOMPARE(applied, (QList<bool>{true, false, true}));
    }
};

QTEST_GUILESS_MAIN(TestMotionPreference)
#include "tst_motionpreference.moc"
