#include "photostore.h"

#include "singletoninstance.h"

#include <QBuffer>
#include <QImageReader>
#include <QQuickImageResponse>
#include <QQuickTextureFactory>
#include <QRunnable>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <memory>

namespace kovena {

namespace {

// The service's photos were prepared to at most 1100 pixels a side. The program lets Qt allocate
// up to what the manager's own photos may need, so the service's keep Qt's usual 128 MB bound:
// a small bomb in a data URL cannot take a gigabyte.
constexpr qint64 maxShownBytes = 128LL * 1024 * 1024;

// The bytes a data URL carries: after the comma, Base64 or percent-encoded.
std::optional<QByteArray> payload(const QString &dataUrl)
{
    if (!dataUrl.startsWith(QLatin1String("data:")))
        return std::nullopt;
    const qsizetype comma = dataUrl.indexOf(QLatin1Char(','));
    if (comma < 0)
        return std::nullopt;
    const QStringView data = QStringView(dataUrl).mid(comma + 1);
    if (!QStringView(dataUrl).left(comma).endsWith(QLatin1String(";base64")))
        return QByteArray::fromPercentEncoding(data.toUtf8());
    auto decoded = QByteArray::fromBase64Encoding(data.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return *decoded;
}

/**
 * The decoding of one photo on the provider's pool. It tells its response through a queued
 * signal: a response the engine has already deleted (a photo scrolled away) is simply not told.
 */
class PhotoDecoding : public QObject, public QRunnable
{
    Q_OBJECT

public:
    PhotoDecoding(PhotoStore::Kept photo, const QSize &requested, std::shared_ptr<std::atomic_bool> cancelled)
        : m_photo(std::move(photo))
        , m_requested(requested)
        , m_cancelled(std::move(cancelled))
    {
        setAutoDelete(true);
    }

    void run() override
    {
        if (m_cancelled->load()) {
            Q_EMIT done({}, QStringLiteral("cancelled"));
            return;
        }
        QString error;
        const QImage image = decode(error);
        Q_EMIT done(image, error);
    }

Q_SIGNALS:
    void done(const QImage &image, const QString &error);

private:
    QImage decode(QString &error)
    {
        // A text that does not decode has no picture, and its place says it could not be shown.
        QByteArray bytes = m_photo.bytes;
        if (m_photo.base64) {
            auto decoded = QByteArray::fromBase64Encoding(bytes, QByteArray::AbortOnBase64DecodingErrors);
            bytes = decoded ? *decoded : QByteArray();
        }
        m_photo = {};
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        reader.setAutoTransform(true);
        const QSize full = reader.size();
        if (full.isValid() && qint64(full.width()) * full.height() * 4 > maxShownBytes) {
            error = QStringLiteral("the picture claims %1 × %2 pixels").arg(full.width()).arg(full.height());
            return {};
        }
        // Decoded at the size it is shown: the width asked for, the height in proportion.
        if (full.isValid() && m_requested.width() > 0 && m_requested.width() < full.width()) {
            const int height = qMax(1, qRound(double(full.height()) * m_requested.width() / full.width()));
            reader.setScaledSize(QSize(m_requested.width(), height));
        }
        QImage image = reader.read();
        if (image.isNull())
            error = reader.errorString();
        return image;
    }

    PhotoStore::Kept m_photo;
    QSize m_requested;
    std::shared_ptr<std::atomic_bool> m_cancelled;
};

class PhotoResponse : public QQuickImageResponse
{
public:
    PhotoResponse(PhotoStore::Kept photo, const QSize &requested, QThreadPool &pool)
    {
        auto *decoding = new PhotoDecoding(std::move(photo), requested, m_cancelled);
        connect(decoding, &PhotoDecoding::done, this, [this](const QImage &image, const QString &error) {
            m_image = image;
            m_error = error;
            Q_EMIT finished();
        });
        pool.start(decoding);
    }

    // A cancelled decoding that has not begun is skipped; the response still finishes, as the
    // engine waits for that to let it go.
    void cancel() override { m_cancelled->store(true); }

    QQuickTextureFactory *textureFactory() const override { return QQuickTextureFactory::textureFactoryForImage(m_image); }
    QString errorString() const override { return m_error; }

private:
    std::shared_ptr<std::atomic_bool> m_cancelled = std::make_shared<std::atomic_bool>(false);
    QImage m_image;
    QString m_error;
};

class PhotoProvider : public QQuickAsyncImageProvider
{
public:
    explicit PhotoProvider(PhotoStore *store)
        : m_store(store)
    {
        // Its own threads: the shared pool also builds the knowledge index and the backdrops.
        m_pool.setMaxThreadCount(std::max(2, QThread::idealThreadCount()));
    }

    QQuickImageResponse *requestImageResponse(const QString &id, const QSize &requestedSize) override
    {
        return new PhotoResponse(m_store ? m_store->kept(id) : PhotoStore::Kept{}, requestedSize, m_pool);
    }

private:
    QPointer<PhotoStore> m_store;
    // Declared last, destroyed first: it waits for the decodings under way.
    QThreadPool m_pool;
};

} // namespace

PhotoStore::PhotoStore(QObject *parent)
    : QObject(parent)
{
}

bool PhotoStore::isPicture(const QString &text)
{
    static constexpr QLatin1StringView types[] = {QLatin1StringView("jpeg"), QLatin1StringView("png"),
                                                  QLatin1StringView("webp"), QLatin1StringView("gif")};
    const QLatin1StringView prefix("data:image/");
    if (!text.startsWith(prefix, Qt::CaseInsensitive))
        return false;
    for (const QLatin1StringView type : types) {
        const qsizetype end = prefix.size() + type.size();
        if (text.size() > end && QStringView(text).mid(prefix.size(), type.size()).compare(type, Qt::CaseInsensitive) == 0
            && (text.at(end) == QLatin1Char(';') || text.at(end) == QLatin1Char(',')))
            return true;
    }
    return false;
}

QString PhotoStore::keyOf(const QString &dataUrl)
{
    if (!isPicture(dataUrl))
        return {};
    // The text's hash and length name it: the same photo sent twice is kept once, and hashing a
    // whole conversation's photos stays well under a frame.
    return QString::number(qHash(dataUrl, 0x6b6f76656e61), 16) + QLatin1Char('-') + QString::number(dataUrl.size());
}

QString PhotoStore::hold(const QString &dataUrl)
{
    const QString key = keyOf(dataUrl);
    if (key.isEmpty())
        return {};
    QMutexLocker lock(&m_mutex);
    Entry &entry = m_entries[key];
    if (entry.holds == 0) {
        // Kept as the text's Base64 in one byte a character, half its size as text, and decoded
        // on a worker each time it is drawn. Anything else is decoded here.
        const qsizetype comma = dataUrl.indexOf(QLatin1Char(','));
        entry.header = dataUrl.left(comma);
        entry.base64 = entry.header.endsWith(QLatin1String(";base64"));
        entry.bytes = entry.base64 ? QStringView(dataUrl).mid(comma + 1).toLatin1() : payload(dataUrl).value_or(QByteArray());
    }
    ++entry.holds;
    return key;
}

void PhotoStore::release(const QString &key)
{
    QMutexLocker lock(&m_mutex);
    auto found = m_entries.find(key);
    if (found != m_entries.end() && --found->holds <= 0)
        m_entries.erase(found);
}

PhotoStore::Kept PhotoStore::kept(const QString &key) const
{
    QMutexLocker lock(&m_mutex);
    const auto found = m_entries.constFind(key);
    return found == m_entries.cend() ? Kept{} : Kept{found->bytes, found->base64};
}

QString PhotoStore::dataUrl(const QString &key) const
{
    QMutexLocker lock(&m_mutex);
    const auto found = m_entries.constFind(key);
    if (found == m_entries.cend())
        return {};
    if (found->base64)
        return found->header + QLatin1Char(',') + QString::fromLatin1(found->bytes);
    if (found->header.endsWith(QLatin1String(";base64")))
        return found->header + QLatin1Char(',') + QString::fromLatin1(found->bytes.toBase64());
    return found->header + QLatin1Char(',') + QString::fromLatin1(found->bytes.toPercentEncoding());
}

int PhotoStore::size() const
{
    QMutexLocker lock(&m_mutex);
    return int(m_entries.size());
}

QQuickAsyncImageProvider *PhotoStore::createProvider()
{
    return new PhotoProvider(this);
}

PhotoStore *PhotoStore::create(QQmlEngine *, QJSEngine *scriptEngine)
{
    return SingletonInstance<PhotoStore>::create(scriptEngine, QStringLiteral("Photos was not provided"));
}

} // namespace kovena

#include "photostore.moc"
