#include "cornerbox.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace kovena {

namespace {

QPainterPath roundedPath(const QRectF &box, qreal topLeft, qreal topRight, qreal bottomRight, qreal bottomLeft)
{
    const qreal limit = std::min(box.width(), box.height()) / 2;
    const auto clamp = [limit](qreal r) { return std::clamp(r, qreal(0), limit); };
    topLeft = clamp(topLeft);
    topRight = clamp(topRight);
    bottomRight = clamp(bottomRight);
    bottomLeft = clamp(bottomLeft);

    QPainterPath path;
    path.moveTo(box.left() + topLeft, box.top());
    path.lineTo(box.right() - topRight, box.top());
    path.arcTo(QRectF(box.right() - 2 * topRight, box.top(), 2 * topRight, 2 * topRight), 90, -90);
    path.lineTo(box.right(), box.bottom() - bottomRight);
    path.arcTo(QRectF(box.right() - 2 * bottomRight, box.bottom() - 2 * bottomRight, 2 * bottomRight, 2 * bottomRight), 0, -90);
    path.lineTo(box.left() + bottomLeft, box.bottom());
    path.arcTo(QRectF(box.left(), box.bottom() - 2 * bottomLeft, 2 * bottomLeft, 2 * bottomLeft), 270, -90);
    path.lineTo(box.left(), box.top() + topLeft);
    path.arcTo(QRectF(box.left(), box.top(), 2 * topLeft, 2 * topLeft), 180, -90);
    path.closeSubpath();
    return path;
}

} // namespace

CornerBox::CornerBox(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void CornerBox::paint(QPainter *painter)
{
    const QRectF box(0, 0, width(), height());
    if (box.isEmpty())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    const QPainterPath outer = roundedPath(box, m_topLeft, m_topRight, m_bottomRight, m_bottomLeft);
    if (m_border.alpha() == 0) {
        painter->fillPath(outer, m_fill);
        return;
    }
    // The border is the ring between the outline and the outline 1 px in; the fill lies inside
    // it, so neither colour is drawn over the other.
    const QPainterPath inner = roundedPath(box.adjusted(1, 1, -1, -1), m_topLeft - 1, m_topRight - 1,
                                           m_bottomRight - 1, m_bottomLeft - 1);
    painter->fillPath(outer.subtracted(inner), m_border);
    painter->fillPath(inner, m_fill);
}

} // namespace kovena
