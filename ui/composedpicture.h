#pragma once

#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>

namespace kovena {

/**
 * An item that shows one opaque picture composed on the processor at the size shown, again only
 * when a subclass says it changed (recompose()) or the size does. It stands for layers that would
 * otherwise be blended anew every frame, which a software rasterizer pays for in full: the picture
 * is copied one texel to a device pixel, unfiltered.
 */
class ComposedPicture : public QQuickItem
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit ComposedPicture(QQuickItem *parent = nullptr);

protected:
    /** The picture at @p pixels device pixels, @p ratio of them to a unit; null for none. */
    [[nodiscard]] virtual QImage composePicture(QSize pixels, qreal ratio) const = 0;
    /** Composes again before the next frame, once however often it is asked. */
    void recompose();

    void updatePolish() override;
    QSGNode *updatePaintNode(QSGNode *node, UpdatePaintNodeData *data) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    bool m_stale = true;
    // Handed from the interface thread to the render thread while it waits in the sync.
    QImage m_composed;
    bool m_composedChanged = false;
};

} // namespace kovena
