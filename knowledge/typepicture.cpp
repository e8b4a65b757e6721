/*
 * Draws a rounded panel in layers: background, glow, then picture. The setters ignore an unchanged
 * value, otherwise store it, signal and request a repaint with update(); paint() later reads the
 * stored fields. Decoding happens in setSource(), so repaints reuse the image.
 */
#include "typepicture.h"

#include "resourcetable.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>

namespace kovena {

TypePicture::TypePicture(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &QQuickItem::widthChanged, this, [this] { update(); });
    connect(this, &QQuickItem::heightChanged, this, [this] { update(); });
}

void TypePicture::setSource(const QString &source)
{
    if (m_source == source)
        return;
    m_source = source;
    const auto bytes = ResourceTable::builtIn().read(source);
    // Unreadable or undecodable data leaves a null image: ready() turns false and paint() draws
    // only background and glow.
    m_picture = bytes ? QImage::fromData(*bytes) : QImage();
    Q_EMIT sourceChanged();
    update();
}

void TypePicture::setBackground(const QColor &colour)
{
    if (m_background == colour)
        return;
    m_background = colour;
    Q_EMIT looksChanged();
    update();
}

void TypePicture::setGlow(const QColor &colour)
{
    if (m_glow == colour)
        return;
    m_glow = colour;
    Q_EMIT looksChanged();
    update();
}

void TypePicture::setRadius(double radius)
{
    if (m_radius == radius)
        return;
    m_radius = radius;
    Q_EMIT looksChanged();
    update();
}

void TypePicture::setPictureOpacity(double opacity)
{
    if (m_pictureOpacity == opacity)
        return;
    m_pictureOpacity = opacity;
    Q_EMIT looksChanged();
    update();
}

QRectF TypePicture::coverTop(const QSizeF &picture, const QRectF &area)
{
    if (picture.isEmpty() || area.isEmpty())
        return {};
    // The larger ratio fills both directions, and the excess is clipped. A 400x300 picture in a
    // 200x300 area gets scale max(0.5, 1) = 1 and x = (200 - 400) / 2 = -100.
    const double scale = std::max(area.width() / picture.width(), area.height() / picture.height());
    const QSizeF size = picture * scale;
    return {area.x() + (area.width() - size.width()) / 2, area.y(), size.width(), size.height()};
}

void TypePicture::paint(QPainter *painter)
{
    const QRectF area(0, 0, width(), height());
    // Also keeps rx above zero for the division ry / rx below.
    if (area.isEmpty())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath outline;
    outline.addRoundedRect(area, m_radius, m_radius);
    painter->setClipPath(outline);
    painter->fillRect(area, m_background);

    // An ellipse centred at 50 % across and 20 % down with radii of 70 % and 60 %: a circle of the
    // horizontal radius, squeezed vertically.
    const double rx = 0.7 * area.width();
    const double ry = 0.6 * area.height();
    painter->save();
    painter->translate(0.5 * area.width(), 0.2 * area.height());
    // For a 200x100 area rx is 140 and ry 60, so heights shrink to 60/140.
    painter->scale(1.0, ry / rx);
    QRadialGradient glow(QPointF(0, 0), rx);
    QColor clear = m_glow;
    clear.setAlpha(0);
    glow.setColorAt(0, m_glow);
    glow.setColorAt(0.7, clear);
    glow.setColorAt(1, clear);
    painter->fillRect(QRectF(-rx, -rx, 2 * rx, 2 * rx), glow);
    // Drops the shift and squeeze, as the picture is placed in item coordinates; the clip was set
    // before save() and stays.
    painter->restore();

    if (!m_picture.isNull()) {
        painter->setOpacity(m_pictureOpacity);
        painter->drawImage(coverTop(m_picture.size(), area), m_picture);
        painter->setOpacity(1);
    }
}

} // namespace kovena
