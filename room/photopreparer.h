#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <functional>

namespace kovena {

/** One offered file made into an image text, or the message saying why it could not be. */
struct PreparedPhoto {
    /** A data URL of a JPEG image; empty when the file failed. */
    QString image;
    /** The message for the room; empty when the file became an image. */
    QString error;

    [[nodiscard]] bool ok() const { return error.isEmpty(); }
};

/**
 * What is offered as a photo: a local file, or a picture pasted from the clipboard, as the bytes
 * of its file or, where the clipboard holds no such bytes, as an image.
 */
struct PhotoSource {
    QString path;
    QByteArray bytes;
    QImage picture;

    [[nodiscard]] static PhotoSource file(const QString &path) { return {path, {}, {}}; }
    [[nodiscard]] static PhotoSource encoded(const QByteArray &bytes) { return {{}, bytes, {}}; }
    [[nodiscard]] static PhotoSource image(const QImage &picture) { return {{}, {}, picture}; }
};

/**
 * Turns offered files into compact JPEG image texts on threads of its own and hands the results
 * back on the thread that asked. The composition root builds the program's one; in QML it is the
 * singleton `Preparer`. Tests give the room one they hold back or watch.
 */
class PhotoPreparer : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Preparer)
    QML_SINGLETON

public:
    using Done = std::function<void(const QList<PreparedPhoto> &)>;

    // Not default-constructible: QML must take the provided instance from create().
    explicit PhotoPreparer(QObject *parent);
    ~PhotoPreparer() override;

    /**
     * Prepares every file of @p files at the same time. @p done gets the results in the order of
     * @p files on the calling thread, unless @p context is gone by then.
     */
    virtual void prepare(const QList<PhotoSource> &sources, QObject *context, Done done);
    void prepare(const QStringList &files, QObject *context, Done done);

    /** Waits until every preparation under way has finished and its results are on their way. */
    void waitForDone();

    /** The whole preparation of one file, on the calling thread. */
    [[nodiscard]] static PreparedPhoto prepareFile(const QString &path);
    /** The same for the bytes of a picture's file, and for a picture already decoded. */
    [[nodiscard]] static PreparedPhoto prepareBytes(const QByteArray &bytes);
    [[nodiscard]] static PreparedPhoto preparePicture(QImage picture);
    [[nodiscard]] static PreparedPhoto prepareSource(const PhotoSource &source);
    /** The size an image of @p size is drawn at: the longer side at most 1100, never enlarged, halves up. */
    [[nodiscard]] static QSize targetSize(QSize size);
    /** @p image, already at its final size, as an image text: the stronger quality when the first is too long. */
    [[nodiscard]] static QString imageText(const QImage &image);

    static PhotoPreparer *create(QQmlEngine *engine, QJSEngine *scriptEngine);

protected:
    /** The work for one source on a thread of the pool; tests hold it back here. */
    [[nodiscard]] virtual PreparedPhoto prepareOne(const PhotoSource &source) const { return prepareSource(source); }

private:
    QThreadPool m_pool;
};

} // namespace kovena
