#include "backdropcomposer.h"

#include <QRectF>
#include <QVideoFrame>
#include <QVideoFrameFormat>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kovena {

namespace {

/** Bilinear taps along one axis: for each output pixel the two texels it reads and the weight of the second. */
struct Taps {
    std::vector<int> first;
    std::vector<int> second;
    std::vector<float> weight;
    int lowest = 0;
    int highest = 0;
};

/**
 * Where the output pixels along one axis sample a plane of @p planeSize texels. The source
 * span [@p srcStart, @p srcStart + @p srcLength) of a texture @p texSize wide is scaled to
 * @p scaled output pixels and centred on the @p count shown, as a cropping fill does; positions
 * are clamped to the edge texels, as a texture sampler clamps them.
 */
Taps taps(int count, double scaled, double srcStart, double srcLength, double texSize, int planeSize, bool reversed)
{
    Taps t;
    t.first.resize(count);
    t.second.resize(count);
    t.weight.resize(count);
    const double offset = (scaled - count) / 2;
    const double toPlane = planeSize / texSize;
    t.lowest = planeSize - 1;
    t.highest = 0;
    for (int k = 0; k < count; ++k) {
        double along = (k + 0.5 + offset) / scaled;
        if (reversed)
            along = 1 - along;
        const double p = (srcStart + along * srcLength) * toPlane - 0.5;
        const double floor = std::floor(p);
        const int i = static_cast<int>(floor);
        t.first[k] = std::clamp(i, 0, planeSize - 1);
        t.second[k] = std::clamp(i + 1, 0, planeSize - 1);
        t.weight[k] = static_cast<float>(p - floor);
        t.lowest = std::min(t.lowest, t.first[k]);
        t.highest = std::max(t.highest, t.second[k]);
    }
    return t;
}

/** The size @p source takes when scaled uniformly to cover @p size. */
struct Fill {
    double scaledWidth = 0;
    double scaledHeight = 0;
};

Fill fill(const QSizeF &source, const QSize &size)
{
    const double scale = std::max(size.width() / source.width(), size.height() / source.height());
    return {source.width() * scale, source.height() * scale};
}

/** The fade's weight for each output row, at the row's centre. */
std::vector<float> rowWeights(int height, const BackdropBlend &blend)
{
    std::vector<float> weights(height);
    for (int y = 0; y < height; ++y)
        weights[y] = static_cast<float>(
            std::clamp(blend.fadeTop + (blend.fadeBottom - blend.fadeTop) * (y + 0.5) / height, 0.0, 1.0));
    return weights;
}

inline int level(float v)
{
    return static_cast<int>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}

/** Y′CbCr to R′G′B′ for one colour space and range, from its luma weights. */
struct YuvMatrix {
    float yScale;
    float yOffset;
    float rFromV;
    float gFromU;
    float gFromV;
    float bFromU;
};

YuvMatrix yuvMatrix(const QVideoFrameFormat &format)
{
    auto space = format.colorSpace();
    if (space == QVideoFrameFormat::ColorSpace_Undefined)
        space = format.frameHeight() > 576 ? QVideoFrameFormat::ColorSpace_BT709 : QVideoFrameFormat::ColorSpace_BT601;
    double kr = 0.2126;
    double kb = 0.0722;
    bool full = format.colorRange() == QVideoFrameFormat::ColorRange_Full;
    switch (space) {
    case QVideoFrameFormat::ColorSpace_BT601:
        kr = 0.299;
        kb = 0.114;
        break;
    case QVideoFrameFormat::ColorSpace_AdobeRgb:
        // JPEG-style: BT.601 weights over the full range.
        kr = 0.299;
        kb = 0.114;
        full = true;
        break;
    case QVideoFrameFormat::ColorSpace_BT2020:
        kr = 0.2627;
        kb = 0.0593;
        break;
    default:
        break;
    }
    const double kg = 1 - kr - kb;
    const double yScale = full ? 1.0 : 255.0 / 219.0;
    const double cScale = full ? 1.0 : 255.0 / 224.0;
    return {static_cast<float>(yScale),
            static_cast<float>(full ? 0.0 : 16.0 / 255.0),
            static_cast<float>(2 * (1 - kr) * cScale),
            static_cast<float>(2 * (1 - kb) * kb / kg * cScale),
            static_cast<float>(2 * (1 - kr) * kr / kg * cScale),
            static_cast<float>(2 * (1 - kb) * cScale)};
}

/** Whether the frame shows turned left to right: its format and the frame itself can each say so. */
bool mirroredFrame(const QVideoFrame &frame)
{
    return frame.surfaceFormat().isMirrored() != frame.mirrored();
}

/** One plane of 8-bit samples; `step` is 2 for the interleaved chroma of NV12 and NV21. */
struct Plane {
    const uchar *bits = nullptr;
    qsizetype stride = 0;
    int step = 1;
    int width = 0;
    int height = 0;
};

/** Blends rows @p a and @p b of @p plane by @p f into @p out, over texels [lowest, highest]. */
inline void blendRows(const Plane &plane, int a, int b, float f, int lowest, int highest, float *out)
{
    const uchar *ra = plane.bits + a * plane.stride;
    const uchar *rb = plane.bits + b * plane.stride;
    const float g = 1.f - f;
    const int step = plane.step;
    for (int i = lowest; i <= highest; ++i)
        out[i] = (ra[i * step] * g + rb[i * step] * f) * (1.f / 255.f);
}

QImage composeYuv420(const QVideoFrame &frame, const Plane &luma, const Plane &u, const Plane &v, const QSize &size,
                     const BackdropBlend &blend)
{
    const QVideoFrameFormat format = frame.surfaceFormat();
    const QRectF viewport = format.viewport().isEmpty() ? QRectF(QPointF(), frame.size()) : QRectF(format.viewport());
    const Fill geometry = fill(viewport.size(), size);
    const bool mirrored = mirroredFrame(frame);
    const bool upward = format.scanLineDirection() == QVideoFrameFormat::BottomToTop;
    const double texW = frame.width();
    const double texH = frame.height();
    const Taps lx =
        taps(size.width(), geometry.scaledWidth, viewport.x(), viewport.width(), texW, luma.width, mirrored);
    const Taps ly =
        taps(size.height(), geometry.scaledHeight, viewport.y(), viewport.height(), texH, luma.height, upward);
    const Taps cx = taps(size.width(), geometry.scaledWidth, viewport.x(), viewport.width(), texW, u.width, mirrored);
    const Taps cy = taps(size.height(), geometry.scaledHeight, viewport.y(), viewport.height(), texH, u.height, upward);
    const std::vector<float> weights = rowWeights(size.height(), blend);
    const YuvMatrix m = yuvMatrix(format);
    const float s = static_cast<float>(std::clamp(blend.strength, 0.0, 1.0));
    const float bg[3] = {static_cast<float>(blend.background.redF()), static_cast<float>(blend.background.greenF()),
                         static_cast<float>(blend.background.blueF())};

    const int width = size.width();
    std::vector<float> rowY(luma.width);
    std::vector<float> rowU(u.width);
    std::vector<float> rowV(v.width);
    // One output row's samples, each channel in its own array so the arithmetic vectorises.
    std::vector<float> ys(width);
    std::vector<float> us(width);
    std::vector<float> vs(width);
    QImage out(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        blendRows(luma, ly.first[y], ly.second[y], ly.weight[y], lx.lowest, lx.highest, rowY.data());
        blendRows(u, cy.first[y], cy.second[y], cy.weight[y], cx.lowest, cx.highest, rowU.data());
        blendRows(v, cy.first[y], cy.second[y], cy.weight[y], cx.lowest, cx.highest, rowV.data());
        for (int x = 0; x < width; ++x) {
            const float f = lx.weight[x];
            ys[x] = rowY[lx.first[x]] * (1 - f) + rowY[lx.second[x]] * f;
        }
        for (int x = 0; x < width; ++x) {
            const float f = cx.weight[x];
            us[x] = rowU[cx.first[x]] * (1 - f) + rowU[cx.second[x]] * f;
            vs[x] = rowV[cx.first[x]] * (1 - f) + rowV[cx.second[x]] * f;
        }
        // The picture at strength s over the background, then the fade: bg + w (clamp(s V) − s bg).
        // The sum is in fixed point with 16 fraction bits and the clamp on whole levels, which
        // lets the compiler vectorise the loop (a float clamp is a branch to it).
        const float w = weights[y];
        const int share = static_cast<int>(w * 65536.f + 0.5f);
        int rest[3];
        for (int c = 0; c < 3; ++c)
            rest[c] = static_cast<int>(bg[c] * (1 - w * s) * 255.f * 65536.f) + 32768;
        const float s255 = s * 255.f;
        const float *py = ys.data();
        const float *pu = us.data();
        const float *pv = vs.data();
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const float luminance = (py[x] - m.yOffset) * m.yScale;
            const float cb = pu[x] - 128.f / 255.f;
            const float cr = pv[x] - 128.f / 255.f;
            const int r = std::clamp(static_cast<int>((luminance + m.rFromV * cr) * s255 + 0.5f), 0, 255);
            const int g =
                std::clamp(static_cast<int>((luminance - m.gFromU * cb - m.gFromV * cr) * s255 + 0.5f), 0, 255);
            const int b = std::clamp(static_cast<int>((luminance + m.bFromU * cb) * s255 + 0.5f), 0, 255);
            line[x] = 0xff000000u | (uint((rest[0] + share * r) >> 16) << 16) | (uint((rest[1] + share * g) >> 16) << 8)
                | uint((rest[2] + share * b) >> 16);
        }
    }
    return out;
}

