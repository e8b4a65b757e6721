#include "composedpicture.h"

#include <QQuickWindow>
#include <QSGImageNode>

#include <cmath>

namespace kovena {

ComposedPicture::ComposedPicture(QQuickItem *parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

void ComposedPicture::recompose()
{
    m_stale = true;
    // A polish asks for a frame even when there is nothing to draw: a hidden picture waits
    // until it shows again.
    if (isVisible())
        polish();
}

void ComposedPicture::updatePolish()
{
    // A hidden picture keeps its old one and composes when it shows again.
    if (!m_stale || !isVisible())
        return;
    m_stale = false;
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const QSize pixels(static_cast<int>(std::ceil(width() * ratio)), static_cast<int>(std::ceil(height() * ratio)));
    m_composed = pixels.isEmpty() ? QImage() : composePicture(pixels, ratio);
    m_composedChanged = true;
    update();
}

QSGNode *ComposedPicture::updatePaintNode(QSGNode *node, UpdatePaintNodeData *)
{
    auto *image = static_cast<QSGImageNode *>(node);
    if (m_composedChanged) {
        m_composedChanged = false;
        if (m_composed.isNull()) {
            delete image;
            return nullptr;
        }
        if (!image) {
            image = window()->createImageNode();
            image->setOwnsTexture(true);
            // One texel to a device pixel, unfiltered: the software rasterizer copies such a
            // texture as a plain blit, and an opaque one lets it skip what lies beneath.
            image->setFiltering(QSGTexture::Nearest);
        }
        image->setTexture(window()->createTextureFromImage(m_composed, QQuickWindow::TextureIsOpaque));
        // The texture keeps what it needs until it is uploaded.
        m_composed = QImage();
    }
    if (image) {
        // The picture covers the item rounded up to whole device pixels, so that it maps texel
        // for pixel (a fraction of a pixel more than the item at most).
        const QSize pixels = image->texture()->textureSize();
        const qreal ratio = window()->effectiveDevicePixelRatio();
        image->setRect(QRectF(0, 0, pixels.width() / ratio, pixels.height() / ratio));
    }
    return image;
}

void ComposedPicture::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        recompose();
}

void ComposedPicture::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemDevicePixelRatioHasChanged || change == ItemSceneChange
        || (change == ItemVisibleHasChanged && value.boolValue && m_stale))
        recompose();
}

} // namespace kovena
