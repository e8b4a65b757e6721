#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariantMap>

namespace kovena {

/**
 * How a screen asks for another screen, and tells the frame that what it knows of the session
 * has changed. The frame hands the same navigator to every screen it builds and decides what a
 * request does (a locked or unknown screen is not opened); tests and screenshot scenes make
 * their own.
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
    Q_INVOKABLE void open(const QString &tab) { Q_EMIT openRequested(tab, {}); }
    /**
     * Asks for the screen of @p tab showing @p place, a spot the screen knows ({page: 4} for the
     * guide); the screen is built afresh even when it is on view.
     */
    Q_INVOKABLE void openAt(const QString &tab, const QVariantMap &place) { Q_EMIT openRequested(tab, place); }
    /** Says that the session's figures changed on the service (a conversation ended). */
    Q_INVOKABLE void outdateSession() { Q_EMIT sessionOutdated(); }

Q_SIGNALS:
    void openRequested(const QString &tab, const QVariantMap &place);
    void sessionOutdated();
};

} // namespace kovena
