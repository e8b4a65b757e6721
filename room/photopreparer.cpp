#include "photopreparer.h"

#include "roomlogging.h"
#include "roomtexts.h"
#include "singletoninstance.h"

#include <QBuffer>
#include <QFile>
#include <QFutureWatcher>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QThread>
#include <QtEndian>
#include <QtConcurrentMap>

#include <algorithm>

namespace kovena {

namespace {

// No photo is this large; reading such a file whole (a film dropped by mistake) would only fill
// the memory.
constexpr qint64 maxFileBytes = 256LL * 1024 * 1024;
// Phone cameras reach 108 megapixels. A header that claims more is a decompression bomb: refused
// before a decoder spends minutes inflating it, even where it would keep to little memory.
constexpr qint64 maxPixels = 150'000'000;
// What a picture within the cap may need whole: sixteen-bit and interlaced PNGs cannot be decoded
// at the target size, and Qt holds sixteen bits a channel in eight bytes a pixel.
constexpr int allocationLimitMb = int((maxPixels * 8 + (1 << 20) - 1) >> 20);
// Qt's allocation limit is process-wide and below what the cap implies; it is raised once, as the
// program loads, before any thread decodes. Readers of pictures from elsewhere keep their own bounds.
void raiseAllocationLimit()
{
    QImageReader::setAllocationLimit(allocationLimitMb);
}
Q_CONSTRUCTOR_FUNCTION(raiseAllocationLimit)
// The formats offered to the manager. Qt's other plugins would take a PDF or an SVG document for
// a picture.
const QList<QByteArray> photoFormats = {"jpeg", "png", "webp", "gif"};

// The pixels a picture's decoding may take. Qt's GIF reader gives the first frame's size, yet
// draws every frame onto a canvas the size of the logical screen, which the header gives.
qint64 claimedPixels(const QImageReader &reader, const QByteArray &bytes, QSize stored)
{
    qint64 pixels = stored.isEmpty() ? 0 : qint64(stored.width()) * stored.height();
    if (reader.format() == "gif" && bytes.size() >= 10) {
        pixels = std::max<qint64>(pixels, qint64(qFromLittleEndian<quint16>(bytes.constData() + 6))
                                              * qFromLittleEndian<quint16>(bytes.constData() + 8));
    }
    return pixels;
}

// Qt scales 16-bit and interlaced PNGs only after decoding them whole, and through a copy of the
// whole picture where it has transparency; scaled here instead, they cost the picture alone.
bool decodedWhole(const QImageReader &reader, const QByteArray &bytes)
{
    // IHDR follows the signature: length, type, width, height, then depth at 24, interlace at 28.
    return reader.format() == "png" && bytes.size() > 28 && (quint8(bytes.at(24)) == 16 || bytes.at(28) != 0);
}

PreparedPhoto failure(const char *message)
{
    return {QString(), QString::fromUtf8(message)};
}

enum class Read { Whole, Failed, TooLarge };

Read readWhole(QFile &file, QByteArray &bytes)
{
    if (file.size() > maxFileBytes)
        return Read::TooLarge;
    if (!file.isSequential()) {
        bytes = file.readAll();
        return file.error() == QFileDevice::NoError ? Read::Whole : Read::Failed;
    }
    // A pipe or a device tells no size: read in steps, up to the cap.
    QByteArray chunk(64 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 got = file.read(chunk.data(), chunk.size());
        if (got < 0)
            return Read::Failed;
        if (got == 0)
            return Read::Whole;
        bytes.append(chunk.constData(), got);
        if (bytes.size() > maxFileBytes)
            return Read::TooLarge;
    }
}

QString encoded(const QImage &image, int quality)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "JPEG", quality))
        return {};
    return QLatin1String(roomText::imageTextPrefix) + QString::fromLatin1(jpeg.toBase64());
}

} // namespace

PhotoPreparer::PhotoPreparer(QObject *parent)
    : QObject(parent)
{
    // The photos of one answer are prepared side by side even where the machine has fewer cores.
    m_pool.setMaxThreadCount(std::max(QThread::idealThreadCount(), roomText::maxAttachments));
}

PhotoPreparer::~PhotoPreparer() = default;

void PhotoPreparer::prepare(const QList<PhotoSource> &sources, QObject *context, Done done)
{
    // The watcher lives on this thread as a child of the context: when the context goes, the
    // results of its work are dropped with it.
    auto *watcher = new QFutureWatcher<PreparedPhoto>(context ? context : this);
    connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, done = std::move(done)] {
        const QList<PreparedPhoto> results = watcher->future().results();
        watcher->deleteLater();
        done(results);
    });
    watcher->setFuture(
        QtConcurrent::mapped(&m_pool, sources, [this](const PhotoSource &source) { return prepareOne(source); }));
}

void PhotoPreparer::prepare(const QStringList &files, QObject *context, Done done)
{
    QList<PhotoSource> sources;
    for (const QString &path : files)
        sources.append(PhotoSource::file(path));
    prepare(sources, context, std::move(done));
}

