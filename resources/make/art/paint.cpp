/*
 * Does the pixel work behind the generated pictures: rounding float colour to 8 bits with dither,
 * blurring, adding light, grain and saving. Noise comes from a generator seeded by the caller and
 * is drawn pixel by pixel in row order, so reordering those loops changes the picture. The blur
 * and the light work on premultiplied pixels, where no colour may exceed alpha, and clamp their
 * results to keep that.
 */
#include "paint.h"
#include <QImageWriter>
#include <algorithm>
#include <cmath>

RGBf rgbf(const QColor &c, float scale)
{
    return {float(c.redF()) * scale, float(c.greenF()) * scale, float(c.blueF()) * scale};
}

// Eases from 0 at e0 to 1 at e1 with flat ends; a quarter of the way gives about 0.156. The two
// edges must differ, as their distance is the divisor.
float smooth01(float e0, float e1, float x)
{
    float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
    return t * t * (3.f - 2.f * t);
}

QImage FloatCanvas::toImage(uint64_t seed, double noiseAmp) const
{
    QImage img(w, h, QImage::Format_RGB32);
    Rng rng(seed);
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const RGBf &p = px[size_t(y) * w + x];
            auto q = [&](float v) {
                // Noise is added before rounding, in units of 8-bit steps, so a flat 100.4 becomes
                // a mix of neighbouring levels instead of a hard band.
                double d = double(std::clamp(v, 0.f, 1.f)) * 255.0 + noiseAmp * rng.tri();
                return int(std::clamp(std::lround(d), 0l, 255l));
            };
            // Separate initialisers fix the order of the three noise draws; as arguments of one
            // call their order would be unspecified.
            int r = q(p.r), g = q(p.g), b = q(p.b);
            line[x] = qRgb(r, g, b);
        }
    }
    return img;
}

// Averages 2r + 1 samples with a running sum, so the cost does not grow with r. Positions past an
// end repeat the edge pixel, which keeps the divisor constant.
static void boxPass(std::vector<float> &buf, int w, int h, int ch, int r, bool horizontal)
{
    const int n = horizontal ? w : h;
    const int lines = horizontal ? h : w;
    std::vector<float> tmp(size_t(n) * ch);
    const float inv = 1.f / float(2 * r + 1);
    for (int l = 0; l < lines; ++l) {
        auto idx = [&](int i) {
            i = std::clamp(i, 0, n - 1);
            return horizontal ? (size_t(l) * w + i) * ch : (size_t(i) * w + l) * ch;
        };
        for (int c = 0; c < ch; ++c) {
            float acc = 0;
            for (int i = -r; i <= r; ++i) acc += buf[idx(i) + c];
            for (int i = 0; i < n; ++i) {
                tmp[size_t(i) * ch + c] = acc * inv;
                acc += buf[idx(i + r + 1) + c] - buf[idx(i - r) + c];
            }
        }
        // Copied back only after the whole line is done, because the sum still subtracts original
        // samples behind the current one.
        for (int i = 0; i < n; ++i)
            for (int c = 0; c < ch; ++c) buf[idx(i) + c] = tmp[size_t(i) * ch + c];
    }
}

QImage blurred(const QImage &srcIn, int radius)
{
    QImage src = srcIn.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = src.width(), h = src.height();
    std::vector<float> buf(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<const QRgb *>(src.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            float *p = &buf[(size_t(y) * w + x) * 4];
            p[0] = qRed(line[x]); p[1] = qGreen(line[x]); p[2] = qBlue(line[x]); p[3] = qAlpha(line[x]);
        }
    }
    // Three box passes come close to a Gaussian. A radius of 10 gives r = 5, an 11-pixel box; the
    // minimum of 1 keeps tiny radii from doing nothing.
    const int r = std::max(1, radius / 2);
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(buf, w, h, 4, r, true);
        boxPass(buf, w, h, 4, r, false);
    }
    QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const float *p = &buf[(size_t(y) * w + x) * 4];
            int a = std::clamp(int(std::lround(p[3])), 0, 255);
            auto c = [&](float v) { return std::clamp(int(std::lround(v)), 0, a); };
            line[x] = qRgba(c(p[0]), c(p[1]), c(p[2]), a);
        }
    }
    return out;
}

// Expects dst in a premultiplied 32-bit format and a source at least as large. With k = 0.9, 200
// plus 100 gives 290, held at 255.
void addInto(QImage &dst, const QImage &srcIn, float k)
{
    QImage src = srcIn.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < dst.height(); ++y) {
        auto *d = reinterpret_cast<QRgb *>(dst.scanLine(y));
        auto *s = reinterpret_cast<const QRgb *>(src.constScanLine(y));
        for (int x = 0; x < dst.width(); ++x) {
            auto add = [&](int a, int b) { return std::min(255, a + int(std::lround(b * k))); };
            int a = add(qAlpha(d[x]), qAlpha(s[x]));
            d[x] = qRgba(std::min(a, add(qRed(d[x]), qRed(s[x]))), std::min(a, add(qGreen(d[x]), qGreen(s[x]))),
                         std::min(a, add(qBlue(d[x]), qBlue(s[x]))), a);
        }
    }
}

void grain(QImage &img, uint64_t seed, double amp)
{
    Rng rng(seed);
    for (int y = 0; y < img.height(); ++y) {
        auto *d = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            // One noise value for all three channels changes brightness without tinting the pixel.
            double n = amp * rng.tri();
            auto c = [&](int v) { return std::clamp(int(std::lround(v + n)), 0, 255); };
            d[x] = qRgba(c(qRed(d[x])), c(qGreen(d[x])), c(qBlue(d[x])), qAlpha(d[x]));
        }
    }
}

bool savePng(const QImage &img, const QString &path)
{
    QImageWriter w(path, "png");
    w.setQuality(0);  // for PNG: 0 = strongest zlib level
    return w.write(img);
}

bool saveJpeg(const QImage &img, const QString &path, int quality)
{
    QImageWriter w(path, "jpeg");
    w.setQuality(quality);
    w.setOptimizedWrite(true);
    w.setProgressiveScanWrite(true);
    // JPEG has no alpha channel, so the image is converted to an opaque format first.
    return w.write(img.convertToFormat(QImage::Format_RGB32));
}
