// The administration launcher in the program's own interface, with the real web engine and the
// local panel service: the window it opens, the sign-in on the service's page kept when the
// window is opened again, a press that finds the window open, a creation that fails, and the
// host's refusals of everyone but the main window's built-in interface.
#include "adminlauncher.h"
#include "applicationhost.h"
#include "kovenamain.h"
#include "panelservice.h"
#include "programwindow.h"
#include "recordingnotifications.h"
#include "webpage.h"
#include "webnavigation.h"
#include "windowhost.h"

#include <QDesktopServices>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QFile>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QTest>

#include <memory>

using namespace kovena;

namespace {

// The service is started with this id, the program's sign-in types it, and the panel page's own
// sign-in enters it again, so a new value has to suit all three. It is converted as Latin-1
// everywhere.
constexpr char directorId[] = "700100300";
// In milliseconds. It replaces Qt Test's default of five seconds wherever a wait depends on the
// web engine, whose first window also has to load the engine.
constexpr int pageTimeout = 30000;

// Looks in the kernel's list of what is mapped into this process, so the answer does not depend on
// what the host says about itself. Where the list cannot be opened the result is false, and the
// later check that the engine did load then fails instead of passing unnoticed.
bool webEngineMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngineCore");
}

// Asks Qt, not the host, for the windows, so a second window with the same label is found even if
// the host keeps track of one. Hidden windows are left out: one that is closed but not yet deleted
// does not count.
QList<QWindow *> windowsLabelled(const QString &label)
{
    QList<QWindow *> found;
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (window->objectName() == label && window->isVisible())
            found.append(window);
    }
    return found;
}

/** The user's browser while it is alive: what the program asked it to open. */
class BrowserStandIn : public QObject
{
    Q_OBJECT

public:
    // Qt calls the handler by its name, so "open" has to remain a slot that takes one QUrl. Both
    // schemes are taken over, because an address handed to the browser may be plain http, as in
    // windowStaysOnTheServicesOrigin, or https.
    BrowserStandIn()
    {
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
    }
    // The handlers are registered for the whole process and point at this object, so they have to
    // be removed before it goes; later calls would otherwise aim at a destroyed receiver.
    ~BrowserStandIn() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }
    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl &url) { opened.append(url); }
};

// Turns text into a quoted JavaScript literal. The text is wrapped in a one-element array to
// become a JSON document, and the brackets are then cut off: a"b becomes ["a\"b"] and then "a\"b".
// Quotes and backslashes in an address therefore cannot end the literal early.
QString jsString(const QString &text)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}

} // namespace

// All tests share one service and one program, and Qt Test runs them in the order of declaration.
// That order matters: the first test to open a web window checks that the engine was not loaded
// before, and the sign-in it leaves on the page is what later tests rely on when they wait for the
// director's heading.
class TestAdminWindow : public QObject
{
    Q_OBJECT

private:
    // Declared before the program so that it is destroyed after it: the program's windows are gone
    // before the service they talk to.
    std::unique_ptr<PanelService> m_service;
    std::unique_ptr<ProgramWindow> m_program;

