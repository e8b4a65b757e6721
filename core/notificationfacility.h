#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace kovena {

/**
 * The desktop's notifications for this application, as the three operations the program uses.
 * Every answer arrives later on the caller's thread and is dropped when its @p context is gone.
 * The host registers the platform's facility at start-up; tests give a recording one.
 */
class NotificationFacility
{
public:
    /** The answer of requestPermission that means yes; every other answer means no. */
    static constexpr char granted[] = "granted";

    virtual ~NotificationFacility() = default;

    /** Whether this application's notifications may be shown now; none when the platform failed. */
    virtual void permissionGranted(QObject *context, std::function<void(std::optional<bool>)> answer) = 0;
    /** Asks for permission: "granted" or another answer; none when the request failed. */
    virtual void requestPermission(QObject *context, std::function<void(std::optional<QString>)> answer) = 0;
    /** Shows a notification; @p done learns whether the platform took it. */
    virtual void show(const QString &title, const QString &body, QObject *context, std::function<void(bool)> done) = 0;
};

} // namespace kovena
