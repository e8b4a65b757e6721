/*
 * Draws one PDF page as an image with translucent hit boxes over it. A change of size, page,
 * document or pixel ratio calls polish(), and updatePolish() then prepares m_image and m_points
 * before it asks for a repaint. A change of hits or colour calls update() alone, because paint()
 * lays the marks over the finished image.
 */
#include "guidepage.h"

#include "guidedocument.h"

#include <QPainter>
#include <QQuickWindow>

#include <cmath>

namespace kovena {

GuidePage::GuidePage(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    // Opaque painting promises that the whole item is filled, which the white fill in paint()
    // does.
    setOpaquePainting(true);
    connect(this, &QQuickItem::widthChanged, this, [this] { polish(); });
    connect(this, &QQuickItem::heightChanged, this, [this] { polish(); });
}

// The page is rendered here, on the interface thread, and paint() only draws the result: paint()
// runs on the render thread, and the PDF library must never be entered from two threads.
void GuidePage::updatePolish()
{
    const QSize pixels = wantedPixels();
    if (pixels.isEmpty() || !m_document || m_document->status() != GuideDocument::Status::Ready) {
        m_image = {};
        m_points = {};
    } else {
        m_points = m_document->pageSize(m_page);
        // Only the size is compared, so whatever changes the page's content must clear m_image
        // first, or the old picture stays.
        if (m_image.size() != pixels)
            m_image = m_document->pdf()->render(m_page, pixels);
    }
    update();
}

void GuidePage::itemChange(ItemChange change, const ItemChangeData &value)
{
    // A new window may have another pixel ratio.
    if (change == ItemSceneChange || change == ItemDevicePixelRatioHasChanged)
        polish();
    QQuickPaintedItem::itemChange(change, value);
}

QSize GuidePage::wantedPixels() const
{
    const double ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    // Rounded up to whole device pixels: a width of 300.5 at a ratio of 1.5 is 450.75, so 451.
    return {int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio))};
}

void GuidePage::setDocument(GuideDocument *document)
{
    if (m_document == document)
        return;
    if (m_document)
        disconnect(m_document, nullptr, this, nullptr);
    m_document = document;
    if (m_document) {
        // A reopened document may need an image of the same size, so the old one is dropped before
        // polishing.
        connect(m_document, &GuideDocument::statusChanged, this, [this] {
            m_image = {};
            polish();
        });
    }
    m_image = {};
    Q_EMIT documentChanged();
    polish();
}

void GuidePage::setPage(int page)
{
    if (m_page == page)
        return;
    m_page = page;
    m_image = {};
    Q_EMIT pageChanged();
    polish();
}

void GuidePage::setHits(const QVariantList &hits)
{
    if (m_hits == hits)
        return;
    m_hits = hits;
    Q_EMIT hitsChanged();
    update();
}

void GuidePage::setCurrentHit(const QVariantList &hit)
{
    if (m_currentHit == hit)
        return;
    m_currentHit = hit;
    Q_EMIT hitsChanged();
    update();
}

void GuidePage::setAccent(const QColor &accent)
{
    if (m_accent == accent)
        return;
    m_accent = accent;
    Q_EMIT accentChanged();
    update();
}

void GuidePage::paint(QPainter *painter)
{
    const QRectF area(0, 0, width(), height());
    painter->fillRect(area, Qt::white);
    const QSizeF points = m_points;
    if (points.isEmpty() || area.isEmpty())
        return;
    if (!m_image.isNull())
        painter->drawImage(area, m_image);

    // From points to item units: a page 600 points wide drawn at 1200 has scale 2, so a box at x
    // 100, 50 wide, lands at 200, 100 wide, and the margin makes that 198 and 104. Heights use the
    // same scale, so the marks fit only while the item keeps the page's proportions.
    const double scale = width() / points.width();
    QColor fill = m_accent;
    fill.setAlphaF(0.28);
    drawBoxes(painter, m_hits, scale, fill, Qt::transparent);
    // A current hit that is also in m_hits is filled twice, about 0.64 opaque in all, and gets an
    // outline.
    fill.setAlphaF(0.5);
    drawBoxes(painter, m_currentHit, scale, fill, m_accent);
}

void GuidePage::drawBoxes(
    QPainter *painter, const QVariantList &boxes, double scale, const QColor &fill, const QColor &outline) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(outline.alpha() ? QPen(outline, 1.5) : Qt::NoPen);
    painter->setBrush(fill);
    for (const QVariant &box : boxes) {
        const QRectF r = box.toRectF();
        painter->drawRoundedRect(
            QRectF(r.x() * scale, r.y() * scale, r.width() * scale, r.height() * scale).adjusted(-2, -2, 2, 2), 3, 3);
    }
    painter->restore();
}

} // namespace kovena