    WindowHost &host() const { return m_program->context->windows; }
    // Climbs from the card through its parent items to the first one that has a "controller"
    // property; an unknown property reads as an invalid value, which keeps the loop going. The
    // result is null when the card is not there or no ancestor has the property, hence the check
    // in pressLauncher.
    AdminLauncherController *launcher() const
    {
        QQuickItem *screen = m_program->item(QStringLiteral("adminCard"));
        while (screen && !screen->property("controller").isValid())
            screen = screen->parentItem();
        return screen ? screen->property("controller").value<AdminLauncherController *>() : nullptr;
    }
    /** Presses the launcher's button and waits until it is no longer busy. */
    void pressLauncher()
    {
        AdminLauncherController *controller = launcher();
        QVERIFY(controller);
        // The spy has to exist before the click, or a change to busy made while the click is
        // handled would be missed.
        QSignalSpy busy(controller, &AdminLauncherController::busyChanged);
        m_program->click(QStringLiteral("openPanelButton"));
        // One change for becoming busy and one for ending it. Waiting for isBusy() to be false
        // would not do, as that also holds before the press has had any effect.
        QTRY_COMPARE(busy.count(), 2);
        QVERIFY(!controller->isBusy());
    }
    // Gives a test the admin window whether or not an earlier test left one open, which also lets
    // most tests run without closing theirs. The result is null when no window arrives within
    // pageTimeout, so callers check it before use.
    QQuickWindow *openAdminWindow()
    {
        if (QQuickWindow *open = host().window(QStringLiteral("admin")))
            return open;
        QSignalSpy created(&host(), &WindowHost::webWindowCreated);
        pressLauncher();
        if (!created.wait(pageTimeout))
            return nullptr;
        return created.first().first().value<QQuickWindow *>();
    }

private Q_SLOTS:
    // Runs once before the tests and brings the program to the state they all start from: signed
    // in as the director with the administration tab on view. If a check fails here, Qt Test skips
    // the test functions instead of running them against a half-built program.
    void initTestCase()
    {
        // The director role is needed further down, where the set-up waits for canAdmin, and on
        // the panel page, whose heading is compared with the director's.
        m_service = std::make_unique<PanelService>(
            QStringLiteral(KOVENA_PANEL_SERVER),
            QStringList{QStringLiteral("--user"), QStringLiteral("%1:director:Ольга Петрова:Север:30").arg(QLatin1String(directorId))});
        QVERIFY(m_service->isRunning());
        m_program = std::make_unique<ProgramWindow>(m_service->base(), interfaceUrl());
        QVERIFY2(!m_program->loadError, qPrintable(m_program->loadError.value_or(QString())));
        QQuickView &view = m_program->view();
        // Simulated keys need an active window, and activation is a request that the window system
        // answers in its own time. Each of the two states is therefore waited for before anything
        // is typed.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&view));
        // Typed characters go to whichever item has the focus at that moment, so every field is
        // waited for first. Typing earlier would lose digits or put them into the previous field.
        QVERIFY(m_program->waitForFocus(QStringLiteral("telegramIdField")));
        typeText(&view, QString::fromLatin1(directorId));
        QTest::keyClick(&view, Qt::Key_Return);
        QVERIFY(m_program->waitForFocus(QStringLiteral("codeField")));
        typeText(&view, m_service->codeFor(QString::fromLatin1(directorId)));
        QTest::keyClick(&view, Qt::Key_Return);
        // The frame is reached through the view's root object and driven by names alone. A renamed
        // property or method still compiles; it shows up here as a wait that runs out.
        QObject *frame = view.rootObject()->property("frame").value<QObject *>();
        QTRY_VERIFY(frame->property("canAdmin").toBool());
        QMetaObject::invokeMethod(frame, "selectTab", Q_ARG(QString, QStringLiteral("admin")));
        QTRY_VERIFY(m_program->item(QStringLiteral("openPanelButton")));
    }

