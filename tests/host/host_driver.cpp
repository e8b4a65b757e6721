// Drives the real start-up sequence from a test. "fail": the interface cannot be loaded.
// "close": once the main window has drawn a frame, print its facts and close every window.
#include "kovenamain.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>

namespace {

QByteArray mode;

void closeAfterFirstFrame()
{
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
