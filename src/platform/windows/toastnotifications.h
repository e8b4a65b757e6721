#pragma once

#include "notificationfacility.h"

#include <QString>

namespace kovena {

/**
 * Toast notifications under the application model identifier @p appId. Windows keeps the
 * permission in its own settings and never asks the user on a program's behalf: permission is
 * granted exactly when the notifier's setting is enabled, and a request only reads that setting.
 * Built without C++/WinRT (some MinGW toolchains), every operation fails as on a platform without
 * notifications.
 */
class ToastNotifications : public NotificationFacility
{
public:
    /** The answer of a request while the setting is off for this program, this user or by policy. */
    static constexpr char denied[] = "denied";

    explicit ToastNotifications(QString appId);

    void permissionGranted(QObject *context, std::function<void(std::optional<bool>)> answer) override;
    void requestPermission(QObject *context, std::function<void(std::optional<QString>)> answer) override;
    void show(const QString &title, const QString &body, QObject *context, std::function<void(bool)> done) override;

private:
    QString m_appId;
};

} // namespace kovena