    void headingFollowsTheRole_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("heading");
        QTest::newRow("super") << "super" << "Полный доступ";
        QTest::newRow("director") << "director" << "Директорская панель";
    }
    // The heading comes from a static function of the role, so the row for "super" needs no second
    // service user; the signed-in director covers the other heading in the real window.
    void headingFollowsTheRole()
    {
        QFETCH(QString, role);
        QFETCH(QString, heading);
        QCOMPARE(AdminLauncherController::headingFor(role), heading);
    }

    // Opens the window twice. The first time the test signs in on the page; the second time it
    // does nothing but wait for the panel's heading, which can appear only if the sign-in outlived
    // the first window.
    void signInOnThePageIsKeptWhenTheWindowOpensAgain()
    {
        QCOMPARE(m_program->text(QStringLiteral("adminHeading")), QStringLiteral("Директорская панель"));
        // The web engine is not in the process until the first web window.
        QVERIFY(!webEngineMapped());
        // The host's own flag has to agree with the process map read just above.
        QVERIFY(!host().webEngineLoaded());

        QQuickWindow *window = openAdminWindow();
        QVERIFY(window);
        QVERIFY(webEngineMapped());
        QCOMPARE(window->objectName(), QStringLiteral("admin"));
        QCOMPARE(window->title(), QStringLiteral("Kovena — Панель управления"));
        QCOMPARE(window->size(), QSize(1280, 860));
        const QRect available = m_program->view().screen()->availableGeometry();
        // A tolerance of one pixel is needed because QRect::center() rounds down from the last
        // pixel. On a 1920 pixel wide screen starting at 0 it gives (0 + 1919) / 2 = 959, while a
        // 1280 wide window at x = 320 has its middle at 320 + 640 = 960.
        QVERIFY(qAbs(window->x() + window->width() / 2 - available.center().x()) <= 1);
        QVERIFY(qAbs(window->y() + window->height() / 2 - available.center().y()) <= 1);
        QCOMPARE(launcher()->error(), QString());

        // The service's own sign-in page, at the panel's address, driven as a user would.
        QTRY_COMPARE_WITH_TIMEOUT(pageHeading(window), QStringLiteral("Вход"), pageTimeout);
        QCOMPARE(evaluateInPage(window, QStringLiteral("location.origin")).toString() + QLatin1Char('/'),
                 QUrl(m_service->base()).resolved(QUrl(QStringLiteral("/"))).toString());
        // The closing "true" gives the script a plain value as its result. What the click sets off
        // goes on after the evaluation has returned, so the next heading is waited for.
        evaluateInPage(window, QStringLiteral("document.getElementById('tg').value = '%1'; document.getElementById('ask').click(); true")
                             .arg(QLatin1String(directorId)));
        QTRY_COMPARE_WITH_TIMEOUT(pageHeading(window), QStringLiteral("Код из бота"), pageTimeout);
        // The program's own sign-in has already used a code for this id. This one is read after
        // the page has moved on to its code step, when its request has been answered. The length
        // check keeps an empty code from being entered and failing later as a puzzling timeout.
        const QString code = m_service->codeFor(QString::fromLatin1(directorId));
        QCOMPARE(code.size(), 6);
        evaluateInPage(window, QStringLiteral("document.getElementById('code').value = '%1'; document.getElementById('go').click(); true")
                             .arg(code));
        QTRY_COMPARE_WITH_TIMEOUT(pageHeading(window), QStringLiteral("Директорская панель"), pageTimeout);
        // The engine's data has to be on the disk, and inside the program's own folder, so that a
        // run leaves the user's real data alone.
        QVERIFY(QDir(host().webDataPath()).exists());
        QVERIFY(host().webDataPath().startsWith(m_program->folder.path()));

        // Closed, the window is gone and its label free; opened again, it is still signed in.
        const QPointer<QQuickWindow> closing = window;
        // Closing and deleting are separate steps, so the test waits until the guarded pointer
        // turns null. Only then does a free label mean that the window itself is gone.
        window->close();
        QTRY_VERIFY(!closing);
        QVERIFY(!host().window(QStringLiteral("admin")));
        // Closing the admin window must not take the main window or the program with it.
        QVERIFY(m_program->view().isVisible());

        QQuickWindow *again = openAdminWindow();
        QVERIFY(again);
        QTRY_COMPARE_WITH_TIMEOUT(pageHeading(again), QStringLiteral("Директорская панель"), pageTimeout);
        QCOMPARE(windowsLabelled(QStringLiteral("admin")).size(), 1);
    }

    void pressWithTheWindowOpenFocusesIt()
    {
        QQuickWindow *window = openAdminWindow();
        QVERIFY(window);
        QQuickView &main = m_program->view();
        // Activates the main window first and checks that the admin window is no longer active.
        // Without this the last check could pass although the press had done nothing.
        main.requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        QVERIFY(!window->isActive());

        pressLauncher();
        QTRY_VERIFY(window->isActive());
        // Busy has ended: the press has done all it does, and made no second window.
        QCOMPARE(windowsLabelled(QStringLiteral("admin")), QList<QWindow *>{window});
        QCOMPARE(host().window(QStringLiteral("admin")), window);
        QCOMPARE(launcher()->error(), QString());
    }

    // The rule is given the user, the variable, the flags and the arguments as values, so the
    // cases for root run under an ordinary account and leave the real environment untouched.
    void webEngineRefusal_data()
    {
        QTest::addColumn<bool>("root");
        QTest::addColumn<QByteArray>("disableSandbox");
        QTest::addColumn<QByteArray>("flags");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("refused");
        const QStringList plain{QStringLiteral("kovena")};
        QTest::newRow("a user") << false << QByteArray() << QByteArray() << plain << false;
        QTest::newRow("root") << true << QByteArray() << QByteArray() << plain << true;
        // The flag has to match as a whole word: a plain search for --no-sandbox would also find
        // it inside --no-sandboxes.
        QTest::newRow("root, other flags") << true << QByteArray() << QByteArray("--disable-gpu --no-sandboxes") << plain
                                           << true;
        // The variable being set is not enough; a value of 0 leaves the sandbox on and the refusal
        // in place.
        QTest::newRow("root, the variable set to 0") << true << QByteArray("0") << QByteArray() << plain << true;
        QTest::newRow("root, the sandbox off by the variable") << true << QByteArray("1") << QByteArray() << plain << false;
        QTest::newRow("root, the sandbox off by the flags")
            << true << QByteArray() << QByteArray("--disable-gpu --no-sandbox") << plain << false;
        // This row and the next differ only in --webEngineArgs. Arguments reach the engine when
        // they follow it, so the same flag standing alone changes nothing.
        QTest::newRow("root, --no-sandbox for the program, not the engine")
            << true << QByteArray() << QByteArray() << QStringList{QStringLiteral("kovena"), QStringLiteral("--no-sandbox")}
            << true;
        QTest::newRow("root, --no-sandbox for the engine")
            << true << QByteArray() << QByteArray()
            << QStringList{QStringLiteral("kovena"), QStringLiteral("--webEngineArgs"), QStringLiteral("--no-sandbox")} << false;
    }

    // As root, Chromium exits the whole process rather than run with its sandbox: the host
    // refuses the window instead, and the launcher says so; it never switches the sandbox off.
    void webEngineRefusal()
    {
        QFETCH(bool, root);
        QFETCH(QByteArray, disableSandbox);
        QFETCH(QByteArray, flags);
        QFETCH(QStringList, arguments);
        QFETCH(bool, refused);
        QCOMPARE(WindowHost::webEngineRefusal(root, disableSandbox, flags, arguments).has_value(), refused);
    }

    void creationWithAnOpenLabelFailsOnceAndLeavesTheWindow()
    {
        QQuickWindow *window = openAdminWindow();
        QVERIFY(window);
        AdminLauncherController *controller = launcher();
        QTRY_COMPARE_WITH_TIMEOUT(pageHeading(window), QStringLiteral("Директорская панель"), pageTimeout);
        // Taken before the request, which differs from the open window in title, address and size.
        // If any of it were applied to that window, the comparisons at the end would show it.
        const QRect geometry = window->geometry();

        int failures = 0;
        const WebWindowRequest request{QStringLiteral("admin"), QUrl(QStringLiteral("about:blank")), QStringLiteral("other"),
                                       400, 300, false};
        // True means that the request was accepted, not that a window exists. The taken label is
        // reported afterwards through the callback, which is why the count is waited for.
        QVERIFY(host().createWebWindow(controller, request, controller, [&failures] { ++failures; }));
        QTRY_COMPARE(failures, 1);
        // Everything queued before this answer has been delivered by the time it arrives.
        bool answered = false;
        host().findWindow(controller, QStringLiteral("admin"), controller, [&answered](std::optional<bool>) { answered = true; });
        QTRY_VERIFY(answered);
        // Compared again after the later question was answered, so a second report of the same
        // failure would be caught.
        QCOMPARE(failures, 1);
        QCOMPARE(windowsLabelled(QStringLiteral("admin")), QList<QWindow *>{window});
        QCOMPARE(window->title(), QStringLiteral("Kovena — Панель управления"));
        QCOMPARE(window->geometry(), geometry);
        QCOMPARE(pageHeading(window), QStringLiteral("Директорская панель"));
    }

    void launcherShowsACreationFailureAfterItsBusyEnded()
    {
        // The race below needs the label to be free when the launcher looks; with the window open
        // the launcher would simply focus it. The loop of events has to run until the old window
        // is really deleted.
        if (QQuickWindow *open = host().window(QStringLiteral("admin"))) {
            const QPointer<QQuickWindow> closing = open;
            open->close();
            QTRY_VERIFY(!closing);
        }
        AdminLauncherController *controller = launcher();
        const QString failure = QStringLiteral("Не получилось открыть окно — попробуйте ещё раз.");
        QStringList steps;
        // Both signals write to one list, so the test sees their order as well as their values:
        // the message has to come after busy has ended.
        connect(controller, &AdminLauncherController::busyChanged, this,
                [&] { steps.append(controller->isBusy() ? QStringLiteral("busy") : QStringLiteral("idle")); });
        connect(controller, &AdminLauncherController::errorChanged, this, [&] { steps.append(controller->error()); });
        // Called directly instead of by a click, so that control returns here at once and the
        // competing request below can be placed before the event loop turns again.
        controller->openPanel();
        // Another request for the label, taken after the launcher looked but before its own.
        QVERIFY(host().createWebWindow(controller, AdminLauncherController::panelWindow(m_service->base()), nullptr, {}));
        QTRY_COMPARE_WITH_TIMEOUT(steps.size(), 3, pageTimeout);
        QCOMPARE(steps, (QStringList{QStringLiteral("busy"), QStringLiteral("idle"), failure}));
        QCOMPARE(windowsLabelled(QStringLiteral("admin")).size(), 1);
        // The connected functions refer to locals of this test and would outlive them on the
        // shared controller. They also have to go before the next press, which changes busy and
        // the error again.
        disconnect(controller, nullptr, this, nullptr);
        QCOMPARE(m_program->text(QStringLiteral("adminError")), controller->error());

        // The next press clears the message and, the window being open, focuses it.
        pressLauncher();
        QCOMPARE(controller->error(), QString());
        QCOMPARE(windowsLabelled(QStringLiteral("admin")).size(), 1);
    }

    void pageHasNoWayToTheHost()
    {
        QQuickWindow *window = openAdminWindow();
        QVERIFY(window);
        QTRY_COMPARE_WITH_TIMEOUT(pageHeading(window), QStringLiteral("Директорская панель"), pageTimeout);
        // These are the objects through which a page could talk to its host: Qt's web channel and
        // the bridge of Windows' WebView2. "typeof" accepts names that were never declared, and
        // "?." covers an engine without window.chrome.
        QCOMPARE(evaluateInPage(window, QStringLiteral("typeof qt === 'undefined' && typeof QWebChannel === 'undefined' "
                                                  "&& typeof window.chrome?.webview === 'undefined'"))
                     .toBool(),
                 true);
        // The program's own resources are not reachable from the page either.
        evaluateInPage(window, QStringLiteral("document.title = 'waiting';"
                                        "fetch('qrc:/Kovena/Frame/Main.qml').then(() => document.title = 'reached',"
                                        " () => document.title = 'refused'); true"));
        // The fetch ends after the script has returned, so its outcome is passed through the
        // page's title, which is read until it changes from "waiting". Should the fetch succeed,
        // the title becomes "reached" and the wait runs out.
        QTRY_COMPARE_WITH_TIMEOUT(evaluateInPage(window, QStringLiteral("document.title")).toString(), QStringLiteral("refused"),
                                  pageTimeout);
        // A page's request for a window of its own is heard and left unanswered.
        QQuickItem *view = findItem(window->contentItem(), QStringLiteral("webView"));
        // The signal is given as text because the type of its argument is not declared here. A
        // misspelling would therefore show at run time, not when compiling.
        QSignalSpy asked(view, SIGNAL(newWindowRequested(QQuickWebEngineNewWindowRequest*)));
        const int windows = QGuiApplication::topLevelWindows().size();
        evaluateInPage(window, QStringLiteral("window.open('about:blank', '_blank'); true"));
        // The signal may already have come while the script was evaluated, and wait() notices only
        // later ones. The count is looked at first for that reason; the same pattern returns
        // below.
        QVERIFY(asked.count() > 0 || asked.wait(pageTimeout));
        QCOMPARE(QGuiApplication::topLevelWindows().size(), windows);
    }

    // Where a web window may go from the service's page at https://panel.example/admin.
    void navigationRule_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("mainFrame");
        QTest::addColumn<int>("verdict");
        // The verdicts are held as plain integers so that they fit the int column and keep the
        // rows short.
        const int stay = WebNavigation::Stay, browser = WebNavigation::Browser, refuse = WebNavigation::Refuse;
        QTest::newRow("another page of the service") << QStringLiteral("https://panel.example/admin/users") << true << stay;
        // Same origin despite the spelling: host names ignore case, and 443 is the port https uses
        // when none is named.
        QTest::newRow("the service, port named") << QStringLiteral("https://PANEL.example:443/") << true << stay;
        QTest::newRow("the service over plain http") << QStringLiteral("http://panel.example/") << true << browser;
        QTest::newRow("another port") << QStringLiteral("https://panel.example:8443/") << true << browser;
        QTest::newRow("another site") << QStringLiteral("https://elsewhere.example/") << true << browser;
        // A comparison by prefix would take this host for the service, since it begins with
        // panel.example. The whole host has to match.
        QTest::newRow("a look-alike host") << QStringLiteral("https://panel.example.evil.example/") << true << browser;
        QTest::newRow("the program's own QML") << QStringLiteral("qrc:/Kovena/Frame/Main.qml") << true << refuse;
        QTest::newRow("a local file") << QStringLiteral("file:///etc/passwd") << true << refuse;
        QTest::newRow("a page made of data") << QStringLiteral("data:text/html,<h1>Панель</h1>") << true << refuse;
        QTest::newRow("script") << QStringLiteral("javascript:alert(1)") << true << refuse;
        QTest::newRow("a blank page") << QStringLiteral("about:blank") << true << stay;
        // Compare the row for another site: in the main frame it goes to the browser, but inside a
        // frame it may load, since the window itself stays where it is. The program's resources
        // and local files are refused in both places.
        QTest::newRow("a frame from another site") << QStringLiteral("https://video.example/embed") << false << stay;
        QTest::newRow("a frame of the program's own") << QStringLiteral("qrc:/Kovena/Frame/Main.qml") << false << refuse;
        QTest::newRow("a frame of a file") << QStringLiteral("file:///etc/passwd") << false << refuse;
    }

    void navigationRule()
    {
        QFETCH(QString, target);
        QFETCH(bool, mainFrame);
        QFETCH(int, verdict);
        QCOMPARE(int(WebNavigation::decide(QUrl(QStringLiteral("https://panel.example/admin")), QUrl(target), mainFrame)), verdict);
    }

    // The real window on the local service: the page itself tries to go elsewhere. (A page of
    // the web may not even ask for a local file: the engine stops that before asking the window.)
    void windowStaysOnTheServicesOrigin_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("verdict");
        QTest::newRow("the program's own QML") << QStringLiteral("qrc:/Kovena/Frame/Main.qml") << int(WebNavigation::Refuse);
        // Another origin on loopback: the same service under another host name.
        QTest::newRow("another origin") << QStringLiteral("http://localhost:%1/") << int(WebNavigation::Browser);
    }

    void windowStaysOnTheServicesOrigin()
    {
        QFETCH(QString, target);
        QFETCH(int, verdict);
        if (target.contains(QStringLiteral("%1")))
            target = target.arg(QUrl(m_service->base()).port());
        QQuickWindow *window = openAdminWindow();
        QVERIFY(window);
        QTRY_COMPARE_WITH_TIMEOUT(pageHeading(window), QStringLiteral("Директорская панель"), pageTimeout);
        QQuickItem *view = findItem(window->contentItem(), QStringLiteral("webView"));
        const QUrl before = view->property("url").toUrl();
        // In place before the page tries to leave, so an address meant for the browser lands in
        // the list and no real browser is started.
        BrowserStandIn browser;
        QSignalSpy refused(&host().navigation(), &WebNavigation::refused);
        evaluateInPage(window, QStringLiteral("location.href = %1; true").arg(jsString(target)));
        QVERIFY(refused.count() > 0 || refused.wait(pageTimeout));
        QCOMPARE(refused.first().at(0).toUrl(), QUrl(target));
        QCOMPARE(refused.first().at(1).value<WebNavigation::Verdict>(), WebNavigation::Verdict(verdict));
        // The refused signal comes for both verdicts; this tells them apart. An address for the
        // browser is opened exactly once, and a refused one is not opened at all.
        QCOMPARE(browser.opened, verdict == WebNavigation::Browser ? QList<QUrl>{QUrl(target)} : QList<QUrl>{});
        QCOMPARE(view->property("url").toUrl(), before);
        QCOMPARE(pageHeading(window), QStringLiteral("Директорская панель"));
    }

    // The rows hold names because the objects do not exist yet when the data is built; the test
    // creates them and looks the name up.
    void onlyTheMainWindowsBuiltInInterfaceMayAsk_data()
    {
        QTest::addColumn<QString>("requester");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("the launcher of the main window") << "launcher" << true;
        QTest::newRow("an object without an interface") << "plain" << false;
        QTest::newRow("a file from the disk in the main window") << "file" << false;
        QTest::newRow("a built-in file in another engine") << "engine" << false;
        QTest::newRow("the admin window's web view") << "webview" << false;
        QTest::newRow("nobody") << "none" << false;
    }
    void onlyTheMainWindowsBuiltInInterfaceMayAsk()
    {
        QFETCH(QString, requester);
        QFETCH(bool, allowed);
        QQuickWindow *admin = openAdminWindow();
        QVERIFY(admin);

        QObject plain;
        // The engine reads the file by its name, so the text has to be written out by close()
        // first. The file itself stays until this object is destroyed.
        QTemporaryFile file(QDir::tempPath() + QStringLiteral("/XXXXXX.qml"));
        QVERIFY(file.open());
        file.write("import QtQml\nQtObject {}\n");
        file.close();
        QQmlComponent fromDisk(m_program->view().engine(), QUrl::fromLocalFile(file.fileName()));
        std::unique_ptr<QObject> diskObject(fromDisk.create());
        // Declared before the object made from it, so that the object is destroyed while its
        // engine still exists.
        QQmlEngine otherEngine;
        QQmlComponent elsewhere(&otherEngine);
        // The text is handed over directly and the address only says where it claims to come from.
        // With a built-in address, the engine is the one thing that sets this object apart from
        // the allowed interface.
        elsewhere.setData("import QtQml\nQtObject {}\n", QUrl(QStringLiteral("qrc:/Kovena/Frame/Elsewhere.qml")));
        std::unique_ptr<QObject> otherObject(elsewhere.create());
        const QHash<QString, const QObject *> requesters{
            {QStringLiteral("launcher"), launcher()},
            {QStringLiteral("plain"), &plain},
            {QStringLiteral("file"), diskObject.get()},
            {QStringLiteral("engine"), otherObject.get()},
            {QStringLiteral("webview"), findItem(admin->contentItem(), QStringLiteral("webView"))},
            {QStringLiteral("none"), nullptr},
        };
        const QObject *asking = requesters.value(requester);
        // An object that failed to be created would be null and be refused like "nobody", and its
        // row would pass without testing anything.
        QVERIFY(requester == QLatin1String("none") || asking);

        // The same rule on a host with a recording notification facility.
        RecordingNotifications notifications;
        // A host separate from the program's, so its windows and notifications do not mix with
        // those of the other tests. It is given the real main window, because the rule is about
        // who belongs to that window.
        WindowHost windows(QString(), notifications);
        windows.setMainWindow(&m_program->view());
        QCOMPARE(windows.allows(asking), allowed);

        // An empty optional is itself an answer here, the one a refused requester gets, so a
        // separate flag tells it from no answer yet.
        std::optional<bool> found;
        bool foundArrived = false;
        windows.findWindow(asking, QStringLiteral("main"), this, [&](std::optional<bool> answer) {
            found = answer;
            foundArrived = true;
        });
        std::optional<bool> focused;
        windows.focusWindow(asking, QStringLiteral("main"), this, [&](bool done) { focused = done; });
        // Starts as false, which neither outcome expects: the answer has to replace it with true
        // or with nothing.
        std::optional<bool> permission = false;
        bool permissionArrived = false;
        windows.notificationPermission(asking, this, [&](std::optional<bool> answer) {
            permission = answer;
            permissionArrived = true;
        });
        std::optional<QString> requested;
        bool requestArrived = false;
        windows.requestNotificationPermission(asking, this, [&](std::optional<QString> answer) {
            requested = answer;
            requestArrived = true;
        });
        std::optional<bool> shown;
        windows.showNotification(asking, QStringLiteral("t"), QStringLiteral("b"), this, [&](bool done) { shown = done; });
        QSignalSpy created(&windows, &WindowHost::webWindowCreated);
        const bool started = windows.createWebWindow(asking, {QStringLiteral("probe"), QUrl(QStringLiteral("about:blank")),
                                                              QStringLiteral("probe"), 200, 200, false},
                                                     this, {});
        // Refused requests are answered too, so all five callbacks are waited for in either case
        // before the values are compared.
        QTRY_VERIFY(foundArrived && focused && permissionArrived && requestArrived && shown);

        QCOMPARE(found, allowed ? std::optional<bool>(true) : std::nullopt);
        QCOMPARE(*focused, allowed);
        QCOMPARE(permission, allowed ? std::optional<bool>(true) : std::nullopt);
        QCOMPARE(requested, allowed ? std::optional<QString>(QStringLiteral("granted")) : std::nullopt);
        QCOMPARE(*shown, allowed);
        // Finding and focusing a window leave no entry. For a refused requester the list has to be
        // empty: the refusal comes before the notification facility is asked anything.
        const QStringList reached{QStringLiteral("granted?"), QStringLiteral("request"), QStringLiteral("show: t | b")};
        QCOMPARE(notifications.calls, allowed ? reached : QStringList());
        QCOMPARE(started, allowed);
        if (allowed) {
            QVERIFY(created.count() == 1 || created.wait(pageTimeout));
            QCOMPARE(windows.window(QStringLiteral("probe"))->objectName(), QStringLiteral("probe"));
        } else {
            QCOMPARE(windowsLabelled(QStringLiteral("probe")).size(), 0);
        }
    }
};

// Written out instead of using Qt Test's macro, because the style and the web engine's preparation
// have to come before the application object and before any QML is loaded.
int main(int argc, char **argv)
{
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    ApplicationHost::prepareForWebWindows();
    QGuiApplication app(argc, argv);
    TestAdminWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_adminwindow.moc"
