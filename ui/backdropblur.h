#pragma once

#include "glowbackdrop.h"

#include <QPointer>
#include <QQmlEngine>
#include <QQuickPaintedItem>
#include <QTransform>

namespace kovena {



/**
 * Frosted glass: the part of a `GlowBackdrop` that lies under this item, seen through a blur of
 * `blur` px, clipped to its rounded shape. The backdrop is made of gradients and blurred glows,
 * whose blur is known in closed form, so nothing is grabbed or blurred on the graphics side:
 * the pane paints its few thousand pixels again only when it or a glow has moved.
 */
class BackdropBlur : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(kovena::GlowBackdrop *backdrop READ backdrop WRITE setBackdrop NOTIFY backdropChanged REQUIRED)
    Q_PROPERTY(qreal blur READ blur WRITE setBlur NOTIFY lookChanged)
    Q_PROPERTY(qreal cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY lookChanged)

public:
    explicit BackdropBlur(QQuickItem *parent = nullptr);

    [[nodiscard]] GlowBackdrop *backdrop() const { return m_backdrop; }
    void setBackdrop(GlowBackdrop *backdrop);
    [[nodiscard]] qreal blur() const { return m_blur; }
    void setBlur(qreal blur);
    [[nodiscard]] qreal cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(qreal radius);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void backdropChanged();
    void lookChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void follow();

    QPointer<GlowBackdrop> m_backdrop;
    QPointer<QQuickWindow> m_window;
    qreal m_blur = 12;
    qreal m_cornerRadius = 0;
    QTransform m_toBackdrop;
    quint64 m_drawnVersion = 0;
};

} // namespace kovena
