/*
 * Finds out whether motion should be reduced and hands the answer to a callback. The environment
 * variable is tried first; when it reads 1 or 0, it settles the matter in one direct call, without
 * touching the bus. Otherwise, on Linux, a watcher subscribes to the settings portal's change
 * signal and then sends one asynchronous read, and both results pass through the same unwrapping
 * and type check. When neither source answers, the callback does not run, so a caller needs a
 * starting value of its own.
 */
#include "motionpreference.h"

#include <QByteArray>
#include <QtGlobal>

#ifdef Q_OS_LINUX
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QFileInfo>
#endif

namespace kovena {

std::optional<bool> reducedMotionOverride()
{
    // Surrounding whitespace is dropped, so a 1 followed by a space still counts, while "true",
    // "yes" or an empty value give no override.
    const QByteArray value = qgetenv(reducedMotionVariable).trimmed();
    if (value == "1")
        return true;
    if (value == "0")
        return false;
    return std::nullopt;
}

#ifdef Q_OS_LINUX
namespace {

constexpr char portalService[] = "org.freedesktop.portal.Desktop";
constexpr char portalPath[] = "/org/freedesktop/portal/desktop";
constexpr char settingsInterface[] = "org.freedesktop.portal.Settings";
constexpr char gnomeInterface[] = "org.gnome.desktop.interface";
constexpr char animationsKey[] = "enable-animations";

/** The value inside any number of D-Bus variants: Read answers a variant within a variant. */
QVariant unwrapped(QVariant value)
{
    // The exact type is compared so that the loop ends at the first value that is not itself a
    // wrapper: a bool inside two variants takes two passes.
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

/** Relays the portal's change signal for the one key. */
class AnimationsWatcher : public QObject
{
    Q_OBJECT
public:
    AnimationsWatcher(std::function<void(bool)> apply, QObject *parent)
        : QObject(parent)
        , m_apply(std::move(apply))
    {
    }
    void read(const QDBusMessage &reply)
    {
        // An error reply, as when no portal answers, leaves the callback uncalled instead of
        // passing on a guess.
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return;
        report(reply.arguments().constFirst());
    }
public Q_SLOTS:
    // Takes the whole message: QtDBus 6.4 refused to hook a slot taking (QString, QString, QDBusVariant).
    void settingChanged(const QDBusMessage &change)
    {
        // The subscription does not filter by key, so changes to other settings arrive here too
        // and are dropped.
        const QList<QVariant> args = change.arguments();
        if (args.size() == 3 && args.at(0).toString() == QLatin1String(gnomeInterface)
            && args.at(1).toString() == QLatin1String(animationsKey))
            report(args.at(2));
    }

private:
    void report(const QVariant &answer)
    {
        const QVariant value = unwrapped(answer);
        // The setting says that animations are on, the callback wants motion reduced, hence the
        // negation: false in the setting calls m_apply(true). A value of another type is ignored.
        if (value.typeId() == QMetaType::Bool)
            m_apply(!value.toBool());
    }
    std::function<void(bool)> m_apply;
};

} // namespace

void followReducedMotion(QObject *context, std::function<void(bool)> apply)
{
    if (const auto forced = reducedMotionOverride()) {
        apply(*forced);
        return;
    }
    // Only a bus that is already there: asking for one where there is none would launch one.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")
        && (runtime.isEmpty() || !QFileInfo::exists(runtime + QStringLiteral("/bus"))))
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    auto *watcher = new AnimationsWatcher(std::move(apply), context);
    // Subscribed before the read is sent, so that a change made between the two is not missed.
    bus.connect(QString::fromLatin1(portalService), QString::fromLatin1(portalPath), QString::fromLatin1(settingsInterface),
                QStringLiteral("SettingChanged"), watcher, SLOT(settingChanged(QDBusMessage)));
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(portalService), QString::fromLatin1(portalPath),
                                                       QString::fromLatin1(settingsInterface), QStringLiteral("Read"));
    call << QString::fromLatin1(gnomeInterface) << QString::fromLatin1(animationsKey);
    // Asked without waiting: start-up never blocks on a portal that is slow or absent.
    auto *pending = new QDBusPendingCallWatcher(bus.asyncCall(call), watcher);
    QObject::connect(pending, &QDBusPendingCallWatcher::finished, watcher, [watcher, pending] {
        // Deleted later because this runs inside the object's own signal; the reply can still be
        // read on the next line.
        pending->deleteLater();
        watcher->read(pending->reply());
    });
}
#else
void followReducedMotion(QObject *, std::function<void(bool)> apply)
{
    if (const auto forced = reducedMotionOverride())
        apply(*forced);
}
#endif

} // namespace kovena

#ifdef Q_OS_LINUX
#include "motionpreference.moc"
#endif
