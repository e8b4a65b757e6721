#pragma once

#include "localstore.h"
#include "maininterface.h"
#include "panelapi.h"
#include "secretbox.h"
#include "themeprovider.h"

#include <QNetworkAccessManager>
#include <QString>

#include <memory>

class QQuickView;

namespace kovena {

class ApplicationHost;
class TrainingDayLog;

/**
 * The app-wide services of one interface, built once and handed to the main window's engine:
 * the store of a data folder, token protection, the network with its cookie jar, the panel
 * client and the theme. The program, the screenshot tool and the end-to-end tests build the
 * same thing; only the folder and the panel address differ.
 */
class AppContext
{
public:
    AppContext(const QString &dataFolder, const QString &panelBase);
    ~AppContext();
    AppContext(const AppContext &) = delete;
    AppContext &operator=(const AppContext &) = delete;

    /** Makes every service reachable from @p window's interface and lets the theme paint it. */
    void install(QQuickView &window);
    /**
     * Answers the interface's request to start afresh: the theme is read again and @p host loads
     * the interface anew; the program keeps running.
     */
    void reloadWith(ApplicationHost &host);

    LocalStore store;
    std::unique_ptr<SecretBox> secrets;
    QNetworkAccessManager network;
    PanelApi panel;
    ThemeProvider theme;
    MainInterface mainInterface{nullptr};
    std::unique_ptr<TrainingDayLog> days;
};

} // namespace kovena
