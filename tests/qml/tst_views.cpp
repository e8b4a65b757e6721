// The one Qt Quick Test runner of every view test (tests/<subsystem>/qml/tst_*.qml, one ctest
// each): the real theme and image providers over a throw-away store, a recording clipboard and
// timers the tests move on, a real training-day log reading a clock the tests set, and the real
// reminder over a recording stand-in for the desktop's notifications.
#include "localstore.h"
#include "manualtimers.h"
#include "progresstexts.h"
#include "recordingnotifications.h"
#include "reminderservice.h"
#include "singletoninstance.h"
#include "trainingdaylog.h"
#include "viewenvironment.h"

#include <QKeyEvent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQuickTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(Kovena_UiPlugin)
Q_IMPORT_QML_PLUGIN(Kovena_PanelPlugin)
Q_IMPORT_QML_PLUGIN(Kovena_ProgressPlugin)
Q_IMPORT_QML_PLUGIN(Kovena_KnowledgePlugin)
Q_IMPORT_QML_PLUGIN(Kovena_RoomPlugin)
Q_IMPORT_QML_PLUGIN(Kovena_FramePlugin)

/** What the views' tests reach: the clock of the copy marks and the clipboard's record. */
class TestServices : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList copied READ copied NOTIFY copiedChanged)
    Q_PROPERTY(bool refuse READ refuse WRITE setRefuse NOTIFY refuseChanged)

public:
    [[nodiscard]] QStringList copied() const { return clipboard.written; }
    [[nodiscard]] bool refuse() const { return clipboard.refuse; }
    void setRefuse(bool refuse)
    {
        clipboard.refuse = refuse;
        Q_EMIT refuseChanged();
    }

    /** Types @p text into the window of @p item as key presses, one character at a time. */
    Q_INVOKABLE void type(QQuickItem *item, const QString &text)
    {
        QQuickWindow *window = item ? item->window() : nullptr;
        if (!window)
            return;
        // Qt Quick Test's keyClick takes Latin characters only.
        for (const QChar c : text) {
            const int key = c.toUpper().unicode();
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(window, &press);
            QCoreApplication::sendEvent(window, &release);
        }
    }

    /** Moves the clock on by @p ms, running the timers due on the way. */
    Q_INVOKABLE void advance(int ms) { timers.advance(ms); }
    /** Forgets what was copied and lets every pending timer run out. */
    Q_INVOKABLE void reset()
    {
        clipboard.written.clear();
        clipboard.refuse = false;
        timers.advance(60 * 60 * 1000);
        Q_EMIT copiedChanged();
        Q_EMIT refuseChanged();
    }

    ManualTimers timers;
    RecordingClipboard clipboard;

Q_SIGNALS:
    void copiedChanged();
    void refuseChanged();
};

/** What the progress views may set: the stored days and the instant the log reads, at UTC+3. */
class Fixture : public QObject
{
    Q_OBJECT

public:
    explicit Fixture(kovena::LocalStore &store)
        : m_store(store)
    {
    }

    Q_INVOKABLE void storeDays(const QString &text)
    {
        m_store.setValue(QString::fromLatin1(kovena::progressTexts::daysKey), text);
    }
    Q_INVOKABLE void clearDays() { m_store.remove(QString::fromLatin1(kovena::progressTexts::daysKey)); }
    /** A local reading at UTC+3, "2026-03-10T12:00:00". */
    Q_INVOKABLE void setNow(const QString &wall)
    {
        const QDateTime reading = QDateTime::fromString(wall, Qt::ISODate);
        now = QDateTime(reading.date(), reading.time(), QTimeZone(3 * 3600));
    }

    QDateTime now{QDate(2026, 3, 10), QTime(12, 0), QTimeZone(3 * 3600)};

private:
    kovena::LocalStore &m_store;
};

/** What the settings view may set and read: the desktop's answers, its record, the stored texts. */
class SettingsFixture : public QObject
{
    Q_OBJECT

public:
    explicit SettingsFixture(kovena::LocalStore &store)
        : m_store(store)
    {
    }

    /** Permission not given, and refused when asked. */
    Q_INVOKABLE void refuse()
    {
        desktop.permission = RecordingNotifications::Permission::NotGranted;
        desktop.requestAnswer = QStringLiteral("denied");
    }
    /** Answers wait for release(). */
    Q_INVOKABLE void hold() { desktop.hold = true; }
    Q_INVOKABLE int held() const { return desktop.held(); }
    /** Delivers every held answer and those they lead to. */
    Q_INVOKABLE void release()
    {
        while (desktop.held() > 0)
            desktop.release();
    }
    Q_INVOKABLE QStringList calls() const { return desktop.calls; }
    Q_INVOKABLE QString stored(const QString &key) const { return m_store.value(key).value_or(QStringLiteral("<none>")); }
    Q_INVOKABLE void store(const QString &key, const QString &text) { m_store.setValue(key, text); }
    /** A desktop that grants, nothing recorded, the reminder's keys gone. */
    Q_INVOKABLE void reset()
    {
        desktop.permission = RecordingNotifications::Permission::Granted;
        desktop.requestAnswer = QStringLiteral("granted");
        desktop.hold = false;
        release();
        desktop.calls.clear();
        m_store.remove(QString::fromLatin1(kovena::ReminderService::onKey));
        m_store.remove(QString::fromLatin1(kovena::ReminderService::lastKey));
    }

    RecordingNotifications desktop;

private:
    kovena::LocalStore &m_store;
};

class Setup : public QObject {
    Q_OBJECT

public Q_SLOTS:
    void applicationAvailable() { ViewEnvironment::prepareApplication(); }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        m_environment.install(engine);
        kovena::SingletonInstance<kovena::TextClipboard>::provide(&m_services.clipboard);
        kovena::SingletonInstance<kovena::OneShotTimers>::provide(&m_services.timers);
        engine->rootContext()->setContextProperty(QStringLiteral("testServices"), &m_services);

        m_fixture = std::make_unique<Fixture>(*m_environment.store);
        Fixture *fixture = m_fixture.get();
        m_log = std::make_unique<kovena::TrainingDayLog>(
            *m_environment.store,
            kovena::LocalClock{[fixture] { return fixture->now; }, [] { return QTimeZone(3 * 3600); }});
        kovena::SingletonInstance<kovena::TrainingDayLog>::provide(m_log.get());
        qmlRegisterSingletonInstance("Kovena.ProgressTest", 1, 0, "Fixture", fixture);

        m_settings = std::make_unique<SettingsFixture>(*m_environment.store);
        m_reminders = std::make_unique<kovena::ReminderService>(*m_environment.store, m_settings->desktop);
        kovena::SingletonInstance<kovena::ReminderService>::provide(m_reminders.get());
        qmlRegisterSingletonInstance("Kovena.FrameTest", 1, 0, "SettingsFixture", m_settings.get());
    }

private:
    ViewEnvironment m_environment;
    TestServices m_services;
    std::unique_ptr<Fixture> m_fixture;
    std::unique_ptr<kovena::TrainingDayLog> m_log;
    std::unique_ptr<SettingsFixture> m_settings;
    std::unique_ptr<kovena::ReminderService> m_reminders;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_views, Setup)

#include "tst_views.moc"
