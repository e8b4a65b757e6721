#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace kovena {

/** A top-level window that shows a web address, as createWebWindow is asked for it. */
struct WebWindowRequest {
    QString label;
    QUrl address;
    QString title;
    int width = 0;
    int height = 0;
    bool centre = false;
};

/**
 * What the interface may ask of the host: find and focus a window, create a window that shows a
 * web address, and the desktop notifications. Every operation names its @p requester, the
 * interface object that asks; the host honours it only when that object belongs to the main
 * window and was built from the built-in interface, and refuses everything else. Answers arrive
 * later on the caller's thread and are dropped when their @p context is gone. The host provides
 * the one instance; in QML it is the singleton `Host`.
 */
class HostBridge : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    /** Whether the window labelled @p label is open; none when the request was refused. */
    virtual void findWindow(const QObject *requester, const QString &label, QObject *context,
                            std::function<void(std::optional<bool>)> answer) = 0;
    /** Brings the window to the front with the keyboard focus; false when refused or when it is gone. */
    virtual void focusWindow(const QObject *requester, const QString &label, QObject *context,
                             std::function<void(bool)> done) = 0;
    /**
     * Starts creating the window and returns at once: false when the request was refused. The
     * window appears later; when it cannot be made (a window with that label is open, say),
     * @p creationFailed is called once.
     */
    virtual bool createWebWindow(const QObject *requester, const WebWindowRequest &request, QObject *context,
                                 std::function<void()> creationFailed) = 0;

    /** Whether notifications may be shown; none when refused or when the platform failed. */
    virtual void notificationPermission(const QObject *requester, QObject *context,
                                        std::function<void(std::optional<bool>)> answer) = 0;
    /** Asks for permission: "granted" or another answer; none when refused or when the request failed. */
    virtual void requestNotificationPermission(const QObject *requester, QObject *context,
                                               std::function<void(std::optional<QString>)> answer) = 0;
    /** Shows a notification; @p done learns whether it was taken (false when refused). */
    virtual void showNotification(const QObject *requester, const QString &title, const QString &body,
                                  QObject *context, std::function<void(bool)> done) = 0;
};

} // namespace kovena