PhotoPreparer *PhotoPreparer::create(QQmlEngine *, QJSEngine *scriptEngine)
{
    return SingletonInstance<PhotoPreparer>::create(scriptEngine, QStringLiteral("Preparer was not provided"));
}

void PhotoPreparer::waitForDone()
{
    m_pool.waitForDone();
}

PreparedPhoto PhotoPreparer::prepareSource(const PhotoSource &source)
{
    if (!source.picture.isNull())
        return preparePicture(source.picture);
    if (!source.bytes.isEmpty())
        return prepareBytes(source.bytes);
    return prepareFile(source.path);
}

PreparedPhoto PhotoPreparer::prepareFile(const QString &path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return failure(roomText::photoUnreadable);
    QByteArray bytes;
    switch (readWhole(file, bytes)) {
    case Read::Failed:
        return failure(roomText::photoUnreadable);
    case Read::TooLarge:
        qCDebug(lcRoom) << "photo refused: the file is larger than any photo";
        return failure(roomText::photoNotAnImage);
    case Read::Whole:
        break;
    }
    file.close();
    return prepareBytes(bytes);
}

PreparedPhoto PhotoPreparer::prepareBytes(const QByteArray &bytes)
{
    if (bytes.size() > maxFileBytes) {
        qCDebug(lcRoom) << "photo refused: larger than any photo's file";
        return failure(roomText::photoNotAnImage);
    }
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Cameras store the picture as the sensor saw it and say in a tag how to turn it.
    reader.setAutoTransform(true);
    if (!photoFormats.contains(reader.format()))
        return failure(roomText::photoNotAnImage);

    // The size as stored, before any turn: the decoder scales first and Qt turns the result.
    const QSize stored = reader.size();
    if (claimedPixels(reader, bytes, stored) > maxPixels) {
        qCDebug(lcRoom) << "photo refused: its header claims more than" << maxPixels << "pixels";
        return failure(roomText::photoTooLarge);
    }
    // Decoding at the target size costs a fraction of the time and memory of a full decode:
    // JPEG scales in its transform, 8-bit PNG row by row.
    if (!stored.isEmpty() && !decodedWhole(reader, bytes)) {
        const QSize target = targetSize(stored);
        if (target != stored)
            reader.setScaledSize(target);
    }
    QImage image = reader.read();
    if (image.isNull()) {
        qCDebug(lcRoom) << "photo refused:" << reader.errorString();
        return failure(roomText::photoNotAnImage);
    }
    return preparePicture(std::move(image));
}

PreparedPhoto PhotoPreparer::preparePicture(QImage image)
{
    if (image.isNull())
        return failure(roomText::photoNotAnImage);
    if (qint64(image.width()) * image.height() > maxPixels)
        return failure(roomText::photoTooLarge);
    // Where the size was not known beforehand, the picture could not be decoded at its target
    // size, or it came decoded.
    const QSize target = targetSize(image.size());
    if (image.size() != target) {
        // Smooth scaling works on premultiplied pixels; converting in place spares it a copy of a
        // picture decoded whole.
        if (image.format() == QImage::Format_RGBA64)
            image.convertTo(QImage::Format_RGBA64_Premultiplied);
        else if (image.format() == QImage::Format_ARGB32)
            image.convertTo(QImage::Format_ARGB32_Premultiplied);
        image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }

    if (image.hasAlphaChannel()) {
        // What is transparent comes out black, as a canvas without a background encodes it.
        QImage surface(image.size(), QImage::Format_RGB32);
        surface.fill(Qt::black);
        QPainter painter(&surface);
        painter.drawImage(0, 0, image);
        painter.end();
        image = std::move(surface);
    } else if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_Grayscale8) {
        image.convertTo(QImage::Format_RGB32);
    }

    const QString text = imageText(image);
    if (text.isEmpty())
        return failure(roomText::photoNotAnImage);
    return {text, QString()};
}

QSize PhotoPreparer::targetSize(QSize size)
{
    const qint64 longer = std::max(size.width(), size.height());
    if (size.isEmpty() || longer <= roomText::photoMaxSide)
        return size;
    // side × 1100 / longer, halves rounding up, in whole numbers so that no half is lost to
    // floating point; a thin strip keeps at least one pixel.
    const auto scaled = [longer](int side) {
        const qint64 exact2 = 2 * qint64(side) * roomText::photoMaxSide;
        return int(std::max<qint64>(1, (exact2 + longer) / (2 * longer)));
    };
    return {scaled(size.width()), scaled(size.height())};
}

QString PhotoPreparer::imageText(const QImage &image)
{
    const QString text = encoded(image, roomText::photoQuality);
    if (text.size() <= roomText::photoTextLimit)
        return text;
    return encoded(image, roomText::photoStrongerQuality);
}

} // namespace kovena
