#include "backdropblur.h"

#include "glowbackdrop.h"
#include "motionclock.h"

#include <QImage>
#include <QPainter>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>

namespace kovena {

BackdropBlur::BackdropBlur(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    // The hovering tile moves on the motion ticks: follow right after each, in its frame.
    connect(&MotionTicker::instance(), &MotionTicker::stepped, this, &BackdropBlur::follow);
}

void BackdropBlur::setBackdrop(GlowBackdrop *backdrop)
{
    if (backdrop == m_backdrop)
        return;
    if (m_backdrop)
        disconnect(m_backdrop, nullptr, this, nullptr);
    m_backdrop = backdrop;
    if (m_backdrop)
        connect(m_backdrop, &GlowBackdrop::changed, this, &BackdropBlur::follow);
    Q_EMIT backdropChanged();
    update();
}

void BackdropBlur::setBlur(qreal blur)
{
    if (blur == m_blur)
        return;
    m_blur = blur;
    Q_EMIT lookChanged();
    update();
}

void BackdropBlur::setCornerRadius(qreal radius)
{
    if (radius == m_cornerRadius)
        return;
    m_cornerRadius = radius;
    Q_EMIT lookChanged();
    update();
}

void BackdropBlur::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    follow();
}

void BackdropBlur::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickPaintedItem::itemChange(change, value);
    if (change == ItemVisibleHasChanged)
        follow();
    if (change != ItemSceneChange)
        return;
    if (m_window)
        disconnect(m_window, nullptr, this, nullptr);
    m_window = value.window;
    // Whatever else moves the pane (an entering column, a new layout) has a frame drawn: look
    // again before each one; a change seen there shows one frame later.
    if (m_window)
        connect(m_window, &QQuickWindow::afterAnimating, this, &BackdropBlur::follow);
}

void BackdropBlur::follow()
{
    // A hidden pane is never painted, and asking would only have frames drawn for nothing.
    if (!m_backdrop || !isVisible())
        return;
    const QTransform toBackdrop = itemTransform(m_backdrop, nullptr);
    if (toBackdrop == m_toBackdrop && m_backdrop->version() == m_drawnVersion)
        return;
    m_toBackdrop = toBackdrop;
    m_drawnVersion = m_backdrop->version();
    update();
}

void BackdropBlur::paint(QPainter *painter)
{
    if (!m_backdrop || width() <= 0 || height() <= 0)
        return;
    // The blurred backdrop has no detail finer than its blur: a sample every few px, drawn
    // smoothly scaled, is as good as one per pixel at a fraction of the work.
    const qreal pitch = std::clamp<qreal>(m_blur / 3, 1, 4);
    const int columns = int(std::ceil(width() / pitch)) + 1;
    const int rows = int(std::ceil(height() / pitch)) + 1;
    const QTransform toBackdrop = itemTransform(m_backdrop, nullptr);
    QImage under(columns, rows, QImage::Format_RGB32);
    for (int y = 0; y < rows; ++y) {
        auto *line = reinterpret_cast<QRgb *>(under.scanLine(y));
        for (int x = 0; x < columns; ++x)
            line[x] = m_backdrop->colourAt(toBackdrop.map(QPointF(x * pitch, y * pitch)), m_blur).rgb();
    }
    // Sample centres on the grid points: pixel (x, y) of the image covers [x·pitch ± pitch/2].
    QBrush brush(under);
    brush.setTransform(QTransform::fromTranslate(-pitch / 2, -pitch / 2).scale(pitch, pitch));
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter->setPen(Qt::NoPen);
    painter->setBrush(brush);
    painter->drawRoundedRect(QRectF(0, 0, width(), height()), m_cornerRadius, m_cornerRadius);
}

} // namespace kovena
