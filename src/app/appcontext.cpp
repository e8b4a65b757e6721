/*
 * Builds the application's long-lived objects, wires them to each other and publishes their
 * addresses to QML. The constructor needs no window; install() connects the finished objects to
 * one, and reloadWith() then ties the interface's reload request to the host. The objects stay
 * owned here, so the interface must be gone before the context is.
 */
#include "appcontext.h"

#include "accessiblestates.h"
#include "applicationhost.h"
#include "cookiejar.h"
#include "desktopnotifications.h"
#include "hostlogging.h"
#include "motionpreference.h"
#include "singletoninstance.h"

#include <QDir>
#include <QQuickView>

namespace kovena {

namespace {
QString cookieFile(const QString &folder)
{
    // An empty folder gives an empty path instead of a file in the working directory; "/data"
    // gives "/data/cookies.sqlite".
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("cookies.sqlite"));
}
} // namespace

// Members are built in the header's declaration order, not in the order of this list: store,
// secrets and network must stay declared before panel, which receives all three.
AppContext::AppContext(const QString &dataFolder, const QString &panelBase)
    : store(dataFolder)
    , secrets(userSecretBox(dataFolder))
    , notifications(desktopNotifications())
    , panel(store, *secrets, panelBase, &network)
    , theme(store)
    , days(store)
    , reminders(store, *notifications)
    , windows(dataFolder, *notifications)
{
    // The manager takes ownership of the jar. The jar uses the secret box, which is declared
    // before the network and so outlives both.
    network.setCookieJar(new PersistentCookieJar(cookieFile(dataFolder), *secrets));
    followReducedMotion(&theme, [this](bool reduced) { theme.setReducedMotion(reduced); });
}

AppContext::~AppContext() = default;

void AppContext::install(QQuickView &window)
{
    installAccessibleStates();
    theme.setWindow(&window);
    windows.setMainWindow(&window);
    SingletonInstance<ThemeProvider>::provide(&theme);
    SingletonInstance<PanelApi>::provide(&panel);
    SingletonInstance<MainInterface>::provide(&mainInterface);
    SingletonInstance<TrainingDayLog>::provide(&days);
    SingletonInstance<ReminderService>::provide(&reminders);
    SingletonInstance<TextClipboard>::provide(&clipboard);
    SingletonInstance<OneShotTimers>::provide(&timers);
    SingletonInstance<HostBridge>::provide(&windows);
    SingletonInstance<PhotoStore>::provide(&photos);
    SingletonInstance<PhotoPreparer>::provide(&preparer);
    QQmlEngine *engine = window.engine();
    // The engine owns the provider it is given; the check keeps a second install on the same
    // engine from adding another.
    if (engine && !engine->imageProvider(QString::fromLatin1(PhotoStore::providerId)))
        engine->addImageProvider(QString::fromLatin1(PhotoStore::providerId), photos.createProvider());
}

void AppContext::reloadWith(ApplicationHost &host)
{
    // Queued: the request comes from inside the interface that the reload destroys.
    QObject::connect(
        &mainInterface, &MainInterface::reloadRequested, &mainInterface,
        [this, &host] {
            // The theme is read first, so the new interface starts with current values. A failed
            // reload is only logged, and the program goes on running.
            theme.reload();
            if (const auto error = host.reload())
                qCWarning(lcHost).noquote() << *error;
        },
        Qt::QueuedConnection);
}

} // namespace kovena
