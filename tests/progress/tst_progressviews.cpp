// Qt Quick Test runner for the profile and progress screens: the real theme, image providers and
// training-day log over a throw-away store, the log reading a clock the tests set.
#include "localstore.h"
#include "progresstexts.h"
#include "trainingdaylog.h"
#include "viewenvironment.h"

#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QtQuickTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(Kovena_UiPlugin)
Q_IMPORT_QML_PLUGIN(Kovena_ProgressPlugin)

/** What the view tests may set: the stored days and the instant the log reads, at UTC+3. */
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

class Setup : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    void applicationAvailable() { ViewEnvironment::prepareApplication(); }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        m_environment.install(engine);
        m_fixture = std::make_unique<Fixture>(*m_environment.store);
        Fixture *fixture = m_fixture.get();
        m_log = std::make_unique<kovena::TrainingDayLog>(
            *m_environment.store,
            kovena::LocalClock{[fixture] { return fixture->now; }, [] { return QTimeZone(3 * 3600); }});
        kovena::TrainingDayLog::install(engine, m_log.get());
        qmlRegisterSingletonInstance("Kovena.ProgressTest", 1, 0, "Fixture", fixture);
    }

private:
    ViewEnvironment m_environment;
    std::unique_ptr<Fixture> m_fixture;
    std::unique_ptr<kovena::TrainingDayLog> m_log;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_progressviews, Setup)

#include "tst_progressviews.moc"
