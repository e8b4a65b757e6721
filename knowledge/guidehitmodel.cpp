/*
 * Keeps the hit boxes of each page as one row, and the current hit apart from them as a page
 * number with its boxes. setPageCount() must come first, since setHits() expects exactly one entry
 * per row. setHits() and setCurrent() compare new with old before they signal, so a view need not
 * redraw pages that stay the same.
 */
#include "guidehitmodel.h"

namespace kovena {

GuideHitModel::GuideHitModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

int GuideHitModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_hits.size());
}

QVariant GuideHitModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (role) {
    case HitsRole:
        return m_hits.at(index.row());
    case CurrentHitRole:
        return index.row() == m_currentPage ? m_current : QVariantList();
    default:
        return {};
    }
}

QHash<int, QByteArray> GuideHitModel::roleNames() const
{
    return {{HitsRole, "hits"}, {CurrentHitRole, "currentHit"}};
}

void GuideHitModel::setPageCount(int pages)
{
    pages = qMax(0, pages);
    // The same count keeps the rows and spares the view a reset; setHits() then replaces what
    // differs.
    if (m_hits.size() == pages)
        return;
    beginResetModel();
    m_hits = QList<QVariantList>(pages);
    m_currentPage = -1;
    m_current.clear();
    endResetModel();
}

void GuideHitModel::setHits(const QList<QList<QRectF>> &pages)
{
    Q_ASSERT(pages.size() == m_hits.size());
    for (int page = 0; page < m_hits.size(); ++page) {
        QVariantList hits = boxes(pages.at(page));
        if (hits == m_hits.at(page))
            continue;
        m_hits[page] = std::move(hits);
        Q_EMIT dataChanged(index(page), index(page), {HitsRole});
    }
}

void GuideHitModel::setCurrent(int page, const QList<QRectF> &rects)
{
    QVariantList current = boxes(rects);
    // A page out of range means no current hit, so m_currentPage is either -1 or an existing row.
    if (page < 0 || page >= m_hits.size()) {
        page = -1;
        current.clear();
    }
    if (page == m_currentPage && current == m_current)
        return;
    const int before = m_currentPage;
    m_currentPage = page;
    m_current = std::move(current);
    // Going from page 2 to page 5 signals row 2, which loses its boxes, and then row 5; a move
    // within one page signals that row once.
    if (before >= 0 && before != page)
        Q_EMIT dataChanged(index(before), index(before), {CurrentHitRole});
    if (page >= 0)
        Q_EMIT dataChanged(index(page), index(page), {CurrentHitRole});
}

QVariantList GuideHitModel::boxes(const QList<QRectF> &rects)
{
    QVariantList list;
    list.reserve(rects.size());
    for (const QRectF &rect : rects)
        list.append(rect);
    return list;
}

} // namespace kovena