/** The picture path on a premultiplied image and a source rectangle in its pixels. */
QImage composePicture(const QImage &premultiplied, const QRectF &source, bool mirrored, bool upward, const QSize &size,
                      const BackdropBlend &blend)
{
    const Fill geometry = fill(source.size(), size);
    const int planeW = premultiplied.width();
    const int planeH = premultiplied.height();
    const Taps tx = taps(size.width(), geometry.scaledWidth, source.x(), source.width(), planeW, planeW, mirrored);
    const Taps ty = taps(size.height(), geometry.scaledHeight, source.y(), source.height(), planeH, planeH, upward);
    const std::vector<float> weights = rowWeights(size.height(), blend);
    const float s = static_cast<float>(std::clamp(blend.strength, 0.0, 1.0));
    const float bg[3] = {static_cast<float>(blend.background.redF()), static_cast<float>(blend.background.greenF()),
                         static_cast<float>(blend.background.blueF())};

    // Four channels a texel, A R G B, blended between the two source rows.
    std::vector<float> row(static_cast<size_t>(planeW) * 4);
    QImage out(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        const auto *ra = reinterpret_cast<const QRgb *>(premultiplied.constScanLine(ty.first[y]));
        const auto *rb = reinterpret_cast<const QRgb *>(premultiplied.constScanLine(ty.second[y]));
        const float f = ty.weight[y];
        for (int i = tx.lowest; i <= tx.highest; ++i) {
            float *texel = row.data() + static_cast<size_t>(i) * 4;
            texel[0] = (qAlpha(ra[i]) * (1 - f) + qAlpha(rb[i]) * f) * (1.f / 255.f);
            texel[1] = (qRed(ra[i]) * (1 - f) + qRed(rb[i]) * f) * (1.f / 255.f);
            texel[2] = (qGreen(ra[i]) * (1 - f) + qGreen(rb[i]) * f) * (1.f / 255.f);
            texel[3] = (qBlue(ra[i]) * (1 - f) + qBlue(rb[i]) * f) * (1.f / 255.f);
        }
        const float w = weights[y];
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const float fx = tx.weight[x];
            const float *a = row.data() + static_cast<size_t>(tx.first[x]) * 4;
            const float *b = row.data() + static_cast<size_t>(tx.second[x]) * 4;
            float texel[4];
            for (int c = 0; c < 4; ++c)
                texel[c] = a[c] * (1 - fx) + b[c] * fx;
            // Premultiplied at strength s over the background, then the fade: bg + w (s P − s Pa bg).
            const float alpha = texel[0] * s;
            line[x] = qRgb(level(bg[0] + w * (texel[1] * s - alpha * bg[0])),
                           level(bg[1] + w * (texel[2] * s - alpha * bg[1])),
                           level(bg[2] + w * (texel[3] * s - alpha * bg[2])));
        }
    }
    return out;
}

