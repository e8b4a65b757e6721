#pragma once

#include <QColor>
#include <QQmlEngine>
#include <QQuickPaintedItem>

namespace kovena {

/**
 * The face of a glass tile: a tint, a lit 1-px top edge and a skewed band of light at
 * `bandOffset`, all clipped to the tile's rounded shape with smooth edges. Painted on the
 * processor, a few thousand pixels per step of the band, instead of a layer and a mask pass.
 */
class GlassFace : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color MEMBER m_color WRITE setColor NOTIFY lookChanged)
    Q_PROPERTY(QColor highlight MEMBER m_highlight WRITE setHighlight NOTIFY lookChanged)
    Q_PROPERTY(QColor bandColor MEMBER m_bandColor WRITE setBandColor NOTIFY lookChanged)
    Q_PROPERTY(qreal radius MEMBER m_radius WRITE setRadius NOTIFY lookChanged)
    /** The band's width, px. */
    Q_PROPERTY(qreal bandWidth MEMBER m_bandWidth WRITE setBandWidth NOTIFY lookChanged)
    /** Degrees, about the band's centre; negative leans its top to the right, as CSS skewX. */
    Q_PROPERTY(qreal bandSkew MEMBER m_bandSkew WRITE setBandSkew NOTIFY lookChanged)
    /** The band's left edge, px, before the skew. */
    Q_PROPERTY(qreal bandOffset MEMBER m_bandOffset WRITE setBandOffset NOTIFY bandOffsetChanged)

public:
    explicit GlassFace(QQuickItem *parent = nullptr);

    void paint(QPainter *painter) override;

    void setColor(const QColor &color) { change(m_color, color); }
    void setHighlight(const QColor &color) { change(m_highlight, color); }
    void setBandColor(const QColor &color) { change(m_bandColor, color); }
    void setRadius(qreal radius) { change(m_radius, radius); }
    void setBandWidth(qreal width) { change(m_bandWidth, width); }
    void setBandSkew(qreal degrees) { change(m_bandSkew, degrees); }
    void setBandOffset(qreal offset)
    {
        if (offset == m_bandOffset)
            return;
        m_bandOffset = offset;
        update();
        Q_EMIT bandOffsetChanged();
    }

Q_SIGNALS:
    void lookChanged();
    void bandOffsetChanged();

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

    QColor m_color = Qt::transparent;
    QColor m_highlight = Qt::transparent;
    QColor m_bandColor = Qt::transparent;
    qreal m_radius = 0;
    qreal m_bandWidth = 0;
    qreal m_bandSkew = 0;
    qreal m_bandOffset = 0;
};

} // namespace kovena
