#include "glassface.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>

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
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1;
    QImage face(int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio)), QImage::Format_ARGB32_Premultiplied);
    face.setDevicePixelRatio(ratio);
    face.fill(Qt::transparent);
    QPainter p(&face);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QRectF box(0, 0, width(), height());
    p.fillRect(box, m_color);
    p.fillRect(QRectF(0, 0, width(), 1), m_highlight);

    // x' = x + tan(a)·(y − h/2): the skew about the band's centre line.
    const qreal lean = std::tan(qDegreesToRadians(m_bandSkew)) * height() / 2;
    const QPointF band[] = {{m_bandOffset - lean, 0},
                            {m_bandOffset + m_bandWidth - lean, 0},
                            {m_bandOffset + m_bandWidth + lean, height()},
                            {m_bandOffset + lean, height()}};
    p.setBrush(m_bandColor);
    p.drawPolygon(band, 4);

    // Everything outside the rounded shape goes, with smooth edges.
    QPainterPath outside;
    outside.addRect(box);
    QPainterPath shape;
    shape.addRoundedRect(box, m_radius, m_radius);
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.drawPath(outside.subtracted(shape));
    p.end();
    painter->drawImage(box, face);
}

} // namespace kovena
