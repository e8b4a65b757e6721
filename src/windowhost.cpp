/*
 * Serves the main window's interface when it asks to find, focus or create windows or to use
 * notifications. Each request first passes the same check on the requesting object, and a refused
 * one is logged. Web windows are built on a later turn of the event loop, in one engine and
 * profile that are made on first use and then shared. A hash from label to window backs the lookup
 * and the check for duplicates; building a window fills it and the close filter removes the entry
 * again.
 */
#include "windowhost.h"

#include "hostlogging.h"
#include "identity.h"
#include "privatefiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QScreen>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

namespace kovena {

namespace {

const QUrl profileFile(QStringLiteral("qrc:/kovena/web/WebProfile.qml"));
const QUrl windowFile(QStringLiteral("qrc:/kovena/web/WebWindow.qml"));

// The built-in interface is the QML compiled into the program under the Kovena modules; a file
// from anywhere else (a disk, a web address) is not, even inside the main window's engine.
bool isBuiltInInterface(const QUrl &file)
{
    // The comparison is case-sensitive, so the two web files above, whose paths start with
    // /kovena/, do not count as built-in.
    return file.scheme() == QLatin1String("qrc") && file.path().startsWith(QLatin1String("/Kovena/"));
}

QString errorsOf(const QQmlComponent &component)
{
    QStringList lines;
    for (const QQmlError &error : component.errors())
        lines.append(error.toString());
    return lines.join(QLatin1String("; "));
}

} // namespace

// An empty data folder leaves the web data path empty, which later makes the profile off the
// record. The notification facility is held by reference and must outlive this object.
WindowHost::WindowHost(const QString &dataFolder, NotificationFacility &notifications, QObject *parent)
    : HostBridge(parent)
    , m_webData(dataFolder.isEmpty() ? QString() : QDir(dataFolder).filePath(QString::fromLatin1(webDataFolder)))
    , m_notifications(notifications)
{
}

WindowHost::~WindowHost()
{
    // Pages before their profile, the profile before the engine that made it.
    for (const QPointer<QQuickWindow> &window : std::as_const(m_webWindows))
        delete window.data();
    m_webWindows.clear();
    // The profile was handed to this class by beginCreate and m_profile does not own it, so it is
    // deleted by hand. The pointer is null when no profile was made, and deleting null does
    // nothing.
    delete m_profile.data();
    m_webEngine.reset();
}

// Until a window is set here, allows() turns down every request. The pointer is guarded and does
// not own the window, so requests are turned down again once it is destroyed.
void WindowHost::setMainWindow(QQuickView *window)
{
    m_main = window;
}

bool WindowHost::allows(const QObject *requester) const
{
    if (!requester || !m_main)
        return false;
    // An object that QML did not create has no context and is turned down. The engine comparison
    // keeps out objects of the web windows, which live in another engine.
    const QQmlContext *context = qmlContext(requester);
    if (!context || context->engine() != m_main->engine() || !isBuiltInInterface(context->baseUrl()))
        return false;
    // An object that is not an item has no window to compare and rests on the tests above. An item
    // not yet placed in a window is turned down.
    if (const auto *item = qobject_cast<const QQuickItem *>(requester); item && item->window() != m_main)
        return false;
    return true;
}

QQuickWindow *WindowHost::window(const QString &label) const
{
    // A hidden main window counts as not open, so it is neither found nor focused.
    if (label == QLatin1String(identity::mainWindowLabel))
        return m_main && m_main->isVisible() ? m_main.data() : nullptr;
    return m_webWindows.value(label).data();
}

void WindowHost::findWindow(const QObject *requester, const QString &label, QObject *context,
                            std::function<void(std::optional<bool>)> answer)
{
    // There are three answers: none for a refused request, false for a label without an open
    // window, true for an open one.
    std::optional<bool> found;
    if (allows(requester))
        found = window(label) != nullptr;
    else
        qCWarning(lcHost) << "refused findWindow";
    // Queued so that the caller has returned before its answer runs. If the context is destroyed
    // first, Qt drops the call.
    QMetaObject::invokeMethod(context ? context : this, [answer = std::move(answer), found] { answer(found); },
                              Qt::QueuedConnection);
}

void WindowHost::focusWindow(const QObject *requester, const QString &label, QObject *context,
                             std::function<void(bool)> done)
{
    bool focused = false;
    if (!allows(requester)) {
        qCWarning(lcHost) << "refused focusWindow";
    } else if (QQuickWindow *target = window(label)) {
        // showNormal() is kept for minimized windows, since it would take a maximized one out of
        // that state.
        if (target->windowStates().testFlag(Qt::WindowMinimized))
            target->showNormal();
        else
            target->show();
        target->raise();
        target->requestActivate();
        focused = true;
    }
    QMetaObject::invokeMethod(context ? context : this, [done = std::move(done), focused] { done(focused); },
                              Qt::QueuedConnection);
}

// True means only that the request was accepted; a failure while building is reported through
// creationFailed. A refused request returns false and does not run that callback.
bool WindowHost::createWebWindow(const QObject *requester, const WebWindowRequest &request, QObject *context,
                                 std::function<void()> creationFailed)
{
    if (!allows(requester)) {
        qCWarning(lcHost) << "refused createWebWindow";
        return false;
    }
    const QPointer<QObject> receiver = context;
    // A null guarded pointer could mean a context that was destroyed or one that was never given.
    // Only the first silences the callback, so the difference is recorded now.
    const bool hasReceiver = context != nullptr;
    QMetaObject::invokeMethod(
        this,
        [this, request, receiver, hasReceiver, creationFailed = std::move(creationFailed)] {
            const auto failure = build(request);
            if (!failure)
                return;
            qCWarning(lcHost).noquote() << "cannot create the window" << request.label << *failure;
            // A handler whose context is gone has nobody left to tell.
            if (creationFailed && (!hasReceiver || receiver))
                creationFailed();
        },
        Qt::QueuedConnection);
    return true;
}

std::optional<QString> WindowHost::webEngineRefusal(bool root, const QByteArray &disableSandbox,
                                                    const QByteArray &chromiumFlags, const QStringList &arguments)
{
    if (!root)
        return std::nullopt;
    // Unset and "0" both leave the sandbox on; any other value counts as switching it off.
    const bool disabled = !disableSandbox.isEmpty() && disableSandbox != "0";
    const bool flagged = chromiumFlags.split(' ').contains("--no-sandbox");
    const qsizetype engineArguments = arguments.indexOf(QStringLiteral("--webEngineArgs"));
    // The flag counts only after --webEngineArgs; placed before it, the flag has no effect here.
    const bool argued = engineArguments >= 0 && arguments.indexOf(QStringLiteral("--no-sandbox"), engineArguments) >= 0;
    if (disabled || flagged || argued)
        return std::nullopt;
    return QStringLiteral("the web engine does not run as root with its sandbox, and the sandbox is not switched off");
}

std::optional<QString> WindowHost::ensureWebEngine()
{
    if (m_profile)
        return std::nullopt;
#if defined(Q_OS_UNIX)
    // Never switched off here: that is the user's choice to make, not the program's.
    if (auto refusal = webEngineRefusal(::geteuid() == 0, qgetenv("QTWEBENGINE_DISABLE_SANDBOX"),
                                        qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), QCoreApplication::arguments())) {
        qCWarning(lcHost).noquote() << *refusal;
        return refusal;
    }
#endif
    // An earlier attempt may have made the engine and then failed on the profile. The engine is
    // kept and only the profile is tried again.
    if (!m_webEngine)
        m_webEngine = std::make_unique<QQmlEngine>();
    QQmlComponent component(m_webEngine.get(), profileFile);
    // Creation is split in two so that the storage properties are set before completeCreate()
    // finishes the object.
    QObject *profile = component.beginCreate(m_webEngine->rootContext());
    if (!profile)
        return errorsOf(component);
    if (m_webData.isEmpty()) {
        profile->setProperty("offTheRecord", true);
    } else {
        // The page's cookies sign the director in: the user's alone, as the rest of the folder.
        makePrivateFolder(m_webData);
        profile->setProperty("persistentStoragePath", m_webData);
    }
    component.completeCreate();
    m_profile = profile;
    return std::nullopt;
}

