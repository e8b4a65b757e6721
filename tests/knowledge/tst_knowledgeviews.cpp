// Qt Quick Test runner for the knowledge base screens: the real theme over a throw-away store, the
// resource image providers, and a recording clipboard with timers the tests move on.
#include "knowledgeservices.h"
#include "manualtimers.h"
#include "viewenvironment.h"

#include <QKeyEvent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQuickTest>


Q_IMPORT_QML_PLUGIN(Kovena_UiPlugin)
Q_IMPORT_QML_PLUGIN(Kovena_KnowledgePlugin)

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

class Setup : public QObject {
    Q_OBJECT

public Q_SLOTS:
    void applicationAvailable() { ViewEnvironment::prepareApplication(); }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        m_environment.install(engine);
        kovena::knowledgeServices::install(engine, &m_services.clipboard, &m_services.timers);
        engine->rootContext()->setContextProperty(QStringLiteral("testServices"), &m_services);
    }

private:
    ViewEnvironment m_environment;
    TestServices m_services;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_knowledgeviews, Setup)

#include "tst_knowledgeviews.moc"
