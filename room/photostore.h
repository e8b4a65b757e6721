#pragma once

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QQmlEngine>
#include <QQuickAsyncImageProvider>
#include <QString>

namespace kovena {

/**
 * The photos of the conversations on screen, each kept once, as bytes (its text's Base64 in one
 * byte a character), and named by a short key. The message list asks for "image://photo/<key>" and gets the photo decoded on a
 * worker thread at the size it is shown, where a data URL as an image address would be copied
 * into every image and every cache entry. Lines hold their photos' keys while shown.
 */
class PhotoStore : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Photos)
    QML_SINGLETON

public:
    static constexpr char providerId[] = "photo";

    explicit PhotoStore(QObject *parent);

    /**
     * Whether @p text is a photo the room may show: a data URL of a JPEG, PNG, WebP or GIF picture,
     * the only form photos travel in. Anything else from the service (a file, a web address, another
     * kind of data) is never given to an image element.
     */
    [[nodiscard]] static bool isPicture(const QString &text);
    /** The key a picture's data URL is kept under; empty for a text that is no picture. */
    [[nodiscard]] static QString keyOf(const QString &dataUrl);
    /** Takes one hold of @p dataUrl's photo and returns its key; empty for a text that is no picture. */
    QString hold(const QString &dataUrl);
    /** Gives back one hold; the photo is forgotten with the last one. */
    void release(const QString &key);
    /** What is kept of a photo: its bytes, or the Base64 text of them. */
    struct Kept {
        QByteArray bytes;
        bool base64 = false;
    };
    /** The photo as kept, or nothing. Safe on any thread. */
    [[nodiscard]] Kept kept(const QString &key) const;
    /** The photo written as a data URL again, or an empty text. Safe on any thread. */
    [[nodiscard]] QString dataUrl(const QString &key) const;
    [[nodiscard]] int size() const;

    /** The image provider that reads from this store; the engine owns it. */
    [[nodiscard]] QQuickAsyncImageProvider *createProvider();

    static PhotoStore *create(QQmlEngine *engine, QJSEngine *scriptEngine);

private:
    struct Entry {
        QString header; // "data:image/jpeg;base64": what came before the comma
        QByteArray bytes; // the picture's, or its Base64 text until first asked for
        bool base64 = false;
        int holds = 0;
    };
    mutable QMutex m_mutex;
    QHash<QString, Entry> m_entries;
};

} // namespace kovena
