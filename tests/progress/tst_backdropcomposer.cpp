// The profile's backdrops composed on the processor: a picture or a video frame cropped to fill,
// laid at a strength over the background and faded, against the sums it stands for; frames in
// each 4:2:0 layout and the RGB ones, read in their colour space and range.
#include "backdropcomposer.h"
#include "fadedbackdrop.h"

#include <QImage>
#include <QPainter>
#include <QTest>
#include <QVideoFrame>
#include <QVideoFrameFormat>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace kovena;

namespace {

/** Within @p tolerance levels, channel by channel. */
bool near(QRgb pixel, QRgb expected, int tolerance)
{
    // The channels are ints, so the differences cannot wrap round. Alpha is not compared, as the
    // composed images are RGB32.
    return std::abs(qRed(pixel) - qRed(expected)) <= tolerance
        && std::abs(qGreen(pixel) - qGreen(expected)) <= tolerance
        && std::abs(qBlue(pixel) - qBlue(expected)) <= tolerance;
}

QString describe(QRgb pixel)
{
    return QStringLiteral("(%1, %2, %3)").arg(qRed(pixel)).arg(qGreen(pixel)).arg(qBlue(pixel));
}

/** A picture of @p size split into bands of @p colours, side by side or one above the other. */
QImage bands(const QSize &size, const QList<QColor> &colours, Qt::Orientation orientation)
{
    // The image starts uninitialised, so the bands must cover all of it: the split side has to
    // divide evenly by the number of colours, as 300, 90 and 240 do by three.
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    const int count = static_cast<int>(colours.size());
    for (int i = 0; i < count; ++i) {
        if (orientation == Qt::Horizontal)
            painter.fillRect(QRect(size.width() * i / count, 0, size.width() / count, size.height()), colours[i]);
        else
            painter.fillRect(QRect(0, size.height() * i / count, size.width(), size.height() / count), colours[i]);
    }
    return image;
}

/** The layered look the composition stands for: bg, the picture P at s on it, then the fade at w. */
QRgb layered(const QColor &bg, const QColor &picture, double s, double w)
{
    // The same as mixing b and p with the weight w·s·a, with p not premultiplied. At w = 0 the
    // background is left untouched. For the orange (255, 92, 56) at 0.22 on black without a fade,
    // this gives 56.1, 20.2 and 12.3, so the pixel (56, 20, 12).
    const auto channel = [&](double b, double p, double a) { return b + w * (s * p * a - s * a * b); };
    const double a = picture.alphaF();
    // Rounds to the nearest level rather than cutting off, so that a tolerance of one level is
    // enough for the picture tests.
    const auto level = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return qRgb(level(channel(bg.redF(), picture.redF(), a)), level(channel(bg.greenF(), picture.greenF(), a)),
                level(channel(bg.blueF(), picture.blueF(), a)));
}

/** Y′CbCr samples of one colour. */
struct Ycc {
    int y;
    int cb;
    int cr;
};

/** A frame of @p size in @p format filled with @p left on its left half and @p right on its right half. */
QVideoFrame frame(QVideoFrameFormat::PixelFormat format, const QSize &size, Ycc left, Ycc right,
                  QVideoFrameFormat::ColorSpace space = QVideoFrameFormat::ColorSpace_BT709,
                  QVideoFrameFormat::ColorRange range = QVideoFrameFormat::ColorRange_Video)
{
    // The colour space and range go into the description before the frame is built from it, since
    // the composer reads them from the frame to choose its conversion.
    QVideoFrameFormat description(size, format);
    description.setColorSpace(space);
    description.setColorRange(range);
    QVideoFrame frame(description);
    // A frame that cannot be mapped comes back invalid, which the callers that test isValid()
    // report as a failure of the set-up and not of the composer.
    if (!frame.map(QVideoFrame::WriteOnly))
        return {};
    const int w = size.width();
    const int h = size.height();
    // Takes x in the plane's own samples, so the halves meet at the same place in every plane: at
    // 32 of 64 luma samples and at 16 of 32 chroma samples.
    const auto side = [&](int x, int planeWidth) { return x < planeWidth / 2 ? left : right; };
    // Rows are found through bytesPerLine, not the width, because a plane's rows may be padded.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            frame.bits(0)[y * frame.bytesPerLine(0) + x] = static_cast<uchar>(side(x, w).y);
    }
    // In 4:2:0 one chroma pair serves a block of 2 × 2 pixels, so a 64 × 36 frame has 32 × 18
    // pairs. The size has to be even on both sides, or the last column or row would get no chroma.
    for (int y = 0; y < h / 2; ++y) {
        for (int x = 0; x < w / 2; ++x) {
            const Ycc c = side(x, w / 2);
            switch (format) {
            case QVideoFrameFormat::Format_YUV420P:
                frame.bits(1)[y * frame.bytesPerLine(1) + x] = static_cast<uchar>(c.cb);
                frame.bits(2)[y * frame.bytesPerLine(2) + x] = static_cast<uchar>(c.cr);
                break;
            case QVideoFrameFormat::Format_YV12:
                // YV12 has the same three planes as YUV420P but with Cr before Cb. Were they mixed
                // up, red and blue would trade places in the result.
                frame.bits(1)[y * frame.bytesPerLine(1) + x] = static_cast<uchar>(c.cr);
                frame.bits(2)[y * frame.bytesPerLine(2) + x] = static_cast<uchar>(c.cb);
                break;
            case QVideoFrameFormat::Format_NV12:
                // The two semi-planar layouts keep both chroma samples in one plane, side by side:
                // the pair at x = 3 takes bytes 6 and 7, Cb first here and Cr first in NV21.
                frame.bits(1)[y * frame.bytesPerLine(1) + 2 * x] = static_cast<uchar>(c.cb);
                frame.bits(1)[y * frame.bytesPerLine(1) + 2 * x + 1] = static_cast<uchar>(c.cr);
                break;
            case QVideoFrameFormat::Format_NV21:
                frame.bits(1)[y * frame.bytesPerLine(1) + 2 * x] = static_cast<uchar>(c.cr);
                frame.bits(1)[y * frame.bytesPerLine(1) + 2 * x + 1] = static_cast<uchar>(c.cb);
                break;
            // Other formats would keep unwritten chroma, so this helper must be given one of the
            // four above; RGB frames come from rgbFrame().
            default:
                break;
            }
        }
    }
    // The frame has to be released first: one still mapped for writing cannot be mapped again for
    // the composer to read.
    frame.unmap();
    return frame;
}

