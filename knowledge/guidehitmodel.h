#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QQmlEngine>
#include <QRectF>
#include <QVariantList>

namespace kovena {

/**
 * The search hits of the guide page by page: one row per page of the document, with the boxes of
 * every hit on it and those of the current hit. A new search changes only the pages it touches.
 */
class GuideHitModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Role {
        /** Boxes of every hit on the page, in points (QRectF), one per line of a hit. */
        HitsRole = Qt::UserRole + 1,
        /** Boxes of the current hit when it is on the page, in points. */
        CurrentHitRole,
    };

    explicit GuideHitModel(QObject *parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    /** One row per page; a new count starts every page without hits. */
    void setPageCount(int pages);
    /** The hit boxes of every page; @p pages has one entry per row. */
    void setHits(const QList<QList<QRectF>> &pages);
    /** The current hit: its page (or -1 for none) and its boxes. */
    void setCurrent(int page, const QList<QRectF> &boxes);

private:
    [[nodiscard]] static QVariantList boxes(const QList<QRectF> &rects);

    QList<QVariantList> m_hits;
    int m_currentPage = -1;
    QVariantList m_current;
};

} // namespace kovena
