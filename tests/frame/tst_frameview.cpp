// The frame's views under a real window: the failure boundary around deliberately failing
// screens, the room's sign-in form, and a whole sign-in against the local panel service.
#include "appframe.h"
#include "knownsession.h"
#include "kovenamain.h"
#include "messagerecorder.h"
#include "panelrecords.h"
#include "panelservice.h"
#include "programwindow.h"
#include "scriptedserver.h"
#include "screenloader.h"
#include "signinflow.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>

using namespace kovena;

/** Lets a test decide whether the fixture screen Throws.qml fails. */
class FixtureSwitch : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool failing MEMBER failing NOTIFY failingChanged)
public:
    // Starts true, so a test that does nothing gets the failing fixture. A plain assignment
    // changes the value without notice, which is enough before a screen is built. To reach a
    // screen already on view, write it through the property system.
    bool failing = true;
Q_SIGNALS:
    // Emitted by the property's generated setter when a write through setProperty() or QML changes
    // the value. Assigning the member directly does not emit it, so bindings already evaluated
    // would keep their old result.
    void failingChanged();
};

namespace {

/** What Qt has logged since the test function began. */
QStringList diagnostics()
{
    // init() clears the recorder before each test function and each data row, so the counts taken
    // from this list cover a single row.
    return MessageRecorder::lines();
}

/** Every accessible object at or below @p iface, depth first. */
void collectAccessible(QAccessibleInterface *iface, QList<QAccessibleInterface *> &into)
{
    // Stops at a missing child and at an object already collected, which also ends a cycle between
    // parent and child. The size limit bounds the walk, since each contains() is a linear search
    // over what has been gathered.
    if (!iface || into.contains(iface) || into.size() > 5000)
        return;
    // Added before its children are visited, so a child that leads back here is recognised and the
    // recursion ends.
    into.append(iface);
    for (int i = 0; i < iface->childCount(); ++i)
        collectAccessible(iface->child(i), into);
}

/** Whether @p role is one a user operates, which must carry a name. */
bool isControl(QAccessible::Role role)
{
    // Roles not listed fall to the default and are left out of ControlTree altogether: they are
    // neither offered by name nor reported when they have none.
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::EditableText:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::ComboBox:
    case QAccessible::Link:
    case QAccessible::PageTab:
        return true;
    default:
        return false;
    }
}

/** The shown controls of the window's accessibility tree, as "name" by role; unnamed ones listed apart. */
struct ControlTree {
    // Flattens the accessibility tree below the window once and sorts the result into the two
    // containers. It is a snapshot: controls that appear or go afterwards are not reflected, so
    // the tests build a new one after each change of screen.
    explicit ControlTree(QWindow &window)
    {
        QList<QAccessibleInterface *> all;
        collectAccessible(QAccessible::queryAccessibleInterface(&window), all);
        for (QAccessibleInterface *iface : all) {
            // Validity is asked first, because the role and state of an interface whose object is
            // gone must not be read.
            if (!iface->isValid() || !isControl(iface->role()) || iface->state().invisible)
                continue;
            // Trimmed, so a name made of blanks alone counts as no name.
            const QString name = iface->text(QAccessible::Name).trimmed();
            if (name.isEmpty()) {
                const QObject *object = iface->object();
                // Gives a failing test something to find the control by. A button with the object
                // name "copy" and the class QQuickItem would read "copy QQuickItem (role 43)"; an
                // interface without an object shows "?" instead.
                unnamed.append(QStringLiteral("%1 (role %2)")
                                   .arg(object ? object->objectName() + QLatin1Char(' ') + QString::fromLatin1(object->metaObject()->className())
                                               : QStringLiteral("?"))
                                   .arg(int(iface->role())));
            } else {
                // Several controls may carry the same label, hence the multi-hash. A lookup with
                // value() then returns the one inserted last.
                controls.insert(name, iface);
            }
        }
    }
    // The interfaces are borrowed from Qt's accessibility layer and hold good only while their
    // items exist. Don't keep a tree across a change of screen.
    QMultiHash<QString, QAccessibleInterface *> controls;
    QStringList unnamed;
};

QUrl fixture(const QString &file)
{
    return QUrl(QStringLiteral("qrc:/fixtures/") + file);
}

} // namespace