std::optional<QString> WindowHost::build(const WebWindowRequest &request)
{
    if (request.label.isEmpty())
        return QStringLiteral("a window needs a label");
    // The second test covers a hidden main window, which window() reports as null although its
    // label is still taken.
    if (window(request.label) || (m_main && request.label == QLatin1String(identity::mainWindowLabel)))
        return QStringLiteral("a window with this label is open");
    // Comes after the label checks, so that a request that fails them does not load the web
    // engine.
    if (const auto failure = ensureWebEngine())
        return failure;

    QQmlComponent component(m_webEngine.get(), windowFile);
    QObject *object = component.createWithInitialProperties(
        {{QStringLiteral("address"), request.address},
         {QStringLiteral("profile"), QVariant::fromValue(m_profile.data())},
         {QStringLiteral("navigation"), QVariant::fromValue(static_cast<QObject *>(&m_navigation))}});
    auto *window = qobject_cast<QQuickWindow *>(object);
    if (!window) {
        // A root object that is not a window would leak if it were not deleted here.
        delete object;
        return errorsOf(component);
    }
    // The close filter finds the hash entry by this name, so it must stay equal to the label.
    window->setObjectName(request.label);
    window->setTitle(request.title);
    window->resize(request.width, request.height);
    if (request.centre) {
        const QScreen *screen = m_main && m_main->screen() ? m_main->screen() : QGuiApplication::primaryScreen();
        if (screen) {
            // The area may start away from zero, so its origin is added: 1920 by 1040 at (1920, 0)
            // puts a window of 800 by 600 at (2480, 220).
            const QRect available = screen->availableGeometry();
            window->setPosition(available.x() + (available.width() - request.width) / 2,
                                available.y() + (available.height() - request.height) / 2);
        }
    }
    m_webWindows.insert(request.label, window);
    // Closed is gone: the label is free again and the page's memory is given back. Nothing here
    // refuses a close, so the close event is the end of the window.
    window->installEventFilter(this);
    window->show();
    window->requestActivate();
    Q_EMIT webWindowCreated(window);
    return std::nullopt;
}

