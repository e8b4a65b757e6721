#pragma once

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickPaintedItem>
#include <QVariantList>

namespace kovena {

class GuideDocument;

/** One page of the guide drawn at the item's size, with the search hits marked on it. */
class GuidePage : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(GuideDocument *document READ document WRITE setDocument NOTIFY documentChanged)
    Q_PROPERTY(int page READ page WRITE setPage NOTIFY pageChanged)
    /** Boxes of the hits on this page, in points. */
    Q_PROPERTY(QVariantList hits READ hits WRITE setHits NOTIFY hitsChanged)
    /** Boxes of the current hit when it is on this page, in points. */
    Q_PROPERTY(QVariantList currentHit READ currentHit WRITE setCurrentHit NOTIFY hitsChanged)
    /** The colour of the hit marks. */
    Q_PROPERTY(QColor accent READ accent WRITE setAccent NOTIFY accentChanged)

public:
    explicit GuidePage(QQuickItem *parent = nullptr);

    [[nodiscard]] GuideDocument *document() const { return m_document; }
    void setDocument(GuideDocument *document);
    [[nodiscard]] int page() const { return m_page; }
    void setPage(int page);
    [[nodiscard]] QVariantList hits() const { return m_hits; }
    void setHits(const QVariantList &hits);
    [[nodiscard]] QVariantList currentHit() const { return m_currentHit; }
    void setCurrentHit(const QVariantList &hit);
    [[nodiscard]] QColor accent() const { return m_accent; }
    void setAccent(const QColor &accent);

    void paint(QPainter *painter) override;

protected:
    void updatePolish() override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

Q_SIGNALS:
    void documentChanged();
    void pageChanged();
    void hitsChanged();
    void accentChanged();

private:
    [[nodiscard]] QSize wantedPixels() const;
    void drawBoxes(
        QPainter *painter, const QVariantList &boxes, double scale, const QColor &fill, const QColor &outline) const;

    QPointer<GuideDocument> m_document;
    int m_page = -1;
    QVariantList m_hits;
    QVariantList m_currentHit;
    QColor m_accent{Qt::yellow};
    // The last rendering, reused while the page keeps its size.
    QImage m_image;
    QSizeF m_points; // the page's size in points, read with the image
};

} // namespace kovena
