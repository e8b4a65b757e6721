/*
 * Attaches two service pointers to a QML engine as dynamic properties and reads them back, so
 * views reach them through their engine without global variables.
 */
#include "dailyservices.h"

#include <QQmlEngine>
#include <QVariant>

namespace kovena::dailyServices {

namespace {
constexpr char daysProperty[] = "kovena.trainingDays";
constexpr char reminderProperty[] = "kovena.dailyReminder";

// An unset property converts to 0 and so to nullptr, as does a null engine. T must be exactly the
// type install() stored, since the cast through an integer adjusts nothing.
template<typename T>
T *lookup(const QQmlEngine *engine, const char *name)
{
    return engine ? reinterpret_cast<T *>(engine->property(name).value<quintptr>()) : nullptr;
}
} // namespace

// The engine only stores addresses: both services must outlive their use through it.
void install(QQmlEngine *engine, TrainingDays *days, DailyReminder *reminder)
{
    engine->setProperty(daysProperty, QVariant::fromValue(reinterpret_cast<quintptr>(days)));
    engine->setProperty(reminderProperty, QVariant::fromValue(reinterpret_cast<quintptr>(reminder)));
}

TrainingDays *trainingDays(const QQmlEngine *engine)
{
    return lookup<TrainingDays>(engine, daysProperty);
}

DailyReminder *dailyReminder(const QQmlEngine *engine)
{
    return lookup<DailyReminder>(engine, reminderProperty);
}

} // namespace kovena::dailyServices
