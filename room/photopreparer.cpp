#include "photopreparer.h"

#include "roomlogging.h"
#include "roomtexts.h"

#include <QBuffer>
#include <QFile>
#include <QFutureWatcher>
#include <QGlobalStatic>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QThread>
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
// The formats offered to the manager. Qt's other plugins would take a PDF or an SVG document for
// a picture.
const QList<QByteArray> photoFormats = {"jpeg", "png", "webp", "gif"};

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

Q_GLOBAL_STATIC(PhotoPreparer, sharedPreparer)

PhotoPreparer::PhotoPreparer(QObject *parent)
    : QObject(parent)
{
    // The photos of one answer are prepared side by side even where the machine has fewer cores.
    m_pool.setMaxThreadCount(std::max(QThread::idealThreadCount(), roomText::maxAttachments));
}

PhotoPreparer::~PhotoPreparer() = default;

void PhotoPreparer::prepare(const QStringList &files, QObject *context, Done done)
{
    // The watcher lives on this thread as a child of the context: when the context goes, the
    // results of its work are dropped with it.
    auto *watcher = new QFutureWatcher<PreparedPhoto>(context ? context : this);
    connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, done = std::move(done)] {
        const QList<PreparedPhoto> results = watcher->future().results();
        watcher->deleteLater();
        done(results);
    });
    watcher->setFuture(QtConcurrent::mapped(&m_pool, files, [this](const QString &path) { return prepareOne(path); }));
}

void PhotoPreparer::prepareOn(PhotoPreparer *preparer, const QStringList &files, QObject *context, Done done)
{
    if (!preparer)
        preparer = sharedPreparer();
    if (preparer)
        preparer->prepare(files, context, std::move(done));
}

void PhotoPreparer::waitForDone()
{
    m_pool.waitForDone();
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

    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Cameras store the picture as the sensor saw it and say in a tag how to turn it.
    reader.setAutoTransform(true);
    if (!photoFormats.contains(reader.format()))
        return failure(roomText::photoNotAnImage);

    // The size as stored, before any turn: the decoder scales first and Qt turns the result.
    const QSize stored = reader.size();
    if (!stored.isEmpty()) {
        if (qint64(stored.width()) * stored.height() > maxPixels) {
            qCDebug(lcRoom) << "photo refused: its header claims" << stored;
            return failure(roomText::photoNotAnImage);
        }
        // Decoding at the target size costs a fraction of the time and memory of a full decode:
        // JPEG scales in its transform, 8-bit PNG row by row. The rest decode whole, within Qt's
        // allocation limit, which refuses a larger image before allocating it.
        const QSize target = targetSize(stored);
        if (target != stored)
            reader.setScaledSize(target);
    }
    QImage image = reader.read();
    if (image.isNull()) {
        qCDebug(lcRoom) << "photo refused:" << reader.errorString();
        return failure(roomText::photoNotAnImage);
    }
    // Where the size was not known beforehand.
    const QSize target = targetSize(image.size());
    if (image.size() != target)
        image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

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
