#pragma once

#include <QObject>
#include <QQmlEngine>

namespace kovena {

/**
 * The interface's one request to its own window: load me again from the start, as when the
 * program starts, while the program keeps running. In QML it is the singleton `MainInterface`.
 */
class MainInterface : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // Not default-constructible on purpose: QML must take the installed instance from create().
    explicit MainInterface(QObject *parent)
        : QObject(parent)
    {
    }

    /** Asks for a fresh interface; the window reloads once control is back in the event loop. */
    Q_INVOKABLE void reload();

    static MainInterface *create(QQmlEngine *engine, QJSEngine *scriptEngine);

Q_SIGNALS:
    void reloadRequested();
};

} // namespace kovena
