/*
 * Composes the picture behind the room from back to front: background and glow with a painter, the
 * panel's shadow by writing pixels, then the panel's fill with the painter begun again. Painter
 * coordinates are logical units, since the image carries the ratio, while the shadow loops walk
 * device pixels and divide by it. Without a panel the picture is finished after the glow.
 */
#include "roombackdrop.h"

#include "softshapes.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kovena {

namespace {

constexpr qreal shadowBlur = 60;
constexpr qreal shadowSpread = -30;

} // namespace

RoomBackdrop::RoomBackdrop(QQuickItem *parent)
    : ComposedPicture(parent)
{
}

QImage RoomBackdrop::compose(QSize pixels, qreal ratio) const
{
    if (pixels.isEmpty())
        return {};
    // The format leaves no alpha and matches the QRgb rows written below. New pixels are
    // uninitialised, so the background fill has to cover the whole image.
    QImage image(pixels, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    const qreal w = pixels.width() / ratio;
    const qreal h = pixels.height() / ratio;
    QPainter painter(&image);
    painter.fillRect(QRectF(0, 0, w, h), m_background);

    // The glow: the same colour throughout, its alpha falling in a straight line to nothing.
    if (m_glow.alpha() > 0 && w > 0 && h > 0) {
        QRadialGradient glow(QPointF(0, 0), 1);
        QColor clear = m_glow;
        clear.setAlpha(0);
        glow.setColorAt(0, m_glow);
        glow.setColorAt(0.7, clear);
        glow.setColorAt(1, clear);
        painter.save();
        // The unit circle becomes the ellipse: at 1000 by 800 its centre is (500, 0) and its radii
        // are 600 and 360. The rectangle stops at 0.7, here 252 down, where the gradient is
        // already clear.
        painter.translate(w / 2, 0);
        painter.scale(w * 0.6, h * 0.45);
        painter.fillRect(QRectF(-1, 0, 2, 0.7), glow);
        painter.restore();
    }
    // Ended before the shadow writes into the image's rows directly.
    painter.end();

    if (m_panel.isEmpty())
        return image;
    // At most half the shorter side: a panel of 200 by 80 with radius 60 gets 40.
    const qreal radius = std::clamp(m_panelRadius, 0.0, std::min(m_panel.width(), m_panel.height()) / 2);
    // The shadow, pixel by pixel where it reaches, never under the panel: along a row and down a
    // column its share is a product of two, each worked out once.
    if (m_shadow.alpha() > 0) {
        const BlurredBox shape = BlurredBox::ofShadow(m_panel, radius, shadowBlur, shadowSpread);
        const qreal far = 3 * shape.sigma;
        // Clipping to the image keeps the row access and the indices into the column shares in
        // range, even for a panel partly outside.
        const QRect reach = QRectF(shape.box.adjusted(-far, -far, far, far).topLeft() * ratio,
                                   shape.box.adjusted(-far, -far, far, far).bottomRight() * ratio)
                                .toAlignedRect()
                                .intersected(image.rect());
        std::vector<qreal> across(std::size_t(std::max(0, reach.width())));
        for (int x = 0; x < reach.width(); ++x)
            across[std::size_t(x)] = BlurredBox::within((reach.left() + x + 0.5) / ratio, shape.box.left(), shape.box.right(), shape.sigma);
        const auto inside = [&](qreal x, qreal y) {
            if (!m_panel.contains(x, y))
                return false;
            // Both distances are zero beside the straight edges and grow only inside a corner's
            // square. With radius 20, a point 5 in from both sides has 15 and 15, and 450 exceeds
            // 400, so it lies outside.
            const qreal dx = std::max({m_panel.left() + radius - x, x - (m_panel.right() - radius), 0.0});
            const qreal dy = std::max({m_panel.top() + radius - y, y - (m_panel.bottom() - radius), 0.0});
            return dx * dx + dy * dy <= radius * radius;
        };
        const float r = float(m_shadow.redF()), g = float(m_shadow.greenF()), b = float(m_shadow.blueF());
        const float alpha = float(m_shadow.alphaF());
        for (int y = reach.top(); y <= reach.bottom(); ++y) {
            const qreal py = (y + 0.5) / ratio;
            // With a rounded shadow box the share is no product of row and column, so coverage()
            // is asked for each pixel instead.
            const qreal down = shape.corner > 0 ? 1 : BlurredBox::within(py, shape.box.top(), shape.box.bottom(), shape.sigma);
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = reach.left(); x <= reach.right(); ++x) {
                const qreal px = (x + 0.5) / ratio;
                if (inside(px, py))
                    continue;
                const qreal share = shape.corner > 0 ? shape.coverage({px, py}) : across[std::size_t(x - reach.left())] * down;
                const float a = float(share) * alpha;
                // So weak a share moves no channel by more than half a step.
                if (a <= 0.5f / 255)
                    continue;
                const QRgb p = line[x];
                line[x] = qRgb(int(std::lround(qRed(p) + (r * 255 - qRed(p)) * a)), int(std::lround(qGreen(p) + (g * 255 - qGreen(p)) * a)),
                               int(std::lround(qBlue(p) + (b * 255 - qBlue(p)) * a)));
            }
        }
    }
    painter.begin(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_panelFill);
    painter.drawRoundedRect(m_panel, radius, radius);
    painter.end();
    return image;
}

} // namespace kovena
