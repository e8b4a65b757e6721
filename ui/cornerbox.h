#pragma once

#include <QColor>
#include <QQuickItem>

namespace kovena {

/**
 * A box with its own rounding at each corner, a fill and a 1-px inner border, drawn antialiased as
 * a few hundred coloured vertices whatever its size (never a texture as large as the box), and so
 * that translucent colours never add up where parts would meet.
 */
class CornerBox : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color MEMBER m_fill WRITE setColor NOTIFY lookChanged)
    Q_PROPERTY(QColor borderColor MEMBER m_border WRITE setBorderColor NOTIFY lookChanged)
    Q_PROPERTY(qreal topLeftRadius MEMBER m_topLeft WRITE setTopLeftRadius NOTIFY lookChanged)
    Q_PROPERTY(qreal topRightRadius MEMBER m_topRight WRITE setTopRightRadius NOTIFY lookChanged)
    Q_PROPERTY(qreal bottomRightRadius MEMBER m_bottomRight WRITE setBottomRightRadius NOTIFY lookChanged)
    Q_PROPERTY(qreal bottomLeftRadius MEMBER m_bottomLeft WRITE setBottomLeftRadius NOTIFY lookChanged)

public:
    explicit CornerBox(QQuickItem *parent = nullptr);

    void setColor(const QColor &color) { update(m_fill, color); }
    void setBorderColor(const QColor &color) { update(m_border, color); }
    void setTopLeftRadius(qreal radius) { update(m_topLeft, radius); }
    void setTopRightRadius(qreal radius) { update(m_topRight, radius); }
    void setBottomRightRadius(qreal radius) { update(m_bottomRight, radius); }
    void setBottomLeftRadius(qreal radius) { update(m_bottomLeft, radius); }

Q_SIGNALS:
    void lookChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    template<typename T>
    void update(T &field, const T &value)
    {
        if (field == value)
            return;
        field = value;
        QQuickItem::update();
        Q_EMIT lookChanged();
    }

    QColor m_fill = Qt::transparent;
    QColor m_border = Qt::transparent;
    qreal m_topLeft = 0;
    qreal m_topRight = 0;
    qreal m_bottomRight = 0;
    qreal m_bottomLeft = 0;
};

} // namespace kovena
