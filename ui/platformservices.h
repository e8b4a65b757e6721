#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>

namespace kovena {

/**
 * A picture on the clipboard (a screenshot), as the bytes of its file where the clipboard offers
 * one in a format photos come in, which decode later and elsewhere; otherwise as the image.
 */
struct PastedPicture {
    QByteArray bytes;
    QImage image;

    [[nodiscard]] bool isNull() const { return bytes.isEmpty() && image.isNull(); }
};

/**
 * Writes plain text to the platform's clipboard; a write counts when the clipboard then holds the
 * text. In QML it is the singleton `Clipboard`; tests provide one that records.
 */
class TextClipboard : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Clipboard)
    QML_SINGLETON

public:
    // Not default-constructible: QML must take the provided instance from create().
    explicit TextClipboard(QObject *parent)
        : QObject(parent)
    {
    }

    /** Tells whether the text arrived. */
    Q_INVOKABLE virtual bool writeText(const QString &text);

    /** The files the clipboard holds, as local file addresses; none when it holds none. */
    virtual QList<QUrl> pastedFiles();
    /** The picture the clipboard holds as such; null when it holds none. */
    virtual PastedPicture pastedPicture();

    static TextClipboard *create(QQmlEngine *engine, QJSEngine *scriptEngine);
};

/**
 * One-shot timers on the interface's event loop; an expiry is dropped when its context object is
 * gone. In QML it is the singleton `Timers`; tests provide one on a clock they move by hand.
 */
class OneShotTimers : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Timers)
    QML_SINGLETON

public:
    explicit OneShotTimers(QObject *parent)
        : QObject(parent)
    {
    }

    virtual void start(std::chrono::milliseconds delay, QObject *context, std::function<void()> expiry);
    /** Starts on @p timers, or on Qt's own timers where a controller was given none. */
    static void startOn(OneShotTimers *timers, std::chrono::milliseconds delay, QObject *context,
                        std::function<void()> expiry);

    static OneShotTimers *create(QQmlEngine *engine, QJSEngine *scriptEngine);
};

} // namespace kovena