/** An RGB frame in @p format with @p left and @p right halves, written through a QImage view of its memory. */
QVideoFrame rgbFrame(QVideoFrameFormat::PixelFormat format, const QSize &size, const QColor &left, const QColor &right)
{
    QVideoFrame frame(QVideoFrameFormat(size, format));
    if (!frame.map(QVideoFrame::WriteOnly))
        return {};
    // The view borrows the frame's memory and stride, so painting on it writes straight into the
    // frame. It is valid only while the frame stays mapped.
    QImage view(frame.bits(0), size.width(), size.height(), frame.bytesPerLine(0),
                QVideoFrameFormat::imageFormatFromPixelFormat(format));
    {
        // The inner block ends the painter before the frame is unmapped, so that nothing is still
        // drawing into memory that has been given back.
        QPainter painter(&view);
        // Source mode stores the colour as it is instead of blending it with whatever the fresh
        // memory holds.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(QRect(0, 0, size.width() / 2, size.height()), left);
        // The right half takes what the left one leaves, so an odd width is covered too: 7 splits
        // into 3 and 4.
        painter.fillRect(QRect(size.width() / 2, 0, size.width() - size.width() / 2, size.height()), right);
    }
    frame.unmap();
    return frame;
}

// Background, strength, top fade and bottom fade, in that order. On black, with all three weights
// at 1, an opaque picture comes through unchanged, so the tests that use this see cropping and
// colour conversion alone.
const BackdropBlend plain{QColor(Qt::black), 1, 1, 1};

} // namespace

