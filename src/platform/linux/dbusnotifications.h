#pragma once

#include "notificationfacility.h"

#include <QDBusConnection>
#include <QString>

#include <optional>

namespace kovena {

/**
 * Notifications through the desktop's org.freedesktop.Notifications service on a D-Bus
 * connection, under the application's name and icon. The desktop keeps no permission of its own
 * for them: permission counts as granted exactly when the service answers. Without a bus
 * connection every operation fails.
 */
class DBusNotifications : public NotificationFacility
{
public:
    static constexpr char service[] = "org.freedesktop.Notifications";
    static constexpr char path[] = "/org/freedesktop/Notifications";
    static constexpr char interface[] = "org.freedesktop.Notifications";
    /** The answer of a request the service did not answer. */
    static constexpr char denied[] = "denied";

    /**
     * @p appName and @p iconName are what the desktop shows beside each notification. Without
     * @p connection the session bus is used, reached only when an operation first needs it.
     */
    DBusNotifications(QString appName, QString iconName, std::optional<QDBusConnection> connection = std::nullopt);

    void permissionGranted(QObject *context, std::function<void(std::optional<bool>)> answer) override;
    void requestPermission(QObject *context, std::function<void(std::optional<QString>)> answer) override;
    void show(const QString &title, const QString &body, QObject *context, std::function<void(bool)> done) override;

private:
    [[nodiscard]] QDBusConnection connection();

    std::optional<QDBusConnection> m_connection;
    QString m_appName;
    QString m_iconName;
};

} // namespace kovena
