/*
 * Checks how the desktop host starts, partly inside the test process and partly through a separate
 * driver executable. The in-process tests build an ApplicationHost, create its main window and
 * look at it before or after an interface is loaded, so the window has to exist before load(). The
 * other tests start the driver with a mode word and judge its exit code, its output and the store
 * it leaves behind. Driver runs get a temporary folder as their data home, so settings do not pass
 * from one test to another.
 */
#include "applicationhost.h"
#include "kovenamain.h"
#include "localstore.h"
#include "resourcetable.h"
#include "singletoninstance.h"
#include "themeprovider.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QQuickGraphicsConfiguration>
#include <QQuickStyle>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

using namespace kovena;

namespace {

// The defaults describe a failed run: a driver that times out leaves status at CrashExit and
// exitCode at -1. The status matters for the "fail" mode, where -1 alone would pass the check for
// a non-zero code.
struct Run {
    int exitCode = -1;
    QProcess::ExitStatus status = QProcess::CrashExit;
    QByteArray out;
    QByteArray err;
};

// Runs the driver to its end and collects what it printed. The rest of the environment is
// inherited, so the child uses the same display settings as the test; XDG_DATA_HOME alone is
// replaced.
Run runDriver(const QString &mode, const QString &dataHome)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(KOVENA_HOST_DRIVER), {mode});
    Run run;
    // This is also false when the driver could not be started. After kill() the second wait lets
    // the process end before QProcess is destroyed, and the untouched defaults go back to the
    // caller.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitCode();
    run.status = process.exitStatus();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void mainWindowHasItsSettingsBeforeTheInterfaceLoads()
    {
        ApplicationHost host(ResourceTable::builtIn());
        QQuickView &window = host.createMainWindow();
        QCOMPARE(window.objectName(), QStringLiteral("main"));
        QCOMPARE(window.title(), QStringLiteral("Kovena"));
        QCOMPARE(window.size(), QSize(1280, 840));
        QCOMPARE(window.minimumSize(), QSize(1040, 680));
        // A window with no maximum set reports a very large one, so this shows that growth is not
        // limited without naming Qt's number.
        QVERIFY(window.maximumSize().width() > 10000);
        // The colour before any theme is applied; interfaceTakesTheThemeBackground sees it
        // replaced by black.
        QCOMPARE(window.color(), QColor(0x07, 0x08, 0x0C));
        QVERIFY(window.isVisible());
        QVERIFY(window.flags().testFlag(Qt::Window));
        QVERIFY(!window.flags().testFlag(Qt::WindowStaysOnTopHint));
        const QRect available = window.screen()->availableGeometry();
        // One pixel of tolerance covers integer rounding: a 1280 wide area starting at 0 has its
        // centre at 639, while half the window width is 640.
        QVERIFY(qAbs(window.x() + window.width() / 2 - available.center().x()) <= 1);
        QVERIFY(qAbs(window.y() + window.height() / 2 - available.center().y()) <= 1);
    }

    // The window has no depth or stencil buffer (software rasterizers draw far faster without),
    // so opaque items must still be drawn in order: the later one covers the earlier.
    void mainWindowDrawsInOrderWithoutDepthOrStencil()
    {
        QTemporaryDir dir;
        QFile scene(dir.filePath(QStringLiteral("Scene.qml")));
        QVERIFY(scene.open(QIODevice::WriteOnly));
        // Red covers x 0 to 200, blue 100 to 300, and the half transparent green x 150 to 200 from
        // y 50 down. The sample at (120, 20) lies where red and blue overlap and must be blue.
        scene.write("import QtQuick\n"
                    "Item {\n"
                    "    Rectangle { width: 200; height: 100; color: \"#FF0000\" }\n"
                    "    Rectangle { x: 100; width: 200; height: 100; color: \"#0000FF\" }\n"
                    "    Rectangle { x: 150; y: 50; width: 50; height: 100; color: \"#00FF00\"; opacity: 0.5 }\n"
                    "}\n");
        scene.close();
        ApplicationHost host(ResourceTable::builtIn());
        QQuickView &window = host.createMainWindow();
        QCOMPARE(window.requestedFormat().depthBufferSize(), 0);
        QCOMPARE(window.requestedFormat().stencilBufferSize(), 0);
        QVERIFY(!window.graphicsConfiguration().isDepthBufferEnabledFor2D());
        QCOMPARE(host.load(QUrl::fromLocalFile(scene.fileName())), std::nullopt);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage frame = window.grabWindow();
        const qreal ratio = frame.devicePixelRatio();
        // The grabbed image is in device pixels, so scene coordinates are multiplied by the ratio:
        // at ratio 2, (50, 50) is read at (100, 100).
        const auto at = [&](int x, int y) { return frame.pixelColor(QPoint(x, y) * ratio); };
        QCOMPARE(at(50, 50), QColor(0xFF, 0x00, 0x00));
        QCOMPARE(at(120, 20), QColor(0x00, 0x00, 0xFF));
        QCOMPARE(at(250, 50), QColor(0x00, 0x00, 0xFF));
        // The translucent one blends over what lies under it.
        const QColor blended = at(175, 75);
        // Half green over blue gives about 128 of both, and 120 leaves room for rounding. Red must
        // be 0 because blue already hides the red rectangle there.
        QVERIFY2(blended.green() > 120 && blended.blue() > 120 && blended.red() == 0, qPrintable(blended.name()));
    }

    void interfaceTakesTheThemeBackground()
    {
        QTemporaryDir dir;
        LocalStore store(dir.path());
        ApplicationHost host(ResourceTable::builtIn());
        QQuickView &window = host.createMainWindow();
        ThemeProvider theme(store);
        theme.setWindow(&window);
        // Provided before the load, so the interface is created with the same theme object that
        // the test changes below.
        SingletonInstance<ThemeProvider>::provide(&theme);
        QCOMPARE(host.load(interfaceUrl()), std::nullopt);
        QVERIFY(window.rootObject());
        QCOMPARE(window.color(), QColor(Qt::black));
        // A preset set after loading must reach the window at once, without loading the interface
        // again.
        theme.set({{QStringLiteral("preset"), QStringLiteral("light")}});
        QCOMPARE(window.color(), QColor(0xF2, 0xF5, 0xF3));
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    void loadFailureIsDescribed()
    {
        ApplicationHost host(ResourceTable::builtIn());
        host.createMainWindow();
        const auto error = host.load(QUrl(QStringLiteral("qrc:/Kovena/Frame/Missing.qml")));
        QVERIFY(error.has_value());
        QVERIFY2(error->contains(QLatin1String("Missing.qml")), qPrintable(*error));
    }

    void startFailureIsReportedOnStandardError()
    {
        QTemporaryDir dir;
        const Run run = runDriver(QStringLiteral("fail"), dir.path());
        QCOMPARE(run.status, QProcess::NormalExit);
        QVERIFY(run.exitCode != 0);
        // Qt may have warned before; our line is the one that starts with the product's message.
        QByteArray line;
        // If no line matches, line stays empty, the check below fails and the whole error output
        // is shown.
        for (const QByteArray &candidate : run.err.split('\n')) {
            if (candidate.startsWith("error while running Kovena: "))
                line = candidate;
        }
        QVERIFY2(line.contains("NoSuchInterface.qml"), run.err.constData());
    }

    void closingTheLastWindowEndsWithStatusZero()
    {
        QTemporaryDir dir;
        const Run run = runDriver(QStringLiteral("close"), dir.path());
        QCOMPARE(run.status, QProcess::NormalExit);
        QCOMPARE(run.exitCode, 0);
        // Black is the theme's colour, not the window's first #07080C, so the driver reports the
        // state after the theme took hold.
        QVERIFY2(run.out.contains("label=main title=Kovena size=1280x840 minimum=1040x680 colour=#000000 icon=1"),
                 run.out.constData());
        QVERIFY2(!run.err.contains("error while running Kovena"), run.err.constData());
        // The store lives in the data folder named after the identifier, completed by the theme.
        LocalStore store(QDir(dir.path()).filePath(QStringLiteral("ru.kovena.desktop")));
        // Read through a new store after the driver has ended, so the value must have been written
        // to disk. The whole text is compared, key order included.
        QCOMPARE(store.value(QStringLiteral("kovena-app-settings")),
                 std::optional<QString>(
                     QStringLiteral("{\"preset\":\"site\",\"accent\":\"#FF5C38\",\"accentInk\":\"#0A0B10\",\"fontScale\":1}")));
    }

    void closingTheMainWindowLeavesTheAdminWindowRunning()
    {
        QTemporaryDir dir;
        const Run run = runDriver(QStringLiteral("admin"), dir.path());
        QCOMPARE(run.status, QProcess::NormalExit);
        QCOMPARE(run.exitCode, 0);
        // The two lines must follow each other directly, which fixes the order: first the main
        // window closes, then the program is found still running.
        QVERIFY2(run.out.contains("main closed\nrunning with admin alone\n"), run.out.constData());
        QVERIFY2(!run.err.contains("error while running Kovena"), run.err.constData());
    }

    void startsWithDefaultsWhenTheDataFolderCannotBeMade()
    {
        QTemporaryDir dir;
        // A plain file stands where a folder is needed, so "file/share" cannot be created whatever
        // rights the test runs with.
        QFile blocker(dir.filePath(QStringLiteral("file")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const Run run = runDriver(QStringLiteral("close"), dir.filePath(QStringLiteral("file/share")));
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.contains("colour=#000000"), run.out.constData());
    }
};

// Written out instead of using QTEST_MAIN so that the style is chosen before any Qt Quick Controls
// are loaded, as QQuickStyle requires.
int main(int argc, char **argv)
{
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QGuiApplication app(argc, argv);
    TestStartup test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startup.moc"