// Lets Ycc be a column of test data. The macro has to stand at global scope, outside the unnamed
// namespace that holds the type.
Q_DECLARE_METATYPE(Ycc)

class TestBackdropComposer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pictureBlend_data()
    {
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("picture");
        QTest::addColumn<double>("strength");
        QTest::addColumn<double>("fadeTop");
        QTest::addColumn<double>("fadeBottom");

        const QColor orange(0xFF, 0x5C, 0x38);
        QTest::newRow("whole strength, no fade") << QColor(Qt::black) << orange << 1.0 << 1.0 << 1.0;
        QTest::newRow("0.22 on black, no fade") << QColor(Qt::black) << orange << 0.22 << 1.0 << 1.0;
        QTest::newRow("0.22 on light, fading out downwards")
            << QColor(0xF2, 0xF5, 0xF3) << orange << 0.22 << 1.0 << 0.0;
        QTest::newRow("0.5 on dark, fading in downwards") << QColor(0x0E, 0x11, 0x13) << orange << 0.5 << 0.0 << 1.0;
        // An alpha of 128 is about 0.502, so at strength 0.5 the picture weighs about 0.25 before
        // the fade. The row would show an alpha that is ignored or applied twice.
        QTest::newRow("half-transparent picture")
            << QColor(0x0E, 0x11, 0x13) << QColor(255, 255, 255, 128) << 0.5 << 1.0 << 0.0;
        // Neither end of this fade is 0 or 1, so both ends must really be interpolated; the dark
        // picture also checks that the blend can lower a channel as well as raise it.
        QTest::newRow("dark picture on light")
            << QColor(0xF2, 0xF5, 0xF3) << QColor(0x10, 0x17, 0x1A) << 0.5 << 0.25 << 0.75;
    }

    void pictureBlend()
    {
        QFETCH(QColor, background);
        QFETCH(QColor, picture);
        QFETCH(double, strength);
        QFETCH(double, fadeTop);
        QFETCH(double, fadeBottom);

        // The source is 2:1 and the output 3:2, so scaling and cropping both take place; a single
        // colour keeps them from affecting the expected value.
        QImage source(48, 24, QImage::Format_ARGB32_Premultiplied);
        source.fill(picture);
        const QSize size(30, 20);
        const QImage out = BackdropComposer::compose(source, size, {background, strength, fadeTop, fadeBottom});
        QCOMPARE(out.size(), size);
        QCOMPARE(out.format(), QImage::Format_RGB32);
        // The first, middle and last rows and columns are read, since errors at the edges of the
        // scaling or the fade would show there first.
        for (int y : {0, size.height() / 2, size.height() - 1}) {
            // The fade is taken at the centre of the row, not at its top edge. With 20 rows fading
            // from 1 to 0, row 0 has 0.975, row 10 has 0.475 and row 19 has 0.025, so neither end
            // value is ever quite reached.
            const double w = fadeTop + (fadeBottom - fadeTop) * (y + 0.5) / size.height();
            const QRgb expected = layered(background, picture, strength, w);
            for (int x : {0, size.width() / 2, size.width() - 1}) {
                const QRgb pixel = out.pixel(x, y);
                QVERIFY2(near(pixel, expected, 1),
                         qPrintable(QStringLiteral("(%1, %2): %3, expected %4")
                                        .arg(x)
                                        .arg(y)
                                        .arg(describe(pixel), describe(expected))));
            }
        }
    }

    void cropsAboutTheCentre_data()
    {
        QTest::addColumn<QSize>("source");
        QTest::addColumn<Qt::Orientation>("orientation");
        QTest::addColumn<QSize>("size");

        // Already at the right height, this one is not scaled: columns 100 to 199 are kept,
        // exactly the middle band.
        QTest::newRow("wider than shown") << QSize(300, 100) << Qt::Horizontal << QSize(100, 100);
        QTest::newRow("taller than shown") << QSize(100, 300) << Qt::Vertical << QSize(100, 100);
        // To fill 60 × 40 the larger of 60/90 and 40/20 counts, so 90 × 20 is doubled to 180 × 40.
        // The centre 60 columns run from 60 to 119, where the doubled middle band lies.
        QTest::newRow("wider, shown larger") << QSize(90, 20) << Qt::Horizontal << QSize(60, 40);
        // The scale is the larger of 20/40 and 40/240, so the picture is halved to 20 × 120. The
        // rows kept, 40 to 79, are the middle band.
        QTest::newRow("taller, shown smaller") << QSize(40, 240) << Qt::Vertical << QSize(20, 40);
    }

    void cropsAboutTheCentre()
    {
        QFETCH(QSize, source);
        QFETCH(Qt::Orientation, orientation);
        QFETCH(QSize, size);

        // Three equal bands: a fill of the middle third shows only the middle band (but for the
        // outermost pixels, which an enlarging fill blends with the next band, as a texture would).
        const QColor middle(0x20, 0xC0, 0x40);
        const QImage picture = bands(source, {QColor(Qt::red), middle, QColor(Qt::blue)}, orientation);
        const QImage out = BackdropComposer::compose(picture, size, plain);
        QCOMPARE(out.size(), size);
        // The margin applies only across the bands; along them the colour does not change, so the
        // pixels at the very edge are checked too.
        const int marginX = orientation == Qt::Horizontal ? 1 : 0;
        const int marginY = orientation == Qt::Vertical ? 1 : 0;
        for (int y = marginY; y < size.height() - marginY; y += 3) {
            for (int x = marginX; x < size.width() - marginX; x += 3)
                QVERIFY2(near(out.pixel(x, y), middle.rgb(), 1),
                         qPrintable(QStringLiteral("(%1, %2): %3").arg(x).arg(y).arg(describe(out.pixel(x, y)))));
        }
        // Scaled to fill along the other axis: the band edges fall on the output's edges.
        const QImage wider =
            BackdropComposer::compose(bands(source, {QColor(Qt::red), middle, QColor(Qt::blue)}, orientation),
                                      orientation == Qt::Horizontal ? QSize(size.width() * 3, size.height())
                                                                    : QSize(size.width(), size.height() * 3),
                                      plain);
        // With the output three times as long across the bands, its shape equals the source's and
        // nothing is cropped: 90 × 20 fills 180 × 40 whole. The opposite corners must then lie in
        // the first and the last band.
        QVERIFY(near(wider.pixel(0, 0), QColor(Qt::red).rgb(), 1));
        QVERIFY(near(wider.pixel(wider.width() - 1, wider.height() - 1), QColor(Qt::blue).rgb(), 1));
    }

    void nothingToShow_data()
    {
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QColor>("background");

        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QTest::newRow("no picture") << QImage() << QSize(10, 10) << QColor(Qt::black);
        QTest::newRow("no width") << picture << QSize(0, 10) << QColor(Qt::black);
        QTest::newRow("no height") << picture << QSize(10, 0) << QColor(Qt::black);
        // A default QColor is invalid, which is not the same as black: the composer must refuse it
        // rather than blend over it.
        QTest::newRow("no background") << picture << QSize(10, 10) << QColor();
    }

    void nothingToShow()
    {
        QFETCH(QImage, picture);
        QFETCH(QSize, size);
        QFETCH(QColor, background);
        // A null image is the answer for nothing to draw, so a caller has one check to make
        // whichever input was missing.
        QVERIFY(BackdropComposer::compose(picture, size, {background, 1, 1, 1}).isNull());
    }

    // The colour bars of each standard, as Y′CbCr samples, come out as the colours they encode.
    void frameColours_data()
    {
        // The enums travel as ints and are cast back in the test, so they need no metatype of
        // their own.
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("space");
        QTest::addColumn<int>("range");
        QTest::addColumn<Ycc>("sample");
        QTest::addColumn<QColor>("colour");

        // Each bar has samples for both standards, because they weigh red, green and blue
        // differently and the same colour is encoded differently in each.
        struct Bar {
            const char *name;
            Ycc bt709;
            Ycc bt601;
            QColor colour;
        };
        // These are video-range samples, with Y′ from 16 to 235. For red, BT.709 gives 16 + 219 ×
        // 0.2126 = 62.6, so 63, and BT.601 gives 16 + 219 × 0.299 = 81.5, so 81. Read with the
        // wrong matrix, a saturated bar would miss its colour by more than the tolerance, while
        // white and black are the same in both.
        const Bar bars[] = {
            {"white", {235, 128, 128}, {235, 128, 128}, QColor(255, 255, 255)},
            {"yellow", {219, 16, 138}, {210, 16, 146}, QColor(255, 255, 0)},
            {"cyan", {188, 154, 16}, {170, 166, 16}, QColor(0, 255, 255)},
            {"green", {173, 42, 26}, {145, 54, 34}, QColor(0, 255, 0)},
            {"magenta", {78, 214, 230}, {106, 202, 222}, QColor(255, 0, 255)},
            {"red", {63, 102, 240}, {81, 90, 240}, QColor(255, 0, 0)},
            {"blue", {32, 240, 118}, {41, 240, 110}, QColor(0, 0, 255)},
            {"black", {16, 128, 128}, {16, 128, 128}, QColor(0, 0, 0)},
        };
        const std::pair<QVideoFrameFormat::PixelFormat, const char *> formats[] = {
            {QVideoFrameFormat::Format_YUV420P, "YUV420P"},
            {QVideoFrameFormat::Format_YV12, "YV12"},
            {QVideoFrameFormat::Format_NV12, "NV12"},
            {QVideoFrameFormat::Format_NV21, "NV21"},
        };
        // Every layout meets every bar in both standards, 4 × 8 × 2 = 64 rows, so a failing row
        // names the layout, the matrix and the colour at fault.
        for (const auto &[format, formatName] : formats) {
            for (const Bar &bar : bars) {
                QTest::addRow("%s BT.709 %s", formatName, bar.name)
                    << int(format) << int(QVideoFrameFormat::ColorSpace_BT709)
                    << int(QVideoFrameFormat::ColorRange_Video) << bar.bt709 << bar.colour;
                QTest::addRow("%s BT.601 %s", formatName, bar.name)
                    << int(format) << int(QVideoFrameFormat::ColorSpace_BT601)
                    << int(QVideoFrameFormat::ColorRange_Video) << bar.bt601 << bar.colour;
            }
        }
        // Full range: Y′ spans 0–255 and the colour differences 1–255 about 128.
        QTest::newRow("YUV420P BT.709 full red")
            << int(QVideoFrameFormat::Format_YUV420P) << int(QVideoFrameFormat::ColorSpace_BT709)
            << int(QVideoFrameFormat::ColorRange_Full) << Ycc{54, 99, 255} << QColor(255, 0, 0);
        // Blue has the BT.601 weight 0.114, so Y′ is 255 × 0.114 = 29 with no offset of 16, and Cb
        // reaches its top at 255.
        QTest::newRow("NV12 BT.601 full blue")
            << int(QVideoFrameFormat::Format_NV12) << int(QVideoFrameFormat::ColorSpace_BT601)
            << int(QVideoFrameFormat::ColorRange_Full) << Ycc{29, 255, 107} << QColor(0, 0, 255);
        // With no colour space given, a frame taller than 576 lines is taken as BT.709.
        QTest::newRow("HD without a colour space")
            << int(QVideoFrameFormat::Format_YUV420P) << int(QVideoFrameFormat::ColorSpace_Undefined)
            << int(QVideoFrameFormat::ColorRange_Video) << Ycc{63, 102, 240} << QColor(255, 0, 0);
    }

    void frameColours()
    {
        QFETCH(int, format);
        QFETCH(int, space);
        QFETCH(int, range);
        QFETCH(Ycc, sample);
        QFETCH(QColor, colour);

        // The row without a colour space gets 720 lines to be over the 576-line limit; the others
        // name their space, so a small frame will do.
        const QSize size = space == QVideoFrameFormat::ColorSpace_Undefined ? QSize(64, 720) : QSize(64, 36);
        // Both halves take the same sample, so the crop and the place of the pixel read below have
        // no say in the result.
        const QVideoFrame source = frame(QVideoFrameFormat::PixelFormat(format), size, sample, sample,
                                         QVideoFrameFormat::ColorSpace(space), QVideoFrameFormat::ColorRange(range));
        QVERIFY(source.isValid());
        const QImage out = BackdropComposer::compose(source, QSize(16, 9), plain);
        QVERIFY(!out.isNull());
        const QRgb pixel = out.pixel(8, 4);
        // The bars' samples are rounded to whole levels, which moves a channel by up to 3.
        QVERIFY2(near(pixel, colour.rgb(), 3),
                 qPrintable(describe(pixel) + QStringLiteral(" for ") + describe(colour.rgb())));
    }

    // A frame at a strength, faded, is the same sum as a picture: the red bar over a light
    // background, fading out downwards.
    void frameBlend()
    {
        const QVideoFrame source =
            frame(QVideoFrameFormat::Format_YUV420P, QSize(64, 36), {63, 102, 240}, {63, 102, 240});
        const QColor background(0xF2, 0xF5, 0xF3);
        const QSize size(32, 18);
        const QImage out = BackdropComposer::compose(source, size, {background, 0.22, 1, 0});
        for (int y : {0, 9, 17}) {
            // The weight at the row's centre again, here for a fade from 1 to 0 over 18 rows:
            // about 0.972, 0.472 and 0.028. In row 0 the red bar weighs 0.972 × 0.22 = 0.214,
            // which turns the background (242, 245, 243) into (245, 193, 191).
            const double w = 1 - (y + 0.5) / size.height();
            const QRgb expected = layered(background, QColor(255, 0, 0), 0.22, w);
            // The tolerance can be smaller than for the plain bars because the strength also
            // scales down the error of the rounded samples: 3 levels at 0.22 are less than one.
            QVERIFY2(near(out.pixel(16, y), expected, 2),
                     qPrintable(QStringLiteral("row %1: %2, expected %3")
                                    .arg(y)
                                    .arg(describe(out.pixel(16, y)), describe(expected))));
        }
    }

    // Left stays left, and a mirrored or bottom-up frame is turned back, in every layout.
    void frameLayout_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("mirrored");

        // The first four are written plane by plane and the last four through a QImage; the RGB
        // ones differ in byte order and in whether they carry alpha.
        for (const auto format :
             {QVideoFrameFormat::Format_YUV420P, QVideoFrameFormat::Format_YV12, QVideoFrameFormat::Format_NV12,
              QVideoFrameFormat::Format_NV21, QVideoFrameFormat::Format_BGRX8888, QVideoFrameFormat::Format_BGRA8888,
              QVideoFrameFormat::Format_RGBA8888, QVideoFrameFormat::Format_RGBX8888}) {
            const QByteArray name = QVideoFrameFormat::pixelFormatToString(format).toLatin1();
            QTest::addRow("%s", name.constData()) << int(format) << false;
            QTest::addRow("%s mirrored", name.constData()) << int(format) << true;
        }
    }

    void frameLayout()
    {
        QFETCH(int, format);
        QFETCH(bool, mirrored);

        const auto pixelFormat = QVideoFrameFormat::PixelFormat(format);
        // Qt gives a QImage format for the RGB layouts and Format_Invalid for the Y′CbCr ones,
        // which tells the two helpers apart without a second column.
        const bool rgb = QVideoFrameFormat::imageFormatFromPixelFormat(pixelFormat) != QImage::Format_Invalid;
        const QSize size(64, 36);
        // Both helpers are given red on the left and blue on the right, the samples being the
        // BT.709 bars that frame() assumes by default.
        QVideoFrame source = rgb ? rgbFrame(pixelFormat, size, Qt::red, Qt::blue)
                                 : frame(pixelFormat, size, {63, 102, 240}, {32, 240, 118});
        QVERIFY(source.isValid());
        source.setMirrored(mirrored);
        const QImage out = BackdropComposer::compose(source, QSize(32, 18), plain);
        QVERIFY(!out.isNull());
        // Mirroring is a flag on the frame and leaves its samples where they are, so the swap seen
        // here has to come from the composer honouring the flag.
        const QRgb leftColour = mirrored ? qRgb(0, 0, 255) : qRgb(255, 0, 0);
        const QRgb rightColour = mirrored ? qRgb(255, 0, 0) : qRgb(0, 0, 255);
        // Columns 2 and 29 of 32 lie well away from the seam at 16, where scaling may mix the two
        // colours.
        QVERIFY2(near(out.pixel(2, 9), leftColour, 3), qPrintable(describe(out.pixel(2, 9))));
        QVERIFY2(near(out.pixel(29, 9), rightColour, 3), qPrintable(describe(out.pixel(29, 9))));
    }

    // A format read neither way (packed 4:2:2) still shows, through the frame's own conversion.
    void otherFormatsShow()
    {
        const QSize size(64, 36);
        // Packed 4:2:2 has a single plane, which frame() cannot write, so the samples are laid out
        // by hand here.
        QVideoFrame source(QVideoFrameFormat(size, QVideoFrameFormat::Format_YUYV));
        QVERIFY(source.map(QVideoFrame::WriteOnly));
        for (int y = 0; y < size.height(); ++y) {
            uchar *line = source.bits(0) + y * source.bytesPerLine(0);
            // Four bytes hold two pixels that share one chroma pair. A row of 64 pixels has 32
            // such groups, and the colour changes at group 16, which is pixel 32.
            for (int pair = 0; pair < size.width() / 2; ++pair) {
                // Y0 U Y1 V: the red bar on the left half, the blue one on the right.
                const Ycc c = pair < size.width() / 4 ? Ycc{63, 102, 240} : Ycc{32, 240, 118};
                line[pair * 4] = static_cast<uchar>(c.y);
                line[pair * 4 + 1] = static_cast<uchar>(c.cb);
                line[pair * 4 + 2] = static_cast<uchar>(c.y);
                line[pair * 4 + 3] = static_cast<uchar>(c.cr);
            }
        }
        source.unmap();
        const QImage out = BackdropComposer::compose(source, QSize(32, 18), plain);
        QVERIFY(!out.isNull());
        // Qt's own conversion may take another matrix: the hue is what counts.
        const QRgb left = out.pixel(2, 9);
        const QRgb right = out.pixel(29, 9);
        // The bounds are loose enough for either matrix but still catch swapped chroma, which
        // would turn red towards blue.
        QVERIFY2(qRed(left) > 200 && qBlue(left) < 60, qPrintable(describe(left)));
        QVERIFY2(qBlue(right) > 200 && qRed(right) < 60, qPrintable(describe(right)));
    }

    void invalidFrameShowsNothing()
    {
        QVERIFY(BackdropComposer::compose(QVideoFrame(), QSize(10, 10), plain).isNull());
        const QVideoFrame source =
            frame(QVideoFrameFormat::Format_YUV420P, QSize(16, 16), {63, 102, 240}, {63, 102, 240});
        // A default QSize is -1 by -1, so this covers negative sizes, where the picture test
        // covers zero ones.
        QVERIFY(BackdropComposer::compose(source, QSize(), plain).isNull());
    }

    void softwareRenderers_data()
    {
        QTest::addColumn<QByteArray>("renderer");
        QTest::addColumn<bool>("software");
        QTest::newRow("llvmpipe") << QByteArray("llvmpipe (LLVM 15.0.6, 256 bits)") << true;
        QTest::newRow("softpipe") << QByteArray("softpipe") << true;
        QTest::newRow("classic swrast") << QByteArray("Software Rasterizer") << true;
        QTest::newRow("windows 1.1") << QByteArray("GDI Generic") << true;
        // A software renderer whose name has none of the words in the rows above, so it must be
        // recognised in its own right.
        QTest::newRow("warp") << QByteArray("Microsoft Basic Render Driver") << true;
        QTest::newRow("intel") << QByteArray("Mesa Intel(R) UHD Graphics 620 (KBL GT2)") << false;
        // A hardware driver that names LLVM as its shader compiler: matching on LLVM alone would
        // wrongly take it for llvmpipe.
        QTest::newRow("amd") << QByteArray("AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)") << false;
        QTest::newRow("nvidia") << QByteArray("NVIDIA GeForce GTX 1650/PCIe/SSE2") << false;
        QTest::newRow("virgl") << QByteArray("virgl (Intel Iris Xe)") << false;
        // An empty name counts as hardware, so failing to learn the renderer does not by itself
        // mark it as software.
        QTest::newRow("unknown") << QByteArray() << false;
    }

    void softwareRenderers()
    {
        QFETCH(QByteArray, renderer);
        QFETCH(bool, software);
        QCOMPARE(FadedVideo::isSoftwareRenderer(renderer), software);
    }

    // With a stride the backdrop takes one frame in so many, starting with the first; an empty
    // frame, as a stopped player sends, empties it whatever the count.
    void frameStrideSkipsFrames()
    {
        FadedVideo video;
        video.setFrameStride(2);
        // Each size differs from the one before, so frameSizeChanged fires for each frame taken
        // and the width tells which one it was.
        const QList<QSize> delivered{{16, 16}, {32, 16}, {48, 16}, {64, 16}, {80, 16}};
        QList<QSize> shown;
        connect(&video, &FadedVideo::frameSizeChanged, this, [&] { shown << video.frameSize(); });
        for (const QSize &size : delivered)
            video.videoSink()->setVideoFrame(frame(QVideoFrameFormat::Format_YUV420P, size, {63, 102, 240}, {63, 102, 240}));
        QCOMPARE(shown, (QList<QSize>{{16, 16}, {48, 16}, {80, 16}}));
        QCOMPARE(video.framesShown(), 3);

        // After five frames at a stride of 2 the sixth would be skipped; being empty, it is acted
        // on all the same.
        video.videoSink()->setVideoFrame(QVideoFrame());
        QCOMPARE(video.frameSize(), QSize(0, 0));

        // A stride of 0 makes no sense as a step and is raised to 1, which takes every frame.
        video.setFrameStride(0);
        QCOMPARE(video.frameStride(), 1);
        video.videoSink()->setVideoFrame(frame(QVideoFrameFormat::Format_YUV420P, QSize(16, 16), {63, 102, 240}, {63, 102, 240}));
        video.videoSink()->setVideoFrame(frame(QVideoFrameFormat::Format_YUV420P, QSize(32, 16), {63, 102, 240}, {63, 102, 240}));
        // Three from before and two now: the empty frame changed the size but was not counted as
        // shown.
        QCOMPARE(video.framesShown(), 5);
        QCOMPARE(video.frameSize(), QSize(32, 16));
    }
};

// This needs a GUI application object, which QTEST_MAIN creates when the GUI module is linked; the
// guiless macro would create just a core one.
QTEST_MAIN(TestBackdropComposer)
#include "tst_backdropcomposer.moc"
