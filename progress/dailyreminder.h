#pragma once

#include <QObject>
#include <QQmlEngine>

namespace kovena {

/** What the frame needs of the daily reminder: a check started on sign-in and not awaited. */
class DailyReminder : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the composition root provides the reminder")

public:
    using QObject::QObject;

    virtual void checkDaily(bool trainedToday) = 0;
};

} // namespace kovena
