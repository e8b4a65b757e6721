#pragma once

#include "dailyreminder.h"
#include "trainingdaylog.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <functional>

namespace kovena {

class LocalStore;
class NotificationFacility;

/**
 * The daily reminder: at most one desktop notification a day, urging the user to train, while
 * the switch in the settings is on. The day is spent in the store before anything is waited for,
 * so two checks on the same day can never both reach the desktop. In QML it is the singleton
 * `ReminderService`; the clock and the facility are given, so tests fix both.
 */
class ReminderService : public DailyReminder
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr char onKey[] = "kovena-reminders";
    static constexpr char lastKey[] = "kovena-reminder-last";
    static constexpr char title[] = "Kovena · тренировка";
    static constexpr char body[] =
        "Сегодня вы ещё не заходили в комнату. 10 минут практики — и вечерний звонок пройдёт увереннее.";

    ReminderService(LocalStore &store, NotificationFacility &facility, LocalClock clock = {}, QObject *parent = nullptr);

    /** QML singleton factory: the provided service, or a script error when none was provided. */
    static ReminderService *create(QQmlEngine *engine, QJSEngine *scriptEngine);

    /** On only when the store holds exactly "1"; an unreadable store reads as off. */
    Q_INVOKABLE bool isOn() const;
    /** Stores "1" or "0"; turning off withdraws no permission and keeps the last reminded day. */
    Q_INVOKABLE void setOn(bool on);
    /** Yes when notifications may be shown, asking for permission first where it is not given yet; a failure is no. */
    void askPermission(QObject *context, std::function<void(bool)> answer);
    /** Shows one notification if permission is granted; any failure ends it silently. */
    void showNotification(const QString &title, const QString &body, std::function<void()> done);
    /** Started by the frame at every sign-in; ends with dailyCheckEnded(). */
    void checkDaily(bool trainedToday) override;

Q_SIGNALS:
    /** A daily check has come to its end, whether it showed a notification, stopped early or failed. */
    void dailyCheckEnded();

private:
    LocalStore &m_store;
    NotificationFacility &m_facility;
    LocalClock m_clock;
};

} // namespace kovena
