#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

class QVideoFrame;

namespace kovena {

/**
 * How a backdrop picture lies on a screen's flat background: at `strength` as its opacity, and
 * faded linearly from `fadeTop` of that strength at the top edge to `fadeBottom` at the bottom,
 * as a gradient of the background laid over it would fade it.
 */
struct BackdropBlend {
    QColor background;
    double strength = 1;
    double fadeTop = 1;
    double fadeBottom = 1;

    friend bool operator==(const BackdropBlend &, const BackdropBlend &) = default;
};

/**
 * Precomposes backdrops on the processor into one opaque picture the size of what is shown, so
 * the scene graph draws them as one plain texture; drawing a video's planes through a shader at
 * full size costs far more under a software rasterizer.
 *
 * Both functions fill @p size (in device pixels) with the source scaled uniformly and cropped
 * about its centre, sampled bilinearly at pixel centres as a texture would be, and blended as
 * @p blend says. The result is Format_RGB32, or null when there is nothing to show.
 */
class BackdropComposer
{
public:
    /**
     * From a video frame, turned back when it is mirrored or stored bottom up; its rotation is
     * not applied. 4:2:0 frames (YUV420P, YV12, NV12, NV21) and the formats a QImage can view
     * are read directly; other formats go through QVideoFrame::toImage().
     */
    [[nodiscard]] static QImage compose(const QVideoFrame &frame, const QSize &size, const BackdropBlend &blend);
    /** From a picture, premultiplied alpha honoured. */
    [[nodiscard]] static QImage compose(const QImage &picture, const QSize &size, const BackdropBlend &blend);
};

} // namespace kovena