// Tests of the boundary and the sign-in form load small host fixtures; those of the whole program
// load interfaceUrl() against PanelService, or against ScriptedServer where the replies must be
// chosen. Each test builds its own ProgramWindow, and what they share is the fixture switch and
// the message recorder, both reset by init().
class TestFrameView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once, before the first test. The singleton type has to be registered before an engine
    // loads a fixture that imports FrameFixtures.
    void initTestCase()
    {
        // A static local can be used inside the lambda without being captured, so the callback
        // still finds the switch when a later engine asks for it.
        static FixtureSwitch *shared = &m_switch;
        qmlRegisterSingletonType<FixtureSwitch>("FrameFixtures", 1, 0, "FixtureSwitch", [](QQmlEngine *, QJSEngine *) -> QObject * {
            // Without this the engine would take the returned object as its own and delete it when
            // the window closes. The switch is a member of the test object and has to outlive the
            // engines of all the windows.
            QJSEngine::setObjectOwnership(shared, QJSEngine::CppOwnership);
            return shared;
        });
        // Installed ahead of the first window, because several tests count messages that are
        // logged while a screen is being built.
        MessageRecorder::install(true);
        QVERIFY(interfaceUrl().isValid()); // links the program's QML modules
    }

    void init()
    {
        // Runs before each test function and each data row. The windows are locals of the tests,
        // so none is listening here and the plain assignment below needs no change signal.
        MessageRecorder::clear();
        m_switch.failing = true;
    }

    // reportStart is compared as a prefix. Where it ends in a newline the whole first line is
    // fixed, as with "Error: boom while building"; where it ends after the colon only the kind of
    // error is, and the wording that follows is left open.
    void boundaryCatchesAFailedBuild_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("reportStart");
        QTest::newRow("script error while created") << "Throws.qml" << "Error: boom while building\n";
        QTest::newRow("binding that throws") << "BadBinding.qml" << "TypeError: ";
        QTest::newRow("file that does not compile") << "Broken.qml" << "ComponentError: ";
        QTest::newRow("file that does not exist") << "Missing.qml" << "ComponentError: ";
        QTest::newRow("delegate failing in the first frame") << "DelegateError.qml" << "ReferenceError: undefinedThing is not defined\n";
        QTest::newRow("an input the frame does not offer")
            << "NeedsInput.qml" << "ComponentError: Required property quotaIndex was not initialized\n";
    }

    // Builds the host with one failing screen and follows the failure from the boundary's
    // properties to the card, the log and the clipboard. The report is read once from the
    // boundary, and the later places are compared with that copy.
    void boundaryCatchesAFailedBuild()
    {
        QFETCH(QString, file);
        QFETCH(QString, reportStart);
        // The first argument is the service's address in tests that run one. It is empty here, as
        // these fixtures are judged without a service.
        ProgramWindow window(QString(), fixture(QStringLiteral("BoundaryHost.qml")), {{QStringLiteral("screen"), fixture(file)}});
        // Checked before waiting for the window, so a host that did not load ends the test with
        // its own message rather than a timeout.
        QVERIFY2(!window.loadError, qPrintable(window.loadError.value_or(QString())));
        QVERIFY(QTest::qWaitForWindowExposed(&window.view()));
        QQuickItem *boundary = window.item(QStringLiteral("boundary"));
        QVERIFY(boundary);
        // Waited for, because not all rows fail during construction: the delegate row fails only
        // when the first frame is prepared.
        QTRY_VERIFY(boundary->property("failed").toBool());

        const QString report = boundary->property("report").toString();
        QVERIFY2(report.startsWith(reportStart), qPrintable(report));
        // The report is the message line followed by a trace, so two lines are the least and six
        // the most allowed. A newline at the end would count as one more, empty line.
        const QStringList lines = report.split(QLatin1Char('\n'));
        QVERIFY2(lines.size() >= 2 && lines.size() <= 6, qPrintable(report));
        // section() cuts the file name at its first dot, so "Throws.qml" is looked for as "in
        // Throws". A report that fills all six lines is accepted without it, since the screen's
        // own entry may lie further down the trace than the report reaches.
        QVERIFY2(report.contains(QStringLiteral("in ") + file.section(QLatin1Char('.'), 0, 0)) || lines.size() == 6,
                 qPrintable(report));
        QCOMPARE(window.text(QStringLiteral("failureHeading")), QStringLiteral("ОШИБКА · progress"));
        QVERIFY(window.item(QStringLiteral("failureCard")));
        QCOMPARE(window.text(QStringLiteral("failureReport")), report);

        // Written once to the diagnostic output, with the whole trace.
        const QStringList written = diagnostics().filter(QStringLiteral("Ошибка экрана:"));
        // Exactly one: a boundary that reported again on a redraw, or both from the engine and
        // from itself under this heading, would fail here.
        QCOMPARE(written.size(), 1);
        QVERIFY(written.first().startsWith(QStringLiteral("Ошибка экрана: ") + reportStart));

        window.click(QStringLiteral("copyReportButton"));
        // Compared with the text read before the click, so copying must neither shorten nor
        // reformat the report.
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), report);
    }

    // Presses the retry button twice, once with the fixture still failing and once after it is
    // mended, to show that each press builds the screen anew and that the card goes only when the
    // build succeeds.
    void retryBuildsTheScreenAfresh()
    {
        ProgramWindow window(QString(), fixture(QStringLiteral("BoundaryHost.qml")), {{QStringLiteral("screen"), fixture(QStringLiteral("Throws.qml"))}});
        QVERIFY(QTest::qWaitForWindowExposed(&window.view()));
        QQuickItem *boundary = window.item(QStringLiteral("boundary"));
        QTRY_VERIFY(boundary->property("failed").toBool());
        window.click(QStringLiteral("retryButton"));
        QVERIFY(boundary->property("failed").toBool()); // still failing: the card stays
        // A plain assignment, so no signal tells the interface that anything changed. The recovery
        // can then come only from the next press, which reads the switch again while building.
        m_switch.failing = false;
        window.click(QStringLiteral("retryButton"));
        QTRY_VERIFY(!boundary->property("failed").toBool());
        // The flag alone would not prove a recovery; the boundary must also hold a built item.
        QVERIFY(boundary->property("screen").value<QQuickItem *>());
        QVERIFY(!window.item(QStringLiteral("failureCard")));
    }

    // Both fixtures build cleanly while the switch is off and break once it is turned on.
    // screenName is the object name by which the test sees the screen arrive and later sees it
    // gone.
    void boundaryCatchesALaterFailure_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("screenName");
        QTest::addColumn<QString>("reportStart");
        QTest::newRow("a binding of the screen") << "LaterFailure.qml" << "laterScreen"
                                                 << "ReferenceError: undefinedThing is not defined\n";
        QTest::newRow("inside a shared component") << "SharedFailure.qml" << "sharedScreen" << "TypeError: ";
    }

    void boundaryCatchesALaterFailure()
    {
        QFETCH(QString, file);
        QFETCH(QString, screenName);
        QFETCH(QString, reportStart);
        // Must come before the window is built, since init() leaves the switch on and the screen
        // would fail at once instead of later.
        m_switch.failing = false;
        ProgramWindow window(QString(), fixture(QStringLiteral("BoundaryHost.qml")), {{QStringLiteral("screen"), fixture(file)}});
        QVERIFY(QTest::qWaitForWindowExposed(&window.view()));
        QQuickItem *boundary = window.item(QStringLiteral("boundary"));
        QTRY_VERIFY(window.item(screenName));
        // Well past the first frames.
        QSignalSpy swapped(&window.view(), &QQuickWindow::frameSwapped);
        // Each update() asks for a frame, because a window with nothing to redraw swaps none and
        // the wait would run out. After three swaps with no failure, the one provoked next cannot
        // be put down to the build.
        for (int frame = 0; frame < 3; ++frame) {
            window.view().update();
            QVERIFY(swapped.wait(5000));
        }
        QVERIFY(!boundary->property("failed").toBool());

        // Written through the property, unlike the assignment above, so failingChanged() is
        // emitted and the bindings on view are evaluated again before the call returns. That is
        // why the next line can check the flag without waiting.
        m_switch.setProperty("failing", true);
        QVERIFY(boundary->property("failed").toBool());
        const QString report = boundary->property("report").toString();
        QVERIFY2(report.startsWith(reportStart), qPrintable(report));
        // No allowance for a full-length report here, unlike in the test of failed builds: the
        // file has to be named in it.
        QVERIFY2(report.contains(QStringLiteral("in ") + file.section(QLatin1Char('.'), 0, 0)), qPrintable(report));
        // The flag and the report are there at once, while showing the card and removing the
        // broken screen are given further turns of the event loop.
        QTRY_VERIFY(window.item(QStringLiteral("failureCard")));
        QTRY_VERIFY(!window.item(screenName));
        QCOMPARE(diagnostics().filter(QStringLiteral("Ошибка экрана:")).size(), 1);
    }

    // An error in a signal handler is not a failure of the screen: the engine logs it, and the
    // boundary keeps the item, leaves its flag off and writes no report. The check of the log
    // comes first because the other three would also hold if the click had missed the area.
    void failureOfTheScreensOwnEventHandlingLeavesItInPlace()
    {
        ProgramWindow window(QString(), fixture(QStringLiteral("BoundaryHost.qml")),
                             {{QStringLiteral("screen"), fixture(QStringLiteral("HandlerError.qml"))}});
        QVERIFY(QTest::qWaitForWindowExposed(&window.view()));
        QTRY_VERIFY(window.item(QStringLiteral("handlerScreen")));
        window.click(QStringLiteral("clickArea"));
        // The handler ran and failed (the engine said so) while the click was delivered.
        QVERIFY(!diagnostics().filter(QStringLiteral("undefinedHandlerThing")).isEmpty());
        QVERIFY(!window.item(QStringLiteral("boundary"))->property("failed").toBool());
        QVERIFY(window.item(QStringLiteral("handlerScreen")));
        QVERIFY(diagnostics().filter(QStringLiteral("Ошибка экрана:")).isEmpty());
    }

    // Compiles each screen of the table in a bare engine without creating it. This finds a wrong
    // path, a syntax error or an import that does not resolve; errors that arise only while a
    // screen is created don't show here.
    void everyScreenOfTheTableIsBuiltIn()
    {
        QQmlEngine engine;
        // Lets imports resolve to modules held in the program's resources.
        engine.addImportPath(QStringLiteral("qrc:/"));
        const QVariantMap screens = AppFrame::builtInScreens();
        // An empty table would let the loop below pass without checking anything.
        QVERIFY(!screens.isEmpty());
        for (auto screen = screens.cbegin(); screen != screens.cend(); ++screen) {
            // Resource URLs are loaded within the constructor, so the result can be asked for
            // straight away. A screen that had to come over the network would still be loading and
            // would fail the check.
            QQmlComponent component(&engine, screen.value().toUrl());
            QVERIFY2(component.isReady(), qPrintable(screen.key() + QLatin1String(": ") + component.errorString()));
        }
    }

    // The counterpart of the failure tests: a sound screen is stretched to the boundary, and the
    // boundary stays quiet through the frames that follow.
    void healthyScreenFillsTheArea()
    {
        ProgramWindow window(QString(), fixture(QStringLiteral("BoundaryHost.qml")), {{QStringLiteral("screen"), fixture(QStringLiteral("Good.qml"))}});
        QVERIFY(QTest::qWaitForWindowExposed(&window.view()));
        QQuickItem *screen = window.item(QStringLiteral("goodScreen"));
        QVERIFY(screen);
        QCOMPARE(screen->size(), window.item(QStringLiteral("boundary"))->size());
        // A fixed number as well, because two items that were both empty would pass the comparison
        // of sizes.
        QCOMPARE(screen->width(), 1280.0);
        // Past the first frames, in which a late failure would still count.
        QVERIFY(QTest::qWaitForWindowExposed(&window.view()));
        QSignalSpy swapped(&window.view(), &QQuickWindow::frameSwapped);
        // Frames are requested one at a time, as an idle window would not draw them by itself.
        // Only after them does an unset flag show that the screen has settled.
        for (int frame = 0; frame < 2; ++frame) {
            window.view().update();
            QVERIFY(swapped.wait(5000));
        }
        QVERIFY(!window.item(QStringLiteral("boundary"))->property("failed").toBool());
        QVERIFY(diagnostics().filter(QStringLiteral("Ошибка экрана:")).isEmpty());
    }

    // Loads the form by itself, without the frame or a service. The last argument fills the store
    // before the form reads it, so the form opens with the number used last already typed in.
    void roomSignInForm()
    {
        ProgramWindow window(QString(), fixture(QStringLiteral("RoomSignInHost.qml")), {},
                      {{QString::fromLatin1(SignInFlow::lastIdKey), QStringLiteral("700100200")}});
        QVERIFY2(!window.loadError, qPrintable(window.loadError.value_or(QString())));
        QVERIFY(QTest::qWaitForWindowExposed(&window.view()));
        QQuickItem *field = window.item(QStringLiteral("telegramIdField"));
        QVERIFY(field);
        // typeText() and keyClick() send keys to the window, which passes them to the item in
        // focus, so the typing below depends on this.
        QTRY_VERIFY(field->hasActiveFocus());
        QCOMPARE(field->property("text").toString(), QStringLiteral("700100200"));
        QTRY_COMPARE(field->property("selectedText").toString(), QStringLiteral("700100200"));
        QCOMPARE(window.text(QStringLiteral("requestCodeButton")), QStringLiteral("Получить код"));

        // Typing replaces the selection; anything but digits vanishes.
        typeText(&window.view(), QStringLiteral("12a3"));
        // Starting from the selected "700100200", the "1" replaces it, "2" is added, "a" is
        // dropped and "3" is added, which leaves "123".
        QCOMPARE(field->property("text").toString(), QStringLiteral("123"));
        // Three digits are too few to be taken as an ID, so this press leads to the message
        // instead of a request.
        QTest::keyClick(&window.view(), Qt::Key_Return);
        // Compared without waiting: the refusal is decided in the form itself, not by a reply.
        QCOMPARE(window.text(QStringLiteral("signInMessage")),
                 QStringLiteral("Telegram ID — это число. Узнать своё: команда /id в боте."));

        // Watches from before the click, and exactly one signal is expected: the link asks for the
        // reload, and what it does is covered by the next test.
        QSignalSpy reload(&window.context->mainInterface, &MainInterface::reloadRequested);
        window.click(QStringLiteral("siteLink"));
        QCOMPARE(reload.size(), 1);
    }

    // Leaves two traces before the reload, typed text in the old form and a changed setting in the
    // store. Afterwards the first must be gone and the second picked up, which holds only if the
    // interface is really built again.
    void reloadStartsTheInterfaceAfresh()
    {
        PanelService service(QStringLiteral(KOVENA_PANEL_SERVER));
        ProgramWindow window(service.base(), interfaceUrl());
        QVERIFY(QTest::qWaitForWindowExposed(&window.view()));
        QTRY_VERIFY(window.item(QStringLiteral("telegramIdField")));
        // Left unsent, so the text exists only in the form that the reload throws away.
        typeText(&window.view(), QStringLiteral("42"));
        QCOMPARE(window.text(QStringLiteral("telegramIdField")), QStringLiteral("42"));
        // Kept only to compare addresses. The object may be deleted by the reload, so don't read
        // through this pointer afterwards.
        QObject *before = window.view().rootObject();
        // Another copy of the program changed the look meanwhile; a fresh start reads it.
        window.context->store.setValue(QStringLiteral("kovena-app-settings"), QStringLiteral("{\"preset\":\"light\"}"));

        window.context->mainInterface.reload();
        // The root object can be missing for a moment between the old interface and the new one,
        // so a null root does not count as the change.
        QTRY_VERIFY(window.view().rootObject() && window.view().rootObject() != before);
        QTRY_VERIFY(window.item(QStringLiteral("telegramIdField")));
        QCOMPARE(window.text(QStringLiteral("telegramIdField")), QString());
        QCOMPARE(window.context->theme.preset(), QStringLiteral("light"));
    }

    // Signs in successfully and then lets the probe that should open the frame fail. The user must
    // end up on the number with the service's own message, not in a half-open frame or on the
    // loading view.
    void failedProbeAfterSignInSaysWhatFailed()
    {
        ScriptedServer server;
        // The replies are used in the order the requests arrive: the probe at start, the request
        // for a code, the check of the code, and then the probe with the new token.
        server.enqueue({200, "{\"authorized\":false}"});
        server.enqueue({200, "{\"token\":\"t-1\"}"});
        server.enqueue({200, "{\"token\":\"bearer-0123456789abcdef\"}"});
        // The first of these answers the second probe. The other two are spare, so a further
        // request would meet the same failure instead of an empty queue.
        for (int i = 0; i < 3; ++i)
            server.enqueue({503, "{\"error\":\"Сервис недоступен\"}"});
        ProgramWindow window(server.base(), interfaceUrl());
        // Set up before the window is exposed, so the probe made at start is among the four
        // replies counted below.
        QSignalSpy finished(&window.context->network, &QNetworkAccessManager::finished);
        QVERIFY(QTest::qWaitForWindowExposed(&window.view()));
        QVERIFY(window.signInThroughWelcome(QStringLiteral("700100200"), QStringLiteral("123456")));

        // The probe, the code, the check, the second probe: the frame has handled all four.
        QTRY_COMPARE(finished.size(), 4);
        // Index 3 is the fourth request. It can be read without a bounds check because four
        // replies have already finished.
        QCOMPARE(server.requests.at(3).target, QByteArray("/api/room/me"));
        // Absences mean something only now that the last reply is in; asked earlier, they would
        // hold simply because nothing had been built yet.
        QVERIFY(!window.item(QStringLiteral("sidebar")));
        QVERIFY(!window.item(QStringLiteral("loadingView")));
        // The welcome screen says what failed and is back on the number, still typed in, so one
        // press asks for a new code.
        QTRY_COMPARE(window.text(QStringLiteral("signInMessage")), QStringLiteral("Сервис недоступен"));
        QVERIFY(!window.item(QStringLiteral("codeField")));
        QVERIFY(window.waitForFocus(QStringLiteral("telegramIdField")));
        QCOMPARE(window.text(QStringLiteral("telegramIdField")), QStringLiteral("700100200"));
    }

    void offlineStart_data()
    {
        QTest::addColumn<bool>("known");
        QTest::newRow("a session known from before: the frame") << true;
        QTest::newRow("nothing known: the welcome screen says what failed") << false;
    }

    // A start while the service is out of reach, a token stored: with a session known from the
    // last probe that reached it, the frame as it was with a quiet banner and its retry, and the
    // screens that need no service at work; without one, the welcome screen says what failed.
    void offlineStart()
    {
        QFETCH(bool, known);
        ScriptedServer server;
        // Several alike, so that more than one attempt meets the same outage. Those left over are
        // dropped further down, before the service is played as back.
        for (int i = 0; i < 8; ++i)
            server.enqueue({0, {}, {}, 0, true});
        // The last argument is called with the program's context, which lets the test fill the
        // store as an earlier run would have left it before the interface makes its first probe.
        ProgramWindow window(server.base(), interfaceUrl(), {}, {}, [known](AppContext &context) {
            // The store holds the token in sealed form only. If sealing yields nothing, nothing is
            // stored.
            if (const auto sealed = context.secrets->seal("bearer-offline-0123456789"))
                context.store.setValue(QString::fromLatin1(PanelApi::tokenKey), *sealed);
            if (known) {
                // Goes through KnownSession instead of writing the store by hand, so the test does
                // not depend on how a session is laid out there.
                KnownSession(context.store)
                    .keep(SessionInfo::fromJson({{QStringLiteral("authorized"), true},
                                                 {QStringLiteral("name"), QStringLiteral("Ольга")},
                                                 {QStringLiteral("company"), QStringLiteral("Север")}}));
            }
        });
        QVERIFY(QTest::qWaitForWindowExposed(&window.view()));
        auto *frame = window.view().rootObject()->property("frame").value<AppFrame *>();
        QVERIFY(frame);
        // Until loading is over neither outcome has been reached, and the checks for missing items
        // below would prove nothing. The limit is longer than the five seconds QTRY_VERIFY allows
        // by default.
        QTRY_VERIFY_WITH_TIMEOUT(!frame->isLoading(), 15000);
        if (!known) {
            // With no session to fall back on the frame must stay closed, so this row ends here
            // and the rest of the test belongs to the known session.
            QTRY_COMPARE(window.text(QStringLiteral("signInMessage")), QString::fromUtf8(panelText::unreachable));
            QVERIFY(!window.item(QStringLiteral("sidebar")));
            QVERIFY(!window.item(QStringLiteral("offlineBanner")));
            return;
        }
        QTRY_VERIFY(window.item(QStringLiteral("sidebar")));
        QVERIFY(frame->isOffline());
        QCOMPARE(frame->nameLine(), QStringLiteral("Ольга"));
        QTRY_VERIFY(window.item(QStringLiteral("offlineBanner")));
        QCOMPARE(window.text(QStringLiteral("offlineText")), QStringLiteral("Нет связи с сервером"));
        // The loader may remain in place so long as it holds no sign-in form; either state means
        // the welcome screen is gone.
        QVERIFY(!window.item(QStringLiteral("welcomeLoader")) || !window.item(QStringLiteral("telegramIdField")));

        // The guide needs no service.
        frame->selectTab(QStringLiteral("guide"));
        // The page field appears once the guide is up, which is given a longer limit too.
        QTRY_VERIFY_WITH_TIMEOUT(window.item(QStringLiteral("pageInput")), 15000);
        QVERIFY(!window.item(QStringLiteral("failureCard")));

        // The service back: one press, and the banner goes.
        server.dropQueued();
        server.enqueue({200, "{\"authorized\":true,\"name\":\"Ольга\",\"company\":\"Север\",\"used\":2,\"limit\":20}"});
        window.click(QStringLiteral("reconnectButton"));
        QTRY_VERIFY(!frame->isOffline());
        QTRY_VERIFY(!window.item(QStringLiteral("offlineBanner")));
        // JSON numbers are read as doubles, hence 2.0 for the "used":2 above. The value comes only
        // from this reply, as the session kept before had none.
        QCOMPARE(frame->session().usedValue(), QVariant(2.0));
        // Coming back online leaves the guide on view; the user is not sent back to the first
        // screen.
        QVERIFY(window.item(QStringLiteral("pageInput")));
    }

    // One pass through the program as a user sees it: refused numbers and codes, the sign-in, the
    // sidebar, a missing screen, and the sign-out. The steps build on each other, as the text left
    // in a field is often the start of the next one.
    void signInAndOutAgainstTheLocalService()
    {
        PanelService service(QStringLiteral(KOVENA_PANEL_SERVER));
        QVERIFY(service.isRunning());
        ProgramWindow window(service.base(), interfaceUrl());
        QVERIFY2(!window.loadError, qPrintable(window.loadError.value_or(QString())));
        QVERIFY(QTest::qWaitForWindowExposed(&window.view()));

        QTRY_VERIFY(window.item(QStringLiteral("telegramIdField")));
        QQuickItem *idField = window.item(QStringLiteral("telegramIdField"));
        QTRY_VERIFY(idField->hasActiveFocus());
        // Nothing is reported before the first attempt to sign in.
        QVERIFY(!window.item(QStringLiteral("signInMessage")));

        typeText(&window.view(), QStringLiteral("12a3-4"));
        QCOMPARE(idField->property("text").toString(), QStringLiteral("1234"));
        QTest::keyClick(&window.view(), Qt::Key_Return);
        // Four digits are still refused. The text stays in the field, so the "5" typed next
        // completes it to "12345", which is accepted.
        QCOMPARE(window.text(QStringLiteral("signInMessage")), QStringLiteral("Telegram ID — это число. Узнать своё: /id в боте."));

        typeText(&window.view(), QStringLiteral("5"));
        QTest::keyClick(&window.view(), Qt::Key_Return);
        QTRY_VERIFY(window.item(QStringLiteral("codeField")));
        QQuickItem *codeField = window.item(QStringLiteral("codeField"));
        QTRY_VERIFY(codeField->hasActiveFocus());
        // This service is started without a fixed code, so the test has to ask it which one it
        // issued for the number.
        const QString code = service.codeFor(QStringLiteral("12345"));
        QVERIFY(!code.isEmpty());

        // Five of the six digits, to be refused in the form itself without a request.
        typeText(&window.view(), code.left(5));
        QTest::keyClick(&window.view(), Qt::Key_Return);
        QCOMPARE(window.text(QStringLiteral("signInMessage")), QStringLiteral("В коде шесть цифр"));

        // Picks a code sure to differ from the issued one: "000000", unless that happens to be the
        // right one, and then "111111".
        const QString wrong = code == QLatin1String("000000") ? QStringLiteral("111111") : QStringLiteral("000000");
        // The five digits typed before are still there, and further typing would only add to them.
        codeField->setProperty("text", QString());
        // Eight characters are typed and the field keeps the first six, so "00000099" ends as
        // "000000".
        typeText(&window.view(), wrong + QStringLiteral("99"));
        QCOMPARE(codeField->property("text").toString(), wrong);
        QTest::keyClick(&window.view(), Qt::Key_Return);
        // The refusal comes from the service this time, so it is waited for. The field is emptied
        // and keeps the focus, which lets the right code be typed straight away.
        QTRY_COMPARE(codeField->property("text").toString(), QString());
        QVERIFY(codeField->hasActiveFocus());
        QVERIFY(!window.text(QStringLiteral("signInMessage")).isEmpty());

        // The code issued before is still accepted after one wrong attempt.
        typeText(&window.view(), code);
        QTest::keyClick(&window.view(), Qt::Key_Return);
        QTRY_VERIFY(window.item(QStringLiteral("sidebar")));
        QVERIFY(!window.item(QStringLiteral("telegramIdField")));
        QCOMPARE(window.text(QStringLiteral("nameLine")), QStringLiteral("Менеджер 12345"));
        QQuickItem *sidebar = window.item(QStringLiteral("sidebar"));
        QCOMPARE(sidebar->width(), 252.0);

        // A manager's administrator entry is locked; choosing it changes nothing.
        QObject *frame = window.view().rootObject()->property("frame").value<QObject *>();
        QVERIFY(frame);
        window.click(QStringLiteral("nav-admin"));
        // "profile" is the entry a new sign-in opens with, so an unchanged tab shows that the
        // click was ignored.
        QCOMPARE(frame->property("tab").toString(), QStringLiteral("profile"));
        window.click(QStringLiteral("nav-guide"));
        QCOMPARE(frame->property("tab").toString(), QStringLiteral("guide"));
        window.click(QStringLiteral("nav-settings"));
        QTRY_COMPARE(window.text(QStringLiteral("heading")), QStringLiteral("Внешний вид"));
        // An entry whose screen is not in the table shows the failure card, never an empty area.
        QVariantMap screens = frame->property("screens").toMap();
        // toMap() returned a copy, so removing the entry has no effect on the frame until the map
        // is set again below.
        screens.remove(QStringLiteral("settings"));
        // Settings is the screen on view, so the test leaves it first. Coming back then makes the
        // frame look the entry up in the shortened table.
        window.click(QStringLiteral("nav-guide"));
        frame->setProperty("screens", screens);
        window.click(QStringLiteral("nav-settings"));
        QTRY_VERIFY(window.item(QStringLiteral("failureCard")));
        QVERIFY(window.text(QStringLiteral("failureReport")).startsWith(QStringLiteral("ScreenMissing: ")));
        // The keyboard reaches the entries too.
        window.item(QStringLiteral("nav-progress"))->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(&window.view(), Qt::Key_Return);
        QCOMPARE(frame->property("tab").toString(), QStringLiteral("progress"));

        window.click(QStringLiteral("logoutButton"));
        QTRY_VERIFY(window.item(QStringLiteral("telegramIdField")));
        QVERIFY(!window.item(QStringLiteral("sidebar")));
        // The frame object outlives the sign-out, but its tab goes back to the first entry, so the
        // next user does not land where the last one left off.
        QCOMPARE(frame->property("tab").toString(), QStringLiteral("profile"));
        // The number used last is offered again, selected.
        idField = window.item(QStringLiteral("telegramIdField"));
        // The field was looked up again just above because the earlier one went away with the
        // welcome screen, and its pointer must not be used any more.
        QCOMPARE(idField->property("text").toString(), QStringLiteral("12345"));
        QTRY_COMPARE(idField->property("selectedText").toString(), QStringLiteral("12345"));
        // Signing out also drops the token held by the panel client, not only the view.
        QCOMPARE(window.context->panel.token(), QString());
    }

    void failingScreenLeavesTheRestWorking()
    {
        // Makes the service issue the code that signInThroughWelcome() types below, so the test
        // need not ask for it.
        PanelService service(QStringLiteral(KOVENA_PANEL_SERVER), {QStringLiteral("--fixed-code"), QStringLiteral("123456")});
        QVERIFY(service.isRunning());
        ProgramWindow window(service.base(), interfaceUrl());
        QVERIFY(QTest::qWaitForWindowExposed(&window.view()));
        QVERIFY(window.signInThroughWelcome(QStringLiteral("700100200"), QStringLiteral("123456")));
        QTRY_VERIFY(window.item(QStringLiteral("sidebar")));

        QObject *frame = window.view().rootObject()->property("frame").value<QObject *>();
        // Replaces the whole table, so only these three entries have a screen from here on.
        // Throws.qml fails because init() has left the switch on.
        frame->setProperty("screens", QVariantMap{{QStringLiteral("progress"), fixture(QStringLiteral("Throws.qml"))},
                                                  {QStringLiteral("psycho"), fixture(QStringLiteral("Good.qml"))},
                                                  {QStringLiteral("profile"), fixture(QStringLiteral("Good.qml"))}});
        window.click(QStringLiteral("nav-progress"));
        QTRY_VERIFY(window.item(QStringLiteral("failureCard")));
        QCOMPARE(window.text(QStringLiteral("failureHeading")), QStringLiteral("ОШИБКА · progress"));
        QCOMPARE(diagnostics().filter(QStringLiteral("Ошибка экрана:")).size(), 1);

        window.click(QStringLiteral("nav-psycho"));
        QTRY_VERIFY(window.item(QStringLiteral("goodScreen")));
        QVERIFY(!window.item(QStringLiteral("failureCard")));

        // Only the switch changes, and without a signal; the entry recovers because choosing it
        // again builds its screen afresh.
        m_switch.failing = false;
        window.click(QStringLiteral("nav-progress"));
        QTRY_COMPARE(frame->property("tab").toString(), QStringLiteral("progress"));
        // The loader is looked up on each try and tested before its property is read, as either it
        // or its screen may not be there yet.
        QTRY_VERIFY(window.item(QStringLiteral("screenLoader"))
                    && window.item(QStringLiteral("screenLoader"))->property("screen").value<QQuickItem *>());
        QVERIFY(!window.item(QStringLiteral("failureCard")));

        // The profile screen gets the session of the last probe.
        window.click(QStringLiteral("nav-profile"));
        // Good.qml serves two entries, but the screen shown just before was Throws.qml, so a
        // goodScreen found now must be the one built for the profile.
        QTRY_VERIFY(window.item(QStringLiteral("goodScreen")));
        const QVariant session = window.item(QStringLiteral("goodScreen"))->property("session");
        QCOMPARE(session.value<SessionInfo>().name, QStringLiteral("Менеджер 700100200"));
    }

    // Follows a search hit from the palette to the place it opens, first in the guide and then in
    // the objections. Pointers to screens, viewers and zoom are fetched again after each hit,
    // because opening one replaces the screen on view.
    void knowledgePaletteOpensHitsInTheirScreens()
    {
        PanelService service(QStringLiteral(KOVENA_PANEL_SERVER), {QStringLiteral("--fixed-code"), QStringLiteral("123456")});
        QVERIFY(service.isRunning());
        ProgramWindow window(service.base(), interfaceUrl());
        QVERIFY(QTest::qWaitForWindowExposed(&window.view()));
        // Hidden until asked for, so looked up among all objects rather than the visible items.
        auto *palette = window.view().rootObject()->findChild<QQuickItem *>(QStringLiteral("knowledgePalette"));
        QVERIFY(palette);
        // Not before sign-in.
        QTRY_VERIFY(window.item(QStringLiteral("telegramIdField")));
        QTest::keyClick(&window.view(), Qt::Key_K, Qt::ControlModifier);
        QVERIFY(!palette->isVisible());
        QVERIFY(window.signInThroughWelcome(QStringLiteral("700100200"), QStringLiteral("123456")));
        QTRY_VERIFY(window.item(QStringLiteral("sidebar")));
        QObject *frame = window.view().rootObject()->property("frame").value<QObject *>();
        auto *search = palette->property("controller").value<QObject *>();
        // Asks the loader on each call instead of keeping a pointer, since the screen is rebuilt
        // during the test. Returns null while there is no loader or no screen.
        const auto screen = [&] {
            QQuickItem *loader = window.item(QStringLiteral("screenLoader"));
            return loader ? loader->property("screen").value<QQuickItem *>() : nullptr;
        };
        // Ctrl+K, the words, and Enter on the first hit once there is one.
        const auto openHit = [&](const QString &query) {
            // Reports trouble through its result, because QVERIFY returns without a value and
            // cannot be used in a function that returns one. The callers wrap the call in QVERIFY
            // instead.
            QTest::keyClick(&window.view(), Qt::Key_K, Qt::ControlModifier);
            if (!QTest::qWaitFor([&] { return window.item(QStringLiteral("paletteInput"))->hasActiveFocus(); }))
                return false;
            typeText(&window.view(), query);
            if (!QTest::qWaitFor([&] { return search->property("count").toInt() > 0; }))
                return false;
            // Sent only once there is a hit, as Enter on an empty list would have nothing to open.
            QTest::keyClick(&window.view(), Qt::Key_Return);
            return true;
        };

        // From inside a text field, which has a use of its own for Ctrl+K.
        window.click(QStringLiteral("nav-objections"));
        QTRY_VERIFY(window.item(QStringLiteral("searchInput")));
        // Puts the focus into the field first, so the shortcut is tried where the text input could
        // take the keys for itself.
        window.item(QStringLiteral("searchInput"))->forceActiveFocus();
        QTest::keyClick(&window.view(), Qt::Key_K, Qt::ControlModifier);
        QVERIFY(palette->isVisible());
        QTRY_VERIFY(window.item(QStringLiteral("paletteInput"))->hasActiveFocus());
        typeText(&window.view(), QStringLiteral("сезонность"));
        QTRY_VERIFY(search->property("count").toInt() > 0);
        QTest::keyClick(&window.view(), Qt::Key_Return);
        QCOMPARE(frame->property("tab").toString(), QStringLiteral("guide"));
        QVERIFY(!palette->isVisible());
        // The tab changes at once, but the guide and its viewer may take longer, so both are
        // waited for before the viewer is read.
        QTRY_VERIFY(screen() && screen()->property("viewer").value<QObject *>());
        QObject *viewer = screen()->property("viewer").value<QObject *>();
        QTRY_COMPARE(viewer->property("controller").value<QObject *>()->property("currentPage").toInt(), 3);
        // What was searched for is marked there, as the guide's own search marks it.
        QObject *found = viewer->property("search").value<QObject *>();
        QTRY_COMPARE(found->property("text").toString(), QStringLiteral("сезонность"));
        QCOMPARE(found->property("currentPage").toInt(), 3);

        // Zoomed in, and the same hit opened again: the guide built afresh keeps the zoom.
        QObject *zoom = viewer->property("zoom").value<QObject *>();
        // invokeMethod() returns false when there is no such method, so a renamed zoomIn fails
        // here and not in a later comparison.
        QVERIFY(QMetaObject::invokeMethod(zoom, "zoomIn"));
        // Remembered so that the rebuilt guide can be compared with it. Zooming by hand has also
        // switched off fitting to the width, which must carry over as well.
        const int percent = zoom->property("percent").toInt();
        QVERIFY(!zoom->property("fitWidth").toBool());
        QQuickItem *zoomedGuide = screen();
        QVERIFY(openHit(QStringLiteral("сезонность")));
        // The tab stays the same, so only a different screen object shows that the guide was built
        // again.
        QTRY_VERIFY(screen() && screen() != zoomedGuide && screen()->property("viewer").value<QObject *>());
        // The old viewer and zoom belong to the guide that was replaced, so both are taken from
        // the new one.
        viewer = screen()->property("viewer").value<QObject *>();
        zoom = viewer->property("zoom").value<QObject *>();
        QTRY_COMPARE(zoom->property("percent").toInt(), percent);
        QVERIFY(!zoom->property("fitWidth").toBool());

        // The screen on view is built afresh at the new place.
        QQuickItem *guide = screen();
        QVERIFY(openHit(QStringLiteral("Не предлагаю менять")));
        QCOMPARE(frame->property("tab").toString(), QStringLiteral("objections"));
        QTRY_VERIFY(screen() && screen() != guide);
        // The screen is told where to open through its place property. The phrase searched for
        // belongs to objection 7 and its script 1.
        const QVariantMap place = screen()->property("place").toMap();
        QCOMPARE(place.value(QStringLiteral("objection")).toInt(), 7);
        QCOMPARE(place.value(QStringLiteral("script")).toInt(), 1);

        // Esc closes without opening anything.
        QTest::keyClick(&window.view(), Qt::Key_K, Qt::ControlModifier);
        QVERIFY(palette->isVisible());
        QTest::keyClick(&window.view(), Qt::Key_Escape);
        QVERIFY(!palette->isVisible());
        QCOMPARE(frame->property("tab").toString(), QStringLiteral("objections"));
    }

    // Sign-in and every screen from the keyboard alone: Ctrl+number picks the entries, Tab goes
    // round each screen and back without a trap, every control on the way and in the
    // accessibility tree has a name, and the states are the real ones.
    void everyScreenByKeyboardAndByName()
    {
        PanelService service(QStringLiteral(KOVENA_PANEL_SERVER), {QStringLiteral("--fixed-code"), QStringLiteral("123456")});
        QVERIFY(service.isRunning());
        ProgramWindow window(service.base(), interfaceUrl());
        QVERIFY(QTest::qWaitForWindowExposed(&window.view()));
        QVERIFY(window.waitForFocus(QStringLiteral("telegramIdField")));
        {
            // Kept in a block of its own, so the borrowed interfaces are not at hand any more once
            // the welcome screen goes.
            const ControlTree welcome(window.view());
            QVERIFY2(welcome.unnamed.isEmpty(), qPrintable(welcome.unnamed.join(QStringLiteral(", "))));
        }
        QVERIFY(window.signInThroughWelcome(QStringLiteral("700100200"), QStringLiteral("123456")));
        QTRY_VERIFY(window.item(QStringLiteral("sidebar")));
        auto *frame = window.view().rootObject()->property("frame").value<AppFrame *>();
        QVERIFY(frame);
        const auto screen = [&] {
            QQuickItem *loader = window.item(QStringLiteral("screenLoader"));
            return loader ? loader->property("screen").value<QQuickItem *>() : nullptr;
        };

        // In the order of the shortcuts, so labels.at(n - 1) belongs to AppFrame::entryAt(n). The
        // seventh label, at index 6, is the locked administrator entry.
        const QStringList labels{QStringLiteral("Мой профиль"), QStringLiteral("Тренировочная комната"),
                                 QStringLiteral("Прогресс"), QStringLiteral("Психотипы"), QStringLiteral("Шпаргалка"),
                                 QStringLiteral("Гайд по продажам"), QStringLiteral("Панель управления"),
                                 QStringLiteral("Настройки")};
        for (int number = 1; number <= 8; ++number) {
            const QString entry = AppFrame::entryAt(number);
            // Needed for the locked entry. At 7 the tab is still "guide" from 6, so that pass
            // expects the guide and checks it a second time.
            const QString before = frame->tab();
            // The codes of the digit keys follow one another, so Key_0 + 3 is Key_3.
            QTest::keyClick(&window.view(), Qt::Key(Qt::Key_0 + number), Qt::ControlModifier);
            // A manager's administrator entry is locked: Ctrl+7 leaves the screen as it was.
            const QString expected = entry == QLatin1String("admin") ? before : entry;
            QCOMPARE(frame->tab(), expected);
            // Accepts the failure card as an end of the wait too. The next line then fails with
            // the report of the broken screen, where a plain wait would only time out.
            QTRY_VERIFY2(screen() || window.item(QStringLiteral("failureCard")), qPrintable(expected));
            QVERIFY2(!window.item(QStringLiteral("failureCard")), qPrintable(window.text(QStringLiteral("failureReport"))));
            QTest::qWait(50); // lets the screen's first frame lay it out

            const ControlTree tree(window.view());
            QVERIFY2(tree.unnamed.isEmpty(), qPrintable(expected + QStringLiteral(": ") + tree.unnamed.join(QStringLiteral(", "))));
            for (int n = 1; n <= 8; ++n) {
                const QString &label = labels.at(n - 1);
                QAccessibleInterface *button = tree.controls.value(label);
                QVERIFY2(button, qPrintable(label));
                // Holds for all eight labels in turn, so exactly the entry on view is marked as
                // checked and the others are not.
                QCOMPARE(button->state().checked, AppFrame::entryAt(n) == expected);
                // Compared as UTF-8: a Latin-1 view of the Cyrillic bytes never equals the label.
                QVERIFY2(button->state().disabled == (label == QStringLiteral("Панель управления")),
                         qPrintable(expected + QStringLiteral(": ") + label));
            }
            QVERIFY(tree.controls.contains(QStringLiteral("Выйти")));

            // Tab goes round: every stop is shown and named, and the walk comes back to its start.
            QQuickItem *start = window.item(QStringLiteral("nav-") + expected);
            QVERIFY(start);
            // Starts from the entry on view with the reason a real Tab key would give, since a
            // button draws its focus ring only when the focus came from the keyboard.
            start->forceActiveFocus(Qt::TabFocusReason);
            QList<QQuickItem *> stops;
            // The limit ends a walk that does not return to its start; the comparison after the
            // loop then fails, as the focus is on some other item.
            for (int i = 0; i < 200; ++i) {
                QTest::keyClick(&window.view(), Qt::Key_Tab);
                QQuickItem *focused = window.view().activeFocusItem();
                QVERIFY2(focused && focused->isVisible(), qPrintable(expected));
                if (focused == start)
                    break;
                // Meeting an earlier stop before the start means that Tab circles among a few
                // items and leaves the rest out of reach.
                QVERIFY2(!stops.contains(focused),
                         qPrintable(expected + QStringLiteral(": Tab came back to ") + focused->objectName()));
                stops.append(focused);
                QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(focused);
                QVERIFY(iface);
                // Items of other roles may take the focus without a name.
                if (isControl(iface->role()))
                    QVERIFY2(!iface->text(QAccessible::Name).trimmed().isEmpty(),
                             qPrintable(expected + QStringLiteral(": ") + focused->objectName()));
                // What draws the focus ring of a button.
                if (focused->property("visualFocus").isValid())
                    QVERIFY2(focused->property("visualFocus").toBool(), qPrintable(focused->objectName()));
            }
            QCOMPARE(window.view().activeFocusItem(), start);
            // Every entry that may be chosen is a stop, the locked one is not, and sign-out is.
            QStringList navSeen;
            for (QQuickItem *stop : std::as_const(stops)) {
                if (stop->objectName().startsWith(QStringLiteral("nav-")) || stop->objectName() == QLatin1String("logoutButton"))
                    navSeen.append(stop->objectName());
            }
            // The entry the walk started from is left out, because the loop ends on reaching it
            // without adding it. That leaves six entries and the sign-out button, seven names in
            // all.
            QStringList expectedNav{QStringLiteral("logoutButton")};
            for (int n = 1; n <= 8; ++n) {
                const QString id = AppFrame::entryAt(n);
                if (id != QLatin1String("admin") && id != expected)
                    expectedNav.append(QStringLiteral("nav-") + id);
            }
            // The walk begins at a different entry from pass to pass, so only the set of names is
            // compared, not their order.
            navSeen.sort();
            expectedNav.sort();
            QCOMPARE(navSeen, expectedNav);
        }

        // F1 lists the shortcuts; Tab stays on its one control; Esc closes and gives the focus back.
        auto *overlay = window.view().rootObject()->findChild<QQuickItem *>(QStringLiteral("shortcutsOverlay"));
        QVERIFY(overlay);
        QVERIFY(!overlay->isVisible());
        // Remembered so the test can tell that closing the overlay returns the focus to this very
        // item.
        QQuickItem *before = window.view().activeFocusItem();
        QTest::keyClick(&window.view(), Qt::Key_F1);
        QVERIFY(overlay->isVisible());
        QVERIFY(window.waitForFocus(QStringLiteral("shortcutsClose")));
        // With a single control in the overlay, Tab must end where it began and not reach the
        // screen behind.
        QTest::keyClick(&window.view(), Qt::Key_Tab);
        QVERIFY(window.item(QStringLiteral("shortcutsClose"))->hasActiveFocus());
        {
            const ControlTree tree(window.view());
            QVERIFY(tree.controls.contains(QStringLiteral("Закрыть")));
        }
        QTest::keyClick(&window.view(), Qt::Key_Escape);
        QVERIFY(!overlay->isVisible());
        QCOMPARE(window.view().activeFocusItem(), before);
        // Ctrl+/ opens it too; Return on the close button closes it.
        QTest::keyClick(&window.view(), Qt::Key_Slash, Qt::ControlModifier);
        QVERIFY(overlay->isVisible());
        QVERIFY(window.waitForFocus(QStringLiteral("shortcutsClose")));
        QTest::keyClick(&window.view(), Qt::Key_Return);
        QVERIFY(!overlay->isVisible());

        // Ctrl+F in the cheat sheet and in the guide; Esc empties the cheat sheet's search.
        QTest::keyClick(&window.view(), Qt::Key_5, Qt::ControlModifier);
        // The cheat sheet has to be up before Ctrl+F is pressed, since the shortcut acts on the
        // search field of the screen on view.
        QTRY_VERIFY(window.item(QStringLiteral("searchInput")));
        QTest::keyClick(&window.view(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(window.waitForFocus(QStringLiteral("searchInput")));
        typeText(&window.view(), QStringLiteral("дорого"));
        QCOMPARE(window.text(QStringLiteral("searchInput")), QStringLiteral("дорого"));
        QTest::keyClick(&window.view(), Qt::Key_Escape);
        QCOMPARE(window.text(QStringLiteral("searchInput")), QString());
        QTest::keyClick(&window.view(), Qt::Key_6, Qt::ControlModifier);
        QCOMPARE(frame->tab(), QStringLiteral("guide"));
        // The guide names its search field differently, so finding it also shows that the cheat
        // sheet has been replaced.
        QTRY_VERIFY(window.item(QStringLiteral("findInput")));
        QTest::keyClick(&window.view(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(window.waitForFocus(QStringLiteral("findInput")));
    }

private:
    // A member, so it lives through all the tests and is still there when the last window's engine
    // is torn down.
    FixtureSwitch m_switch;
};

int main(int argc, char **argv)
{
    // The style has to be chosen before any Qt Quick Controls are loaded. Basic looks the same on
    // all platforms, so sizes and behaviour don't follow the system's own style.
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QGuiApplication app(argc, argv);
    // Declared after the application object, so it is destroyed before it.
    TestFrameView test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_frameview.moc"