bool WindowHost::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Close) {
        auto *window = qobject_cast<QQuickWindow *>(watched);
        const QString label = window ? window->objectName() : QString();
        // A repeated close finds no entry, or a newer window under the same label, and then
        // changes nothing.
        if (window && m_webWindows.value(label) == window) {
            m_webWindows.remove(label);
            // The window is still handling this event, so its deletion waits for the event loop.
            window->deleteLater();
        }
    }
    return HostBridge::eventFilter(watched, event);
}

void WindowHost::notificationPermission(const QObject *requester, QObject *context,
                                        std::function<void(std::optional<bool>)> answer)
{
    // An allowed request is answered by the facility, which receives the context as it came, null
    // included. Only the refusal below falls back to this object.
    if (allows(requester)) {
        m_notifications.permissionGranted(context, std::move(answer));
        return;
    }
    qCWarning(lcHost) << "refused notificationPermission";
    QMetaObject::invokeMethod(context ? context : this, [answer = std::move(answer)] { answer(std::nullopt); },
                              Qt::QueuedConnection);
}

void WindowHost::requestNotificationPermission(const QObject *requester, QObject *context,
                                               std::function<void(std::optional<QString>)> answer)
{
    if (allows(requester)) {
        m_notifications.requestPermission(context, std::move(answer));
        return;
    }
    qCWarning(lcHost) << "refused requestNotificationPermission";
    QMetaObject::invokeMethod(context ? context : this, [answer = std::move(answer)] { answer(std::nullopt); },
                              Qt::QueuedConnection);
}

void WindowHost::showNotification(const QObject *requester, const QString &title, const QString &body,
                                  QObject *context, std::function<void(bool)> done)
{
    if (allows(requester)) {
        m_notifications.show(title, body, context, std::move(done));
        return;
    }
    // The caller gets the same false as for a notification that could not be shown; only the log
    // tells them apart.
    qCWarning(lcHost) << "refused showNotification";
    QMetaObject::invokeMethod(context ? context : this, [done = std::move(done)] { done(false); },
                              Qt::QueuedConnection);
}

} // namespace kovena
