/*
 * Decides whether today's reminder is due and shows it through the notification facility. The
 * switch and the last reminded day are kept in the store and read again at each check. Permission
 * and display answer through callbacks, so checkDaily() reports its end by signal: before it
 * returns when it stops early, otherwise once showNotification() calls done.
 */
#include "reminderservice.h"

#include "datekey.h"
#include "localstore.h"
#include "notificationfacility.h"
#include "singletoninstance.h"

namespace kovena {

// The store and the facility are held by reference, so both must outlive the service.
ReminderService::ReminderService(LocalStore &store, NotificationFacility &facility, LocalClock clock, QObject *parent)
    : DailyReminder(parent)
    , m_store(store)
    , m_facility(facility)
    , m_clock(std::move(clock))
{
}

ReminderService *ReminderService::create(QQmlEngine *, QJSEngine *scriptEngine)
{
    return SingletonInstance<ReminderService>::create(scriptEngine, QStringLiteral("ReminderService was not provided"));
}

bool ReminderService::isOn() const
{
    return m_store.value(QString::fromLatin1(onKey)) == QLatin1String("1");
}

void ReminderService::setOn(bool on)
{
    m_store.setValue(QString::fromLatin1(onKey), on ? QStringLiteral("1") : QStringLiteral("0"));
}

void ReminderService::askPermission(QObject *context, std::function<void(bool)> answer)
{
    m_facility.permissionGranted(context, [this, context, answer = std::move(answer)](std::optional<bool> granted) {
        // A missing answer counts as no, without asking the user; only a definite false goes on to
        // the request.
        if (!granted || *granted) {
            answer(granted.value_or(false));
            return;
        }
        m_facility.requestPermission(context, [answer](std::optional<QString> reply) {
            // An empty reply never equals the granted text, so a failed request also answers
            // false.
            answer(reply == QLatin1String(NotificationFacility::granted));
        });
    });
}

void ReminderService::showNotification(const QString &title, const QString &body, std::function<void()> done)
{
    m_facility.permissionGranted(this, [this, title, body, done = std::move(done)](std::optional<bool> granted) {
        // Unlike askPermission(), this does not ask the user: without a grant it simply ends.
        if (!granted.value_or(false)) {
            done();
            return;
        }
        // The outcome is dropped because done has to run whether or not the notification was
        // shown.
        m_facility.show(title, body, this, [done](bool) { done(); });
    });
}

void ReminderService::checkDaily(bool trainedToday)
{
    // The signal may come before this call returns, so a listener must be connected beforehand.
    if (!isOn() || trainedToday) {
        Q_EMIT dailyCheckEnded();
        return;
    }
    const QString today = dateKey(m_clock.now());
    const QString lastKeyText = QString::fromLatin1(lastKey);
    if (m_store.value(lastKeyText) == today) {
        Q_EMIT dailyCheckEnded();
        return;
    }
    // Spent before the first wait: a check started meanwhile stops at the line above.
    m_store.setValue(lastKeyText, today);
    // The day stays spent even if nothing gets shown, so a later check on the same date does not
    // try again.
    showNotification(QString::fromUtf8(title), QString::fromUtf8(body), [this] { Q_EMIT dailyCheckEnded(); });
}

} // namespace kovena
