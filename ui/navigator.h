#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace kovena {

/**
 * How a screen asks for another screen. The frame hands the same navigator to every screen it
 * builds and decides what an open request does (a locked or unknown screen is not opened);
 * tests and screenshot scenes make their own.
 */
class Navigator : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit Navigator(QObject *parent = nullptr)
        : QObject(parent)
    {
    }

    /** Asks for the screen of @p tab ("room", "guide", …). */
    Q_INVOKABLE void open(const QString &tab) { Q_EMIT openRequested(tab); }

Q_SIGNALS:
    void openRequested(const QString &tab);
};

} // namespace kovena
