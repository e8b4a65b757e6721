#include "glassface.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace kovena {

GlassFace::GlassFace(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void GlassFace::paint(QPainter *painter)
{
    if (width() <= 0 || height() <= 0)
        return;
    // The item's own picture starts out transparent, so the outside can be cleared in it.
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    const QRectF box(0, 0, width(), height());
    painter->fillRect(box, m_color);
    painter->fillRect(QRectF(0, 0, width(), 1), m_highlight);

    // x' = x + tan(a)·(y − h/2): the skew about the band's centre line.
    const qreal lean = std::tan(qDegreesToRadians(m_bandSkew)) * height() / 2;
    const QPointF band[] = {{m_bandOffset - lean, 0},
                            {m_bandOffset + m_bandWidth - lean, 0},
                            {m_bandOffset + m_bandWidth + lean, height()},
                            {m_bandOffset + lean, height()}};
    painter->setBrush(m_bandColor);
    painter->drawPolygon(band, 4);

    // Everything outside the rounded shape goes, with smooth edges.
    QPainterPath outside;
    outside.addRect(box);
    QPainterPath shape;
    shape.addRoundedRect(box, m_radius, m_radius);
    painter->setCompositionMode(QPainter::CompositionMode_Clear);
    painter->drawPath(outside.subtracted(shape));
}

} // namespace kovena
