#include "quotacardbackground.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace kovena {

QuotaCardBackground::QuotaCardBackground(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void QuotaCardBackground::setAccent(const QColor &accent)
{
    if (accent == m_accent)
        return;
    m_accent = accent;
    Q_EMIT accentChanged();
    update();
}

void QuotaCardBackground::setCornerRadius(double radius)
{
    if (radius == m_cornerRadius)
        return;
    m_cornerRadius = radius;
    Q_EMIT cornerRadiusChanged();
    update();
}

void QuotaCardBackground::setUnit(double unit)
{
    if (unit == m_unit)
        return;
    m_unit = unit;
    Q_EMIT unitChanged();
    update();
}

QColor QuotaCardBackground::darkerAccent(const QColor &accent)
{
    const QColor rgb = accent.toRgb();
    return QColor::fromRgbF(rgb.redF() * 0.62f, rgb.greenF() * 0.62f, rgb.blueF() * 0.62f, rgb.alphaF());
}

void QuotaCardBackground::paint(QPainter *painter)
{
    const double w = width();
    const double h = height();
    if (w <= 0 || h <= 0)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(0, 0, w, h), m_cornerRadius, m_cornerRadius);
    painter->setClipPath(outline);
    painter->setPen(Qt::NoPen);

    // A CSS angle gradient: the line runs through the centre at the angle (clockwise from up),
    // long enough that the start and end colours fall exactly on the two far corners.
    const double angle = angleDegrees * std::numbers::pi / 180;
    const QPointF direction(std::sin(angle), -std::cos(angle));
    const double length = std::abs(w * direction.x()) + std::abs(h * direction.y());
    const QPointF centre(w / 2, h / 2);
    QLinearGradient face(centre - direction * (length / 2), centre + direction * (length / 2));
    face.setColorAt(0, m_accent);
    face.setColorAt(1, darkerAccent(m_accent));
    painter->fillPath(outline, face);

    // The highlight: a 13 u circle reaching 4 u past the top and right edges, white at 35 % in the
    // middle fading out at 60 % of the way to its square's corners.
    const double side = 13 * m_unit;
    const QPointF spot(w + 4 * m_unit - side / 2, -4 * m_unit + side / 2);
    const double reach = 0.6 * (side / 2) * std::numbers::sqrt2;
    QRadialGradient glow(spot, reach);
    glow.setColorAt(0, QColor::fromRgbF(1, 1, 1, 0.35f));
    glow.setColorAt(1, QColor::fromRgbF(1, 1, 1, 0));
    painter->setBrush(glow);
    painter->drawEllipse(spot, side / 2, side / 2);
}

} // namespace kovena
