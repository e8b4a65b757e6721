#pragma once

#include <QColor>
#include <QQuickItem>

namespace kovena {

/** A rounded box blurred by a Gaussian: what a style sheet's shadow is before its box is cut out. */
struct BlurredBox {
    QRectF box;
    qreal corner = 0;
    qreal sigma = 0;

    /** The shadow of a box @p box with corners of @p radius: moved, grown by @p spread, blurred by @p blur. */
    [[nodiscard]] static BlurredBox ofShadow(const QRectF &box, qreal radius, qreal blur, qreal spread, QPointF offset = {});
    /** How much of the colour lies at @p point, 0 to 1. */
    [[nodiscard]] qreal coverage(QPointF point) const;
    /** Along one axis, the share of the Gaussian seen from @p x that falls within [from, to]. */
    [[nodiscard]] static qreal within(qreal x, qreal from, qreal to, qreal sigma);
};

/**
 * A box's outer shadow as a style sheet draws one: the box moved by the offset, grown by `spread`
 * (shrunk when negative) with its corners rounded by `radius` plus the spread, blurred by `blur`
 * (a Gaussian of half that deviation), in `color`, and shown only outside the box itself. The box
 * is the item. Drawn as vertex colours, a few thousand at most whatever the box's size: no texture,
 * no layer, no shader of its own.
 */
class BoxShadow : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color MEMBER m_color WRITE setColor NOTIFY lookChanged)
    Q_PROPERTY(qreal blur MEMBER m_blur WRITE setBlur NOTIFY lookChanged)
    Q_PROPERTY(qreal spread MEMBER m_spread WRITE setSpread NOTIFY lookChanged)
    Q_PROPERTY(qreal radius MEMBER m_radius WRITE setRadius NOTIFY lookChanged)
    Q_PROPERTY(qreal offsetX MEMBER m_offsetX WRITE setOffsetX NOTIFY lookChanged)
    Q_PROPERTY(qreal offsetY MEMBER m_offsetY WRITE setOffsetY NOTIFY lookChanged)

public:
    explicit BoxShadow(QQuickItem *parent = nullptr);

    void setColor(const QColor &color) { change(m_color, color); }
    void setBlur(qreal blur) { change(m_blur, blur); }
    void setSpread(qreal spread) { change(m_spread, spread); }
    void setRadius(qreal radius) { change(m_radius, radius); }
    void setOffsetX(qreal offset) { change(m_offsetX, offset); }
    void setOffsetY(qreal offset) { change(m_offsetY, offset); }

    /** How much of the colour lies at @p point (own coordinates), 0 to 1, before the box is cut out. */
    [[nodiscard]] qreal coverage(QPointF point) const;

Q_SIGNALS:
    void lookChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    template<typename T>
    void change(T &field, const T &value)
    {
        if (field == value)
            return;
        field = value;
        update();
        Q_EMIT lookChanged();
    }

    QColor m_color = Qt::black;
    qreal m_blur = 0;
    qreal m_spread = 0;
    qreal m_radius = 0;
    qreal m_offsetX = 0;
    qreal m_offsetY = 0;
};

} // namespace kovena
