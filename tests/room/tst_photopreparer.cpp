// Photo preparation on files the test writes: every kind a manager may offer, broken files and
// decompression bombs, each ending in an image text of the right size and colours, or in the
// right message, within bounded memory.
#include "gatedpreparer.h"
#include "photofixtures.h"
#include "photopreparer.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>

#ifdef KOVENA_TEST_LIBJPEG
#include <jpeglib.h>
#endif

using namespace kovena;
using namespace photofixture;
using namespace Qt::StringLiterals;

namespace {

/** A colour the prepared image must show at a point. */
struct Probe {
    // Given in pixels of the prepared image, so after any scaling and turn, not in those of the
    // input.
    QPoint at;
    QColor colour;
};
using Probes = QList<Probe>;

} // namespace

// The macro specialises a template of Qt's, so it has to stand outside the unnamed namespace,
// which is closed before it and opened again after. Without it the probes could not be a column of
// test data.
Q_DECLARE_METATYPE(Probes)

namespace {

QString u(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// These three are compared with the preparer's error texts character by character, so a change of
// wording there must be made here too.
const QString unreadable = u("Файл не прочитался");
const QString notAnImage = u("Это не картинка");
const QString tooLarge = u("Слишком большое изображение");

/** The JPEG file inside an image text; empty when the text is not a Base64 data URL of a JPEG. */
QByteArray jpegOf(const QString &text)
{
    const QString prefix = u"data:image/jpeg;base64,"_s;
    if (!text.startsWith(prefix))
        return {};
    // Strict decoding: one stray character makes the whole text count as no JPEG, where the
    // lenient default would skip it and hide the fault.
    const auto decoded =
        QByteArray::fromBase64Encoding(text.mid(prefix.size()).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? *decoded : QByteArray();
}

QImage imageOf(const QString &text)
{
    return QImage::fromData(jpegOf(text), "JPEG");
}

/** The first quantiser of the first table of a JPEG: libjpeg derives it from the quality. */
int firstQuantiser(const QByteArray &jpegFile)
{
    // FF DB opens a quantisation table. Two length bytes and one byte for precision and table
    // number follow, so the first value sits five bytes after the marker. A missing or cut-off
    // table gives -1, which no quality yields.
    const qsizetype at = jpegFile.indexOf("\xFF\xDB");
    return at < 0 || at + 5 >= jpegFile.size() ? -1 : quint8(jpegFile.at(at + 5));
}

/** libjpeg's first luminance quantiser at @p quality: the base value 16 on its quality curve. */
int quantiserAt(int quality)
{
    // At quality 72 the scale is 200 - 144 = 56 and the result (16 × 56 + 50) / 100 = 9; at 55 the
    // scale is 90 and the result 14. Integer division makes 71 to 73 share the 9, so the value
    // tells the two qualities used here apart, not neighbouring ones. The quality must be at least
    // 1, as it is a divisor below 50.
    const int scale = quality < 50 ? 5000 / quality : 200 - 2 * quality;
    return std::clamp((16 * scale + 50) / 100, 1, 255);
}

/** Red, green, blue and white quarters, split at the middle as integers. */
QColor quarterColour(QSize size, QPoint at)
{
    // The halves are cut by the same integer division as in quarters(), so the two agree on odd
    // sides as well: of three rows only row 0 is the top.
    const bool top = at.y() < size.height() / 2;
    const bool left = at.x() < size.width() / 2;
    return top ? (left ? QColor(Qt::red) : QColor(Qt::green)) : (left ? QColor(Qt::blue) : QColor(Qt::white));
}

QImage quarters(QSize size, QImage::Format format = QImage::Format_RGB32)
{
    // A new QImage holds undefined pixels, so the white fill over the whole area comes first; what
    // the other three rectangles leave uncovered is the white quarter. On an odd side the right or
    // lower part gets the extra pixel: 1101 splits into 550 and 551. At a height of 1 the upper
    // quarters vanish.
    QImage image(size, format);
    QPainter painter(&image);
    const int w = size.width(), h = size.height();
    painter.fillRect(0, 0, w, h, Qt::white);
    painter.fillRect(0, 0, w / 2, h / 2, Qt::red);
    painter.fillRect(w / 2, 0, w - w / 2, h / 2, Qt::green);
    painter.fillRect(0, h / 2, w / 2, h - h / 2, Qt::blue);
    return image;
}

/** The middle of each quarter of @p size with the colour it must keep. */
Probes quarterProbes(QSize size)
{
    // The points lie in the middle of the quarters, away from the edges where scaling and JPEG
    // compression mix colours. For 160 × 120 they are (40, 30), (120, 30), (40, 90) and (120, 90).
    Probes probes;
    for (const QPoint at :
         {QPoint(size.width() / 4, size.height() / 4), QPoint(size.width() * 3 / 4, size.height() / 4),
          QPoint(size.width() / 4, size.height() * 3 / 4), QPoint(size.width() * 3 / 4, size.height() * 3 / 4)})
        probes.append({at, quarterColour(size, at)});
    return probes;
}

QImage halves(QSize size, QColor left, QColor right, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(size, format);
    image.fill(right);
    QPainter painter(&image);
    // Source mode replaces the pixels together with their alpha. With the default mode a fully
    // transparent left colour would change nothing and the right colour would stay visible.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(0, 0, size.width() / 2, size.height(), left);
    return image;
}

// A quality of -1 leaves the choice to the format's writer.
QByteArray encoded(const QImage &image, const char *format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

/** A 16-bit PNG: Qt writes RGBA64 images at sixteen bits a sample. */
QByteArray png16(QSize size, QRgba64 left, QRgba64 right)
{
    QImage image(size, QImage::Format_RGBA64);
    for (int y = 0; y < size.height(); ++y) {
        // Colours are set through QRgba64, as an ordinary 8-bit QRgb would lose the lower byte of
        // each sample.
        for (int x = 0; x < size.width(); ++x)
            image.setPixelColor(x, y, QColor::fromRgba64(x < size.width() / 2 ? left : right));
    }
    return encoded(image, "PNG");
}

#ifdef KOVENA_TEST_LIBJPEG
/**
 * A CMYK JPEG with an Adobe marker, its samples inverted as Photoshop writes them; @p left and
 * @p right are ink amounts (0 none, 255 full) of cyan, magenta, yellow and black.
 */
QByteArray cmykJpeg(QSize size, std::array<quint8, 4> left, std::array<quint8, 4> right)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The error handler must be in place before jpeg_create_compress, which may already report
    // through it. The standard handler ends the process on a fatal error, so no return value is
    // checked below.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char *out = nullptr;
    unsigned long outSize = 0;
    // With a null buffer and size zero libjpeg allocates the output itself and enlarges it as
    // needed; out and outSize are final only after jpeg_finish_compress.
    jpeg_mem_dest(&info, &out, &outSize);
    info.image_width = JDIMENSION(size.width());
    info.image_height = JDIMENSION(size.height());
    info.input_components = 4;
    info.in_color_space = JCS_CMYK;
    // The defaults depend on the input colour space, so that is set first; for CMYK they also
    // switch on the Adobe marker.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    // The colours differ only from left to right, so one row is built once and written for every
    // line.
    QByteArray row(size.width() * 4, '\0');
    for (int x = 0; x < size.width(); ++x) {
        const auto &ink = x < size.width() / 2 ? left : right;
        for (int k = 0; k < 4; ++k)
            row[x * 4 + k] = char(255 - ink[k]);
    }
    // jpeg_write_scanlines moves next_scanline on, which ends the loop.
    while (info.next_scanline < info.image_height) {
        JSAMPROW line = reinterpret_cast<JSAMPROW>(row.data());
        jpeg_write_scanlines(&info, &line, 1);
    }
    jpeg_finish_compress(&info);
    // The bytes are copied before the buffer is released. That buffer belongs to the caller and
    // comes from malloc, so free() releases it; jpeg_destroy_compress does not.
    const QByteArray bytes(reinterpret_cast<const char *>(out), qsizetype(outSize));
    free(out);
    jpeg_destroy_compress(&info);
    return bytes;
}
#endif

/** Peak resident memory of this process, which Linux lets a process reset. */
struct PeakMemory {
    static bool reset()
    {
        QFile clear(u"/proc/self/clear_refs"_s);
        // Writing 5 brings the high-water mark down to the memory resident now, so peaks of
        // earlier rows do not count.
        return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
    }

    static qint64 megabytes()
    {
        QFile status(u"/proc/self/status"_s);
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray &line : status.readAll().split('\n')) {
            // The kernel gives the value in kilobytes: a line with 204800 kB yields 200. The
            // division drops any fraction.
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').first().toLongLong() / 1024;
        }
        return -1;
    }
};

/** Runs @p work and gives how far the peak memory rose above what was in use before; -1 where unknown. */
template<typename Work>
qint64 peakGrowth(Work work)
{
#ifdef Q_OS_LINUX
    if (!PeakMemory::reset())
        return -1;
    // Right after the reset the peak equals the memory in use, fixtures included, so the
    // difference is only what the work added.
    const qint64 before = PeakMemory::megabytes();
    work();
    return PeakMemory::megabytes() - before;
#else
    // The work still runs where the peak is unknown. Its -1 lies below every bound the tests set,
    // so there only the results are checked.
    work();
    return -1;
#endif
}

// Far below any full decode of the bombs here (hundreds of megabytes to gigabytes).
constexpr qint64 memoryBoundMb = 64;

bool near(QColor actual, QColor expected, int tolerance)
{
    // JPEG is lossy, so each channel gets its own tolerance. Alpha is left out, as the prepared
    // image has none.
    return std::abs(actual.red() - expected.red()) <= tolerance
        && std::abs(actual.green() - expected.green()) <= tolerance
        && std::abs(actual.blue() - expected.blue()) <= tolerance;
}

} // namespace

// Each slot with a twin ending in _data runs once for each row of that twin. The rows build their
// input in memory; the tests write it to a folder of its own, prepare it and check the outcome
// with faultOf() or against the expected message, mostly measuring the peak memory as well.
class TestPhotoPreparer : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;
    // One object serves all tests, so the number keeps rising and no folder name comes twice.
    int m_written = 0;

