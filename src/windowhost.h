#pragma once

#include "hostbridge.h"
#include "notificationfacility.h"
#include "webnavigation.h"

#include <QHash>
#include <QPointer>
#include <QQuickView>
#include <QQuickWindow>
#include <QString>

#include <memory>

class QQmlEngine;

namespace kovena {

/**
 * The host's answer to the interface's requests: the main window and the web windows it made,
 * by label. A request counts only from an object of the main window's own engine (or an item
 * in that window) whose file is part of the built-in interface; nothing else is granted
 * anything. Web windows get an engine of their own and no channel back to the host, and keep
 * their cookies and storage in the data folder. The web engine is loaded with the first web
 * window, never before.
 */
class WindowHost : public HostBridge
{
    Q_OBJECT

public:
    /** The folder, inside the data folder, that holds the web windows' cookies and storage. */
    static constexpr char webDataFolder[] = "web";

    /** @p dataFolder holds the web data; @p notifications serves the notification requests. */
    WindowHost(const QString &dataFolder, NotificationFacility &notifications, QObject *parent = nullptr);
    ~WindowHost() override;

    /** The window whose built-in interface may ask; it carries the label "main". */
    void setMainWindow(QQuickView *window);

    /** Whether a request from @p requester is honoured. */
    [[nodiscard]] bool allows(const QObject *requester) const;
    /** The open window labelled @p label, or null. */
    [[nodiscard]] QQuickWindow *window(const QString &label) const;
    /** Where the web windows keep their cookies and storage (empty without a data folder). */
    [[nodiscard]] QString webDataPath() const { return m_webData; }
    /** What keeps the web windows on their own origins. */
    [[nodiscard]] WebNavigation &navigation() { return m_navigation; }
    /**
     * Why the web engine would end this program if it started now, or nothing when it may start:
     * as root, Chromium refuses to run with its sandbox and exits the process, and only the user
     * may switch the sandbox off (QTWEBENGINE_DISABLE_SANDBOX, or --no-sandbox in
     * QTWEBENGINE_CHROMIUM_FLAGS or after --webEngineArgs).
     */
    [[nodiscard]] static std::optional<QString> webEngineRefusal(bool root, const QByteArray &disableSandbox,
                                                                 const QByteArray &chromiumFlags,
                                                                 const QStringList &arguments);
    /** Whether the web engine has been loaded into this process. */
    [[nodiscard]] bool webEngineLoaded() const { return m_webEngine != nullptr; }

    void findWindow(const QObject *requester, const QString &label, QObject *context,
                    std::function<void(std::optional<bool>)> answer) override;
    void focusWindow(const QObject *requester, const QString &label, QObject *context,
                     std::function<void(bool)> done) override;
    bool createWebWindow(const QObject *requester, const WebWindowRequest &request, QObject *context,
                         std::function<void()> creationFailed) override;
    void notificationPermission(const QObject *requester, QObject *context,
                                std::function<void(std::optional<bool>)> answer) override;
    void requestNotificationPermission(const QObject *requester, QObject *context,
                                       std::function<void(std::optional<QString>)> answer) override;
    void showNotification(const QObject *requester, const QString &title, const QString &body, QObject *context,
                          std::function<void(bool)> done) override;

Q_SIGNALS:
    /** A web window has been made and shown. */
    void webWindowCreated(QQuickWindow *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    /** Makes the window; a description of the failure when it cannot. */
    std::optional<QString> build(const WebWindowRequest &request);
    std::optional<QString> ensureWebEngine();

    QString m_webData;
    NotificationFacility &m_notifications;
    QPointer<QQuickView> m_main;
    QHash<QString, QPointer<QQuickWindow>> m_webWindows;
    WebNavigation m_navigation;
    // Made with the first web window: the engine that loads QtWebEngine, and the one profile
    // every web window shares, as two profiles on one storage folder may not live at once.
    std::unique_ptr<QQmlEngine> m_webEngine;
    QPointer<QObject> m_profile;
};

} // namespace kovena
