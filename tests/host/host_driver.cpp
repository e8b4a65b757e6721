// Drives the real start-up sequence from a test. "fail": the interface cannot be loaded.
// "close": once the main window has drawn a frame, print its facts and close every window.
// "admin": once the main window has drawn a frame, open the window "admin" through the built-in
// launcher, close the main window, say so from the event loop that still runs, then close the
// window "admin".
#include "kovenamain.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickView>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>

namespace {

QByteArray mode;

void say(const char *line)
{
    std::fputs(line, stdout);
    std::fflush(stdout);
}

QWindow *windowLabelled(const char *label)
{
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (window->objectName() == QLatin1String(label) && window->isVisible())
            return window;
    }
    return nullptr;
}

void openAdminThenCloseMain(QQuickView *main)
{
    auto *component = new QQmlComponent(main->engine(), QUrl(QStringLiteral("qrc:/Kovena/Frame/AdminLauncher.qml")), main);
    QObject *screen = component->createWithInitialProperties({{QStringLiteral("role"), QStringLiteral("director")}});
    QObject *launcher = screen ? screen->property("controller").value<QObject *>() : nullptr;
    if (!launcher) {
        say("no launcher\n");
        QCoreApplication::exit(3);
        return;
    }
    screen->setParent(main);
    // Nothing is listening here; the window's page does not matter, only the window.
    launcher->setProperty("address", QStringLiteral("about:blank"));
    QMetaObject::invokeMethod(launcher, "openPanel");
    auto *poll = new QTimer(main);
    QObject::connect(poll, &QTimer::timeout, [poll, main] {
        QWindow *admin = windowLabelled("admin");
        if (!admin || !admin->isExposed())
            return;
        poll->stop();
        main->close();
        say("main closed\n");
        QTimer::singleShot(0, admin, [admin] {
            say(windowLabelled("main") ? "main still open\n" : "running with admin alone\n");
            admin->close();
        });
    });
    poll->start(50);
}

void closeAfterFirstFrame()
{
    if (mode == "admin") {
        QTimer::singleShot(0, [] {
            auto *main = qobject_cast<QQuickView *>(windowLabelled("main"));
            if (!main)
                return;
            QObject::connect(main, &QQuickWindow::frameSwapped, main, [main] { openAdminThenCloseMain(main); },
                             Qt::SingleShotConnection);
        });
        return;
    }
    if (mode != "close")
        return;
    QTimer::singleShot(0, [] {
        for (QWindow *window : QGuiApplication::topLevelWindows()) {
            auto *quick = qobject_cast<QQuickWindow *>(window);
            if (!quick || quick->objectName() != QLatin1String("main"))
                continue;
            QObject::connect(quick, &QQuickWindow::frameSwapped, quick, [quick] {
                const QByteArray facts = "label=" + quick->objectName().toUtf8() + " title=" + quick->title().toUtf8()
                    + " size=" + QByteArray::number(quick->width()) + "x" + QByteArray::number(quick->height())
                    + " minimum=" + QByteArray::number(quick->minimumWidth()) + "x"
                    + QByteArray::number(quick->minimumHeight()) + " colour=" + quick->color().name().toUtf8()
                    + " icon=" + QByteArray::number(!QGuiApplication::windowIcon().isNull()) + "\n";
                std::fputs(facts.constData(), stdout);
                std::fflush(stdout);
                QTimer::singleShot(0, [] {
                    for (QWindow *w : QGuiApplication::topLevelWindows())
                        w->close();
                });
            }, Qt::SingleShotConnection);
        }
    });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(closeAfterFirstFrame)

int main(int argc, char **argv)
{
    mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    const QUrl interface = mode == "fail" ? QUrl(QStringLiteral("qrc:/Kovena/Frame/NoSuchInterface.qml"))
                                          : kovena::interfaceUrl();
    return kovena::kovenaMain(argc, argv, interface);
}
