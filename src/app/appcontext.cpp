#include "appcontext.h"

#include "applicationhost.h"
#include "cookiejar.h"
#include "dailyservices.h"
#include "trainingdaylog.h"

#include <QDir>
#include <QQuickView>

namespace kovena {

namespace {
QString cookieFile(const QString &folder)
{
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("cookies.sqlite"));
}
} // namespace

AppContext::AppContext(const QString &dataFolder, const QString &panelBase)
    : store(dataFolder)
    , secrets(userSecretBox(dataFolder))
    , panel(store, *secrets, panelBase, &network)
    , theme(store)
    , days(std::make_unique<TrainingDayLog>(store))
{
    network.setCookieJar(new PersistentCookieJar(cookieFile(dataFolder)));
}

AppContext::~AppContext() = default;

void AppContext::install(QQuickView &window)
{
    theme.setWindow(&window);
    ThemeProvider::install(window.engine(), &theme);
    PanelApi::install(window.engine(), &panel);
    MainInterface::install(window.engine(), &mainInterface);
    dailyServices::install(window.engine(), days.get(), nullptr);
    TrainingDayLog::install(window.engine(), days.get());
}

void AppContext::reloadWith(ApplicationHost &host)
{
    // Queued: the request comes from inside the interface that the reload destroys.
    QObject::connect(
        &mainInterface, &MainInterface::reloadRequested, &mainInterface,
        [this, &host] {
            theme.reload();
            if (const auto error = host.reload())
                qWarning().noquote() << *error;
        },
        Qt::QueuedConnection);
}

} // namespace kovena
