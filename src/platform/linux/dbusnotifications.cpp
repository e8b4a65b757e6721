#include "dbusnotifications.h"

#include "desktopnotifications.h"
#include "hostlogging.h"
#include "identity.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QTimer>
#include <QVariantMap>

namespace kovena {

namespace {

/** Sends @p call and hands its reply to @p handle, unless @p context is gone by then. */
void callAsync(const QDBusConnection &connection, const QDBusMessage &call, QObject *context,
               std::function<void(const QDBusMessage &)> handle)
{
    auto *watcher = new QDBusPendingCallWatcher(connection.asyncCall(call), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [watcher, handle = std::move(handle)] {
                         watcher->deleteLater();
                         handle(watcher->reply());
                     });
}

/** Answers later, as every operation does, when there is nothing to ask the bus. */
void later(QObject *context, std::function<void()> answer)
{
    QTimer::singleShot(0, context, std::move(answer));
}

} // namespace

DBusNotifications::DBusNotifications(QString appName, QString iconName, std::optional<QDBusConnection> connection)
    : m_connection(std::move(connection))
    , m_appName(std::move(appName))
    , m_iconName(std::move(iconName))
{
}

QDBusConnection DBusNotifications::connection()
{
    // Late, so that a program that never shows a notification never starts a bus.
    if (!m_connection)
        m_connection = QDBusConnection::sessionBus();
    return *m_connection;
}

void DBusNotifications::permissionGranted(QObject *context, std::function<void(std::optional<bool>)> answer)
{
    const QDBusConnection bus = connection();
    if (!bus.isConnected()) {
        later(context, [answer = std::move(answer)] { answer(std::nullopt); });
        return;
    }
    const QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(service), QString::fromLatin1(path),
                                                             QString::fromLatin1(interface),
                                                             QStringLiteral("GetServerInformation"));
    callAsync(bus, call, context, [answer = std::move(answer)](const QDBusMessage &reply) {
        if (reply.type() == QDBusMessage::ErrorMessage)
            qCDebug(lcHost) << "no notification service:" << reply.errorName();
        answer(reply.type() == QDBusMessage::ReplyMessage);
    });
}

void DBusNotifications::requestPermission(QObject *context, std::function<void(std::optional<QString>)> answer)
{
    // There is nobody to ask on this desktop: the service answering is the permission.
    permissionGranted(context, [answer = std::move(answer)](std::optional<bool> granted) {
        if (!granted)
            answer(std::nullopt);
        else
            answer(QString::fromLatin1(*granted ? NotificationFacility::granted : denied));
    });
}

void DBusNotifications::show(const QString &title, const QString &body, QObject *context, std::function<void(bool)> done)
{
    const QDBusConnection bus = connection();
    if (!bus.isConnected()) {
        later(context, [done = std::move(done)] { done(false); });
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(service), QString::fromLatin1(path),
                                                       QString::fromLatin1(interface), QStringLiteral("Notify"));
    const QVariantMap hints{{QStringLiteral("desktop-entry"), QString::fromLatin1(identity::identifier)}};
    call << m_appName << uint(0) << m_iconName << title << body << QStringList() << hints << int(-1);
    callAsync(bus, call, context, [done = std::move(done)](const QDBusMessage &reply) {
        if (reply.type() != QDBusMessage::ReplyMessage)
            qCDebug(lcHost) << "notification not shown:" << reply.errorName();
        done(reply.type() == QDBusMessage::ReplyMessage);
    });
}

std::unique_ptr<NotificationFacility> desktopNotifications()
{
    // The icon's name is the identifier under which the installation puts the application icon.
    return std::make_unique<DBusNotifications>(QString::fromLatin1(identity::productName),
                                               QString::fromLatin1(identity::identifier));
}

} // namespace kovena