    QString write(const QString &name, const QByteArray &bytes)
    {
        // A folder per file, so that rows never share a file.
        const QString folder = m_folder.filePath(QString::number(++m_written));
        QDir().mkpath(folder);
        // The file closes when write() returns, so the bytes have left Qt's buffer before the
        // caller hands the path to the preparer.
        QFile file(QDir(folder).filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write a fixture");
        return file.fileName();
    }

    /** Checks what every prepared image must be; reports the first fault. */
    static QString faultOf(const PreparedPhoto &photo, QSize size, int quality)
    {
        // An empty result means no fault. The order matters: the size and quantiser checks need a
        // decodable JPEG, which the first two checks establish.
        if (!photo.ok())
            return u"failed: "_s + photo.error;
        const QByteArray jpegFile = jpegOf(photo.image);
        if (jpegFile.isEmpty())
            return u"not a Base64 JPEG data URL: "_s + photo.image.left(40);
        const QImage image = QImage::fromData(jpegFile, "JPEG");
        if (image.size() != size)
            return u"size %1×%2"_s.arg(image.width()).arg(image.height());
        // The quantiser shows which quality the preparer used, since a JPEG does not store that
        // number: 9 stands for 72 and 14 for 55.
        if (firstQuantiser(jpegFile) != quantiserAt(quality))
            return u"quantiser %1, not that of quality %2"_s.arg(firstQuantiser(jpegFile)).arg(quality);
        return {};
    }

private Q_SLOTS:
    // A failure here makes Qt Test skip all the other tests, which could not write their files.
    void initTestCase() { QVERIFY(m_folder.isValid()); }

    void sizes_data()
    {
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QSize>("input");
        QTest::addColumn<QSize>("output");
        // The longer side is brought down to 1100 and the other follows in proportion: 3000 × 1100
        // / 4000 = 825. Pictures whose longer side is at most 1100 keep their size.
        QTest::newRow("4000 × 3000 JPEG") << QByteArray("JPEG") << QSize(4000, 3000) << QSize(1100, 825);
        QTest::newRow("3000 × 4000 PNG") << QByteArray("PNG") << QSize(3000, 4000) << QSize(825, 1100);
        QTest::newRow("800 × 600 JPEG kept") << QByteArray("JPEG") << QSize(800, 600) << QSize(800, 600);
        QTest::newRow("1100 × 1 strip kept") << QByteArray("PNG") << QSize(1100, 1) << QSize(1100, 1);
        QTest::newRow("1101 × 1101 JPEG") << QByteArray("JPEG") << QSize(1101, 1101) << QSize(1100, 1100);
        QTest::newRow("550.5 rounds up") << QByteArray("PNG") << QSize(2200, 1101) << QSize(1100, 551);
        QTest::newRow("1.5 rounds up") << QByteArray("WEBP") << QSize(2200, 3) << QSize(1100, 2);
        // 2 × 1100 / 5000 = 0.44 would round to zero, and an image with a side of zero is null, so
        // one pixel is the least.
        QTest::newRow("0.44 keeps a pixel") << QByteArray("PNG") << QSize(5000, 2) << QSize(1100, 1);
        QTest::newRow("824.86 rounds up") << QByteArray("JPEG") << QSize(4002, 3001) << QSize(1100, 825);
        QTest::newRow("412.29 rounds down") << QByteArray("PNG") << QSize(2001, 750) << QSize(1100, 412);
    }

    void sizes()
    {
        QFETCH(QByteArray, format);
        QFETCH(QSize, input);
        QFETCH(QSize, output);
        const QString path = write(u"photo."_s + QString::fromLatin1(format.toLower()),
                                   encoded(quarters(input), format.constData(), 90));
        const PreparedPhoto photo = PhotoPreparer::prepareFile(path);
        // Rows that keep their size must show 72 as well: a kept JPEG is encoded anew, not passed
        // on. The input written at 90 would have 3 as its first quantiser instead of 9.
        const QString fault = faultOf(photo, output, 72);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    void decodes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<Probes>("probes");
        // Below the limit of 1100, so these pictures are not scaled and the probes lie where the
        // input has them.
        const QSize small(160, 120);
        const QColor red(Qt::red), blue(Qt::blue), black(Qt::black);

        QTest::newRow("JPEG") << u"a.jpg"_s << jpeg(quarters(small)) << small << quarterProbes(small);
        QTest::newRow("WebP") << u"a.webp"_s << encoded(quarters(small), "WEBP", 100) << small << quarterProbes(small);
        // The bytes decide the format, not the ending of the name.
        QTest::newRow("PNG named .jpg") << u"a.jpg"_s << png(quarters(small)) << small << quarterProbes(small);
        // JPEG has no alpha, so the picture is laid on black: the invisible red turns black, and
        // white at alpha 128 becomes 255 × 128 / 255 = 128 in each channel.
        QTest::newRow("transparent PNG comes out black")
            << u"a.png"_s << png(halves(small, QColor(255, 0, 0, 0), QColor(255, 255, 255, 128), QImage::Format_ARGB32))
            << small << Probes{{{40, 60}, black}, {{120, 60}, QColor(128, 128, 128)}};
        // The same blending at sixteen bits: green at alpha 0x8000, about half, ends near 128.
        QTest::newRow("16-bit PNG") << u"a.png"_s
                                    << png16(small, QRgba64::fromRgba64(0xFFFF, 0, 0, 0xFFFF),
                                             QRgba64::fromRgba64(0, 0xFFFF, 0, 0x8000))
                                    << small << Probes{{{40, 60}, red}, {{120, 60}, QColor(0, 128, 0)}};
        // Opposite corners must both be red, which a later, blue frame or a mix of frames would
        // not give.
        QTest::newRow("GIF of 400 frames: the first") << u"a.gif"_s << animatedGif({64, 48}, {red, blue}, 400)
                                                      << QSize(64, 48) << Probes{{{2, 2}, red}, {{60, 44}, red}};
#ifdef KOVENA_TEST_LIBJPEG
        // The inversion must be undone: taken as they stand, the samples for pure cyan would mean
        // full magenta, yellow and black, and the left half would come out black.
        QTest::newRow("CMYK JPEG") << u"a.jpg"_s << cmykJpeg(small, {255, 0, 0, 0}, {0, 255, 0, 0}) << small
                                   << Probes{{{40, 60}, QColor(0, 255, 255)},
                                             { {120, 60},
                                               QColor(255, 0, 255) }};
#endif
        // Stored with red on the left: where the red ends up shows the turn.
        const QByteArray leftRed = jpeg(halves({160, 80}, red, blue));
        QTest::newRow("orientation 1 keeps it") << u"a.jpg"_s << withOrientation(leftRed, 1) << QSize(160, 80)
                                                << Probes{{{20, 40}, red}, {{140, 40}, blue}};
        QTest::newRow("orientation 3 turns it over") << u"a.jpg"_s << withOrientation(leftRed, 3) << QSize(160, 80)
                                                     << Probes{{{20, 40}, blue}, {{140, 40}, red}};
        // A quarter turn clockwise swaps the sides and takes the left edge to the top, so red is
        // looked for at y = 20 of 160.
        QTest::newRow("orientation 6 turns it right") << u"a.jpg"_s << withOrientation(leftRed, 6) << QSize(80, 160)
                                                      << Probes{{{40, 20}, red}, {{40, 140}, blue}};
        // The opposite turn takes the left edge to the bottom, so here red is at y = 140.
        QTest::newRow("orientation 8 turns it left") << u"a.jpg"_s << withOrientation(leftRed, 8) << QSize(80, 160)
                                                     << Probes{{{40, 20}, blue}, {{40, 140}, red}};
        // The scale works on the stored sides: 1101 → 550.5 → 551, then the turn.
        QTest::newRow("orientation 6, scaled before the turn")
            << u"a.jpg"_s << withOrientation(jpeg(halves({2200, 1101}, red, blue)), 6) << QSize(551, 1100)
            << Probes{{{275, 100}, red}, {{275, 1000}, blue}};
        const QByteArray whole = jpeg(quarters(small));
        // FF DA starts the picture data. All headers and half of what follows are kept; as rows
        // are stored from the top, only a point near the upper left corner is probed.
        const qsizetype scan = whole.indexOf("\xFF\xDA");
        QTest::newRow("JPEG cut off in its picture data shows what arrived")
            << u"a.jpg"_s << whole.left(scan + (whole.size() - scan) / 2) << small << Probes{{{10, 10}, red}};
        // A 108-megapixel camera: decoded at an eighth, its memory stays small.
        QTest::newRow("108-megapixel JPEG")
            << u"a.jpg"_s << withClaimedSize(jpeg(quarters({64, 64})), {12000, 9000}) << QSize(1100, 825) << Probes{};
    }

    void decodes()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, size);
        QFETCH(Probes, probes);
        const QString path = write(name, bytes);
        PreparedPhoto photo;
        // Only the preparation is measured. Writing the fixture comes before it, and the test's
        // own decoding of the result after it.
        const qint64 growth = peakGrowth([&] { photo = PhotoPreparer::prepareFile(path); });
        const QString fault = faultOf(photo, size, 72);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        const QImage image = imageOf(photo.image);
        // The 108-megapixel row has no probes: its data is that of a 64 × 64 picture under a
        // larger claimed size, so only the output size and the memory count.
        for (const Probe &probe : probes) {
            const QColor actual = image.pixelColor(probe.at);
            QVERIFY2(near(actual, probe.colour, 24),
                     qPrintable(u"at %1,%2: %3, not %4"_s.arg(probe.at.x())
                                    .arg(probe.at.y())
                                    .arg(actual.name(), probe.colour.name())));
        }
        QVERIFY2(growth < memoryBoundMb, qPrintable(u"peak memory rose by %1 MB"_s.arg(growth)));
    }

    void decodesWhole_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("size");
        // The size of the fully decoded picture in megabytes, which the memory bound is built on.
        QTest::addColumn<qint64>("wholeMb");
        // Qt decodes these whole before scaling: 16-bit samples, and Adam7, whose rows arrive out
        // of order. Each is above Qt's usual allocation limit and within the photo cap.
        QTest::newRow("16-bit RGB PNG, 6000 × 4000") << zeroPng({6000, 4000}, 16, 2) << QSize(1100, 733)
                                                     << qint64(6000) * 4000 * 8 / (1 << 20);
        // Sixteen-bit samples take 8 bytes a pixel once decoded: 6000 × 6000 × 8 bytes are 274 MB.
        // The row above comes to 183 MB.
        QTest::newRow("16-bit RGBA PNG, 6000 × 6000") << zeroPng({6000, 6000}, 16, 6) << QSize(1100, 1100)
                                                      << qint64(6000) * 6000 * 8 / (1 << 20);
        // Eight-bit pixels take 4 bytes each, so this one comes to 137 MB.
        QTest::newRow("interlaced PNG, 6000 × 6000") << zeroPng({6000, 6000}, 8, 2, true) << QSize(1100, 1100)
                                                     << qint64(6000) * 6000 * 4 / (1 << 20);
    }

    // Pictures that cannot be decoded at their target size are photos all the same; they cost
    // the whole decoded picture and the small one made from it, and no more.
    void decodesWhole()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, size);
        QFETCH(qint64, wholeMb);
        const QString path = write(u"a.png"_s, bytes);
        PreparedPhoto photo;
        const qint64 growth = peakGrowth([&] { photo = PhotoPreparer::prepareFile(path); });
        const QString fault = faultOf(photo, size, 72);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        // No tolerance is needed, as even black survives JPEG compression exactly.
        QCOMPARE(imageOf(photo.image).pixelColor(size.width() / 2, size.height() / 2), QColor(Qt::black));
        // For the first row the bound is 183 + 64 = 247 MB, so a second full-size copy of the
        // picture would break it.
        QVERIFY2(growth < wholeMb + memoryBoundMb,
                 qPrintable(u"peak memory rose by %1 MB for a picture of %2 MB"_s.arg(growth).arg(wholeMb)));
    }

    void refuses_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        const QByteArray whole = jpeg(quarters({160, 120}));

        // An empty file can be opened and read, so the message is about its content, not about
        // reading.
        QTest::newRow("zero bytes") << u"a.jpg"_s << QByteArray() << notAnImage;
        QTest::newRow("text named .jpg") << u"a.jpg"_s << QByteArray("Встреча в 10:00, не забыть договор.\n")
                                         << notAnImage;
        // Unlike the JPEG cut off in its picture data, which decodes_data() accepts, this one has
        // nothing to show.
        QTest::newRow("JPEG cut off in its header") << u"a.jpg"_s << whole.left(120) << notAnImage;
        // The signature takes 8 bytes and the header chunk 25, so the size can be read but no
        // pixel follows: a known size alone does not make a picture.
        QTest::newRow("PNG cut off after its header") << u"a.png"_s << png(quarters({160, 120})).left(40) << notAnImage;
        // Qt has decoders for these, but no one sends them as a photo.
        QTest::newRow("SVG drawing") << u"a.svg"_s
                                     << QByteArray("<svg xmlns='http://www.w3.org/2000/svg' width='40' height='40'>"
                                                   "<rect width='40' height='40' fill='red'/></svg>")
                                     << notAnImage;
        QByteArray pdf;
        {
            // The inner block ends the painter, then the writer, then the buffer, so the PDF is
            // complete before the row copies it.
            QBuffer buffer(&pdf);
            buffer.open(QIODevice::WriteOnly);
            QPdfWriter writer(&buffer);
            QPainter painter(&writer);
            painter.fillRect(QRect(0, 0, 400, 400), Qt::red);
        }
        QTest::newRow("PDF named .png") << u"a.png"_s << pdf << notAnImage;
        // Bombs: small files that claim or hold more pixels than any photo.
        QTest::newRow("PNG claiming 50000 × 50000, a few rows of data")
            << u"a.png"_s << claimingPng({50000, 50000}, 4) << tooLarge;
        // 13000 × 12000 pixels. With the 108-megapixel photo accepted in decodes_data(), the two
        // rows enclose the cap.
        QTest::newRow("PNG of 156 megapixels, every row present")
            << u"a.png"_s << zeroPng({13000, 12000}, 8, 2) << tooLarge;
        QTest::newRow("JPEG claiming 158 megapixels")
            << u"a.jpg"_s << withClaimedSize(jpeg(quarters({64, 64})), {14000, 11300}) << tooLarge;
        // Bytes 6 to 9 of a GIF hold the width and height of its screen, low byte first: 60 EA is
        // 0xEA60, or 60000.
        QTest::newRow("GIF claiming 60000 × 60000")
            << u"a.gif"_s << animatedGif({64, 48}, {Qt::red}, 1).replace(6, 4, QByteArray("\x60\xEA\x60\xEA", 4))
            << tooLarge;
    }

    void refuses()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        const QString path = write(name, bytes);
        PreparedPhoto photo;
        const qint64 growth = peakGrowth([&] { photo = PhotoPreparer::prepareFile(path); });
        QCOMPARE(photo.error, message);
        // A refusal carries its message and no image text, so a caller never gets both.
        QCOMPARE(photo.image, QString());
        // A small rise shows that bombs are turned down by their claimed size, before any full
        // decode.
        QVERIFY2(growth < memoryBoundMb, qPrintable(u"peak memory rose by %1 MB"_s.arg(growth)));
    }

    void sameForEveryWayIn_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("message");
        const QByteArray photo = jpeg(quarters({4000, 3000}));
        const QByteArray text("Встреча в 10:00");
        const QByteArray bomb = zeroPng({13000, 12000}, 8, 2);
        QTest::newRow("a photo's file") << u"file"_s << photo << QImage() << QSize(1100, 825) << QString();
        QTest::newRow("a photo's bytes, pasted") << u"bytes"_s << photo << QImage() << QSize(1100, 825) << QString();
        QTest::newRow("a photo decoded, pasted") << u"image"_s << QByteArray() << QImage::fromData(photo)
                                                 << QSize(1100, 825) << QString();
        QTest::newRow("text in a file") << u"file"_s << text << QImage() << QSize() << notAnImage;
        QTest::newRow("text's bytes, pasted") << u"bytes"_s << text << QImage() << QSize() << notAnImage;
        QTest::newRow("156 megapixels in a file") << u"file"_s << bomb << QImage() << QSize() << tooLarge;
        QTest::newRow("156 megapixels' bytes, pasted") << u"bytes"_s << bomb << QImage() << QSize() << tooLarge;
        // At one bit a pixel this picture takes about 19 MB instead of some 595 MB at four bytes.
        // Its pixels are never set, as the size alone must lead to the refusal.
        QTest::newRow("156 megapixels decoded, pasted")
            << u"image"_s << QByteArray() << QImage(13000, 12000, QImage::Format_Mono) << QSize() << tooLarge;
    }

    // A picture pasted from the clipboard meets the limits and messages of a file.
    void sameForEveryWayIn()
    {
        QFETCH(QString, way);
        QFETCH(QByteArray, bytes);
        QFETCH(QImage, picture);
        QFETCH(QSize, size);
        QFETCH(QString, message);
        // Only the way in differs; all three sources go through prepareSource(). The file is
        // always called a.jpg, whatever it holds.
        const PhotoSource source = way == u"file"_s ? PhotoSource::file(write(u"a.jpg"_s, bytes))
            : way == u"bytes"_s                     ? PhotoSource::encoded(bytes)
                                                    : PhotoSource::image(picture);
        const PreparedPhoto photo = PhotoPreparer::prepareSource(source);
        QCOMPARE(photo.error, message);
        // Rows with a message have no size and no picture to check.
        if (message.isEmpty()) {
            const QString fault = faultOf(photo, size, 72);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
            const QImage image = imageOf(photo.image);
            for (const Probe &probe : quarterProbes(size))
                QVERIFY(near(image.pixelColor(probe.at), probe.colour, 24));
        }
    }

    void refusesWhatCannotBeRead_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing file") << u"missing"_s << unreadable;
        QTest::newRow("folder") << u"folder"_s << unreadable;
        // No branch below handles this kind, so the path stays empty.
        QTest::newRow("no path") << u"empty"_s << unreadable;
        // Sparse: a gigabyte that costs nothing to write, and a gigabyte of memory if read whole.
        QTest::newRow("a gigabyte named .jpg") << u"huge"_s << notAnImage;
    }

    void refusesWhatCannotBeRead()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QString path;
        if (kind == u"missing"_s) {
            path = m_folder.filePath(u"nowhere/a.jpg"_s);
        } else if (kind == u"folder"_s) {
            path = m_folder.filePath(u"a-folder.jpg"_s);
            // A folder named like a photo exists but cannot be read as a file, so the name must
            // not mislead the preparer.
            QVERIFY(QDir().mkpath(path));
        } else if (kind == u"huge"_s) {
            // The file starts with a whole, valid JPEG and is then stretched to 2^30 bytes, so its
            // length is the only ground for refusing it.
            path = write(u"film.jpg"_s, jpeg(quarters({64, 64})));
            QFile file(path);
            QVERIFY(file.resize(1LL << 30));
        }
        PreparedPhoto photo;
        const qint64 growth = peakGrowth([&] { photo = PhotoPreparer::prepareFile(path); });
        QCOMPARE(photo.error, message);
        QVERIFY2(growth < memoryBoundMb, qPrintable(u"peak memory rose by %1 MB"_s.arg(growth)));
    }

    void strongerQualityForLongTexts_data()
    {
        QTest::addColumn<bool>("noise");
        QTest::addColumn<int>("quality");
        QTest::newRow("noise, too long at 72") << true << 55;
        QTest::newRow("smooth, short at 72") << false << 72;
    }

    void strongerQualityForLongTexts()
    {
        QFETCH(bool, noise);
        QFETCH(int, quality);
        const QSize size(1100, 1100);
        QImage image(size, QImage::Format_RGB32);
        // A fixed seed gives the same noise on every run, so the length of the text does not vary.
        QRandomGenerator random(7);
        for (int y = 0; y < size.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            // Noise hardly compresses, while the smooth gradient does. Format_RGB32 expects an
            // alpha byte of FF, which the mask sets and qRgb supplies.
            for (int x = 0; x < size.width(); ++x)
                line[x] = noise ? (random.generate() | 0xFF000000u)
                                : qRgb(x * 255 / size.width(), y * 255 / size.height(), 128);
        }
        // The text at 72 as the test itself encodes it: the row is about one side of the limit.
        const qsizetype at72 =
            QByteArray("data:image/jpeg;base64,").size() + encoded(image, "JPEG", 72).toBase64().size();
        // Checks the fixture before the preparer: the noise must exceed 900000 characters at 72
        // and the gradient must not, or the row would not test what its name says. At four
        // characters for three bytes the limit is a JPEG of about 675000 bytes.
        QVERIFY2((at72 > 900000) == noise, qPrintable(u"the fixture's text at 72 has %1 characters"_s.arg(at72)));

        // PNG loses nothing and 1100 × 1100 is not scaled, so the preparer encodes the very pixels
        // the test encoded above.
        const PreparedPhoto photo = PhotoPreparer::prepareFile(write(u"a.png"_s, png(image)));
        const QString fault = faultOf(photo, size, quality);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        if (noise)
            QVERIFY(photo.image.size() < at72);
    }

    // Results come in the order of the list, on the thread that asked, once.
    void preparesAListInItsOrder()
    {
        // Two photos of different shapes with a text and a missing file between and after them:
        // each place in the results is recognisable, and a failure must neither stop the others
        // nor shift them.
        const QStringList files{write(u"wide.png"_s, png(quarters({100, 50}))), write(u"notes.jpg"_s, "заметки"),
                                write(u"tall.jpg"_s, jpeg(quarters({30, 60}))), m_folder.filePath(u"gone.png"_s)};
        PhotoPreparer preparer(nullptr);
        QObject context;
        QList<QList<PreparedPhoto>> calls;
        QThread *callThread = nullptr;
        preparer.prepare(files, &context, [&](const QList<PreparedPhoto> &results) {
            calls.append(results);
            callThread = QThread::currentThread();
        });
        // The waiting macro runs the event loop, without which results posted to this thread would
        // never arrive.
        QTRY_COMPARE_WITH_TIMEOUT(calls.size(), 1, 15000);
        QCOMPARE(callThread, QThread::currentThread());
        const QList<PreparedPhoto> &results = calls.first();
        QCOMPARE(results.size(), 4);
        QCOMPARE(imageOf(results[0].image).size(), QSize(100, 50));
        QCOMPARE(results[1].error, notAnImage);
        QCOMPARE(imageOf(results[2].image).size(), QSize(30, 60));
        QCOMPARE(results[3].error, unreadable);
        // Whatever else was still queued has arrived by now.
        preparer.waitForDone();
        // Delivers what the finished work has posted; without it a second call could still be
        // queued and go unnoticed.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(calls.size(), 1);
    }

    // All three photos of an answer are worked on at once, whatever the number of cores.
    void preparesTheFilesOfAListAtTheSameTime()
    {
        const QStringList files{write(u"a.png"_s, png(quarters({10, 10}))), write(u"b.png"_s, png(quarters({20, 10}))),
                                write(u"c.png"_s, png(quarters({30, 10})))};
        GatedPreparer preparer;
        // Declared after the preparer, so it is destroyed first. Should a check fail early, the
        // preparer's destructor opens the gates with the context already gone, and the callback
        // does not touch the dead flag.
        QObject context;
        bool done = false;
        preparer.prepare(files, &context, [&](const QList<PreparedPhoto> &) { done = true; });
        // Every file reaches its gate while none has been let through.
        QVERIFY(preparer.awaitArrived(3));
        // Reached only if three threads stood at their gates together. With fewer at work,
        // awaitArrived() would have given up after 15 seconds.
        preparer.openAll();
        QTRY_VERIFY_WITH_TIMEOUT(done, 15000);
    }

    void dropsTheResultsOfAGoneContext()
    {
        const QString file = write(u"a.png"_s, png(quarters({40, 40})));
        GatedPreparer preparer;
        // Held by a pointer so that the test can destroy it while the work is under way.
        auto context = std::make_unique<QObject>();
        bool called = false;
        preparer.prepare({file}, context.get(), [&](const QList<PreparedPhoto> &) { called = true; });
        QVERIFY(preparer.awaitArrived(1));
        // The work is still held at its gate, so the context is certainly gone before there is a
        // result.
        context.reset();
        preparer.openAll();
        preparer.waitForDone();
        // A result wrongly posted would be delivered here; without this step the check below would
        // pass merely because nothing had run yet.
        QCoreApplication::sendPostedEvents();
        QVERIFY(!called);
    }
};

// A core application is enough: there is an event loop for the posted results, and painting on
// images needs no window system.
QTEST_GUILESS_MAIN(TestPhotoPreparer)
#include "tst_photopreparer.moc"