bool usable(const QSize &size, const BackdropBlend &blend)
{
    return !size.isEmpty() && blend.background.isValid();
}

} // namespace

QImage BackdropComposer::compose(const QImage &picture, const QSize &size, const BackdropBlend &blend)
{
    if (picture.isNull() || !usable(size, blend))
        return {};
    const QImage premultiplied =
        picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32_Premultiplied
        ? picture
        : picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                            : QImage::Format_RGB32);
    return composePicture(premultiplied, QRectF(premultiplied.rect()), false, false, size, blend);
}

QImage BackdropComposer::compose(const QVideoFrame &frame, const QSize &size, const BackdropBlend &blend)
{
    if (!frame.isValid() || frame.size().isEmpty() || !usable(size, blend))
        return {};
    const QVideoFrameFormat format = frame.surfaceFormat();
    const auto pixelFormat = frame.pixelFormat();
    const bool planar420 = pixelFormat == QVideoFrameFormat::Format_YUV420P
        || pixelFormat == QVideoFrameFormat::Format_YV12 || pixelFormat == QVideoFrameFormat::Format_NV12
        || pixelFormat == QVideoFrameFormat::Format_NV21;
    const auto imageFormat = QVideoFrameFormat::imageFormatFromPixelFormat(pixelFormat);
    if (!planar420 && imageFormat == QImage::Format_Invalid) {
        const QImage image = frame.toImage();
        return image.isNull() ? QImage() : compose(image, size, blend);
    }

    QVideoFrame mapped = frame;
    if (!mapped.map(QVideoFrame::ReadOnly))
        return {};
    QImage out;
    if (planar420) {
        const int w = frame.width();
        const int h = frame.height();
        const Plane luma{mapped.bits(0), mapped.bytesPerLine(0), 1, w, h};
        const int cw = (w + 1) / 2;
        const int ch = (h + 1) / 2;
        Plane u;
        Plane v;
        switch (pixelFormat) {
        case QVideoFrameFormat::Format_YUV420P:
            u = {mapped.bits(1), mapped.bytesPerLine(1), 1, cw, ch};
            v = {mapped.bits(2), mapped.bytesPerLine(2), 1, cw, ch};
            break;
        case QVideoFrameFormat::Format_YV12:
            v = {mapped.bits(1), mapped.bytesPerLine(1), 1, cw, ch};
            u = {mapped.bits(2), mapped.bytesPerLine(2), 1, cw, ch};
            break;
        case QVideoFrameFormat::Format_NV12:
            u = {mapped.bits(1), mapped.bytesPerLine(1), 2, cw, ch};
            v = {mapped.bits(1) + 1, mapped.bytesPerLine(1), 2, cw, ch};
            break;
        default: // NV21
            v = {mapped.bits(1), mapped.bytesPerLine(1), 2, cw, ch};
            u = {mapped.bits(1) + 1, mapped.bytesPerLine(1), 2, cw, ch};
            break;
        }
        if (luma.bits && u.bits && v.bits)
            out = composeYuv420(frame, luma, u, v, size, blend);
    } else {
        // The frame's memory only lives while it is mapped: the picture path reads it before unmap.
        const QImage image(mapped.bits(0), frame.width(), frame.height(), mapped.bytesPerLine(0), imageFormat);
        const QImage premultiplied =
            image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        const QRectF viewport = format.viewport().isEmpty() ? QRectF(image.rect()) : QRectF(format.viewport());
        out = composePicture(premultiplied, viewport, mirroredFrame(frame),
                             format.scanLineDirection() == QVideoFrameFormat::BottomToTop, size, blend);
    }
    mapped.unmap();
    return out;
}

} // namespace kovena
