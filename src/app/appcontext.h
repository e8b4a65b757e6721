#pragma once

#include "localstore.h"
#include "maininterface.h"
#include "notificationfacility.h"
#include "panelapi.h"
#include "photopreparer.h"
#include "photostore.h"
#include "platformservices.h"
#include "reminderservice.h"
#include "secretbox.h"
#include "themeprovider.h"
#include "trainingdaylog.h"
#include "windowhost.h"

#include <QNetworkAccessManager>
#include <QString>

#include <memory>

class QQuickView;

namespace kovena {

class ApplicationHost;

/**
 * The composition root: the app-wide objects, built once, and the one place that hands them to
 * the interface. The store of a data folder, token protection, the network with its cookie jar,
 * the panel client, the theme, the training-day log, the desktop notifications, the platform
 * services and the host's windows that the interface may ask for. The program, the screenshot tool and the end-to-end tests build the same thing; only
 * the folder and the panel address differ. Controllers never look these up: QML passes them on
 * as typed properties (`SignInFlow { panel: Panel }`).
 */
class AppContext
{
public:
    AppContext(const QString &dataFolder, const QString &panelBase);
    ~AppContext();
    AppContext(const AppContext &) = delete;
    AppContext &operator=(const AppContext &) = delete;

    /**
     * Provides every app object to QML as its singleton (`Theme`, `Panel`, `TrainingDayLog`,
     * `ReminderService`, `MainInterface`, `Clipboard`, `Timers`, `Host`, `Photos`, `Preparer`), lets the theme paint
     * @p window and makes it the window whose interface may ask the host.
     */
    void install(QQuickView &window);
    /**
     * Answers the interface's request to start afresh: the theme is read again and @p host loads
     * the interface anew; the program keeps running.
     */
    void reloadWith(ApplicationHost &host);

    LocalStore store;
    std::unique_ptr<SecretBox> secrets;
    /** The platform's notification facility, registered before any window exists. */
    std::unique_ptr<NotificationFacility> notifications;
    QNetworkAccessManager network;
    PanelApi panel;
    ThemeProvider theme;
    MainInterface mainInterface{nullptr};
    TrainingDayLog days;
    ReminderService reminders;
    TextClipboard clipboard{nullptr};
    PhotoStore photos{nullptr};
    PhotoPreparer preparer{nullptr};
    OneShotTimers timers{nullptr};
    /** The host operations; the web windows keep their data in the data folder. */
    WindowHost windows;
};

} // namespace kovena
