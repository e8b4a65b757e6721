#include "guideviewercontroller.h"

#include "guidedocument.h"
#include "knowledgetexts.h"

#include <algorithm>

namespace kovena {

GuidePageModel::GuidePageModel(GuideViewerController &viewer)
    : QIdentityProxyModel(&viewer)
    , m_viewer(viewer)
{
    connect(this, &QAbstractItemModel::modelReset, this, [this] { m_texts.clear(); });
}

QVariant GuidePageModel::data(const QModelIndex &index, int role) const
{
    if (role < PageXRole)
        return QIdentityProxyModel::data(index, role);
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int page = index.row();
    const QRectF rect = m_viewer.pageRect(page);
    switch (role) {
    case PageXRole:
        return rect.x();
    case PageYRole:
        return rect.y();
    case PageWidthRole:
        return rect.width();
    case PageHeightRole:
        return rect.height();
    case NearRole:
        return m_viewer.isNear(page);
    case LabelRole:
        return m_viewer.labelOf(page);
    case PageTextRole: {
        if (!m_viewer.isNear(page) || !m_viewer.document())
            return QString();
        auto text = m_texts.find(page);
        if (text == m_texts.end())
            text = m_texts.insert(page, m_viewer.document()->pageText(page));
        return *text;
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> GuidePageModel::roleNames() const
{
    QHash<int, QByteArray> names = QIdentityProxyModel::roleNames();
    names.insert({{PageXRole, "pageX"},
                  {PageYRole, "pageY"},
                  {PageWidthRole, "pageWidth"},
                  {PageHeightRole, "pageHeight"},
                  {NearRole, "near"},
                  {LabelRole, "label"},
                  {PageTextRole, "pageText"}});
    return names;
}

void GuidePageModel::placesChanged()
{
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, 0),
                           {PageXRole, PageYRole, PageWidthRole, PageHeightRole});
}

void GuidePageModel::nearChanged(int row)
{
    Q_EMIT dataChanged(index(row, 0), index(row, 0), {NearRole, PageTextRole});
}

GuideViewerController::GuideViewerController(QObject *parent)
    : QObject(parent)
    , m_zoom(this)
    , m_search(this)
    , m_pages(*this)
{
    m_pages.setSourceModel(m_search.pages());
    connect(&m_zoom, &GuideZoom::changed, this, &GuideViewerController::relayout);
    connect(&m_search, &GuideSearch::currentChanged, this, &GuideViewerController::revealCurrentHit);
    // Rows come and go with the document; their places are the ones laid out for it.
    connect(&m_pages, &QAbstractItemModel::modelReset, this, &GuideViewerController::updateNear);
}

void GuideViewerController::setDocument(GuideDocument *document)
{
    if (m_document == document)
        return;
    if (m_document)
        disconnect(m_document, nullptr, this, nullptr);
    m_document = document;
    const auto opened = [this] {
        m_zoom.setPageWidth(
            m_document && m_document->status() == GuideDocument::Status::Ready ? m_document->largestPage().width() : 0);
        relayout();
    };
    if (m_document) {
        connect(m_document, &GuideDocument::statusChanged, this, opened);
        connect(m_document, &GuideDocument::closing, this, [this] { m_document = nullptr; });
    }
    m_search.setDocument(document);
    opened();
    Q_EMIT documentChanged();
}

void GuideViewerController::setViewportWidth(double width)
{
    if (m_viewportWidth == width)
        return;
    m_viewportWidth = width;
    Q_EMIT viewportChanged();
    // The zoom tells of the change, and the pages are laid out again.
    m_zoom.setViewportWidth(width);
}

void GuideViewerController::setViewportHeight(double height)
{
    if (m_viewportHeight == height)
        return;
    m_viewportHeight = height;
    Q_EMIT viewportChanged();
    moveTo(m_contentX, m_contentY);
    updateNear();
}

void GuideViewerController::setLineStep(double step)
{
    if (m_lineStep == step)
        return;
    m_lineStep = step;
    Q_EMIT lineStepChanged();
}

void GuideViewerController::setContentX(double x)
{
    if (m_contentX != x)
        scrollTo(x, m_contentY);
}

void GuideViewerController::setContentY(double y)
{
    if (m_contentY != y)
        scrollTo(m_contentX, y);
}

QString GuideViewerController::pageCountText() const
{
    return QString::fromUtf8(knowledgeText::guidePageCount).arg(pageCount());
}

QString GuideViewerController::labelOf(int page) const
{
    return QString::fromUtf8(knowledgeText::guidePageOf).arg(page + 1).arg(pageCount());
}

QRectF GuideViewerController::pageRect(int page) const
{
    return page >= 0 && page < m_rects.size() ? m_rects.at(page) : QRectF();
}

void GuideViewerController::goToPage(int page)
{
    if (page < 0 || page >= pageCount())
        return;
    moveTo(m_contentX, m_rects.at(page).top() - GuideZoom::margin());
    // The page's top stays in place at any zoom, even where its margin reaches into the page above.
    m_place = placeAt(m_contentX, m_contentY);
    m_place.page = page;
    m_place.inPage = false;
    m_place.offset = -GuideZoom::margin();
    setCurrentPage(page);
}

void GuideViewerController::goToTypedPage(const QString &typed)
{
    bool ok = false;
    const int number = typed.trimmed().toInt(&ok);
    if (ok)
        goToPage(number - 1);
}

void GuideViewerController::previousPage()
{
    goToPage(m_currentPage - 1);
}

void GuideViewerController::nextPage()
{
    goToPage(m_currentPage + 1);
}

void GuideViewerController::scrollBy(double dx, double dy)
{
    scrollTo(m_contentX + dx, m_contentY + dy);
}

bool GuideViewerController::navigate(int key)
{
    // Most of a view, so the last lines of one step are still seen at the top of the next.
    const double screenful = m_viewportHeight * 0.9;
    switch (key) {
    case Qt::Key_Down:
        scrollBy(0, m_lineStep);
        break;
    case Qt::Key_Up:
        scrollBy(0, -m_lineStep);
        break;
    case Qt::Key_Right:
        scrollBy(m_lineStep, 0);
        break;
    case Qt::Key_Left:
        scrollBy(-m_lineStep, 0);
        break;
    case Qt::Key_PageDown:
    case Qt::Key_Space:
        scrollBy(0, screenful);
        break;
    case Qt::Key_PageUp:
        scrollBy(0, -screenful);
        break;
    case Qt::Key_Home:
        goToPage(0);
        break;
    case Qt::Key_End:
        goToPage(pageCount() - 1);
        break;
    default:
        return false;
    }
    return true;
}

void GuideViewerController::relayout()
{
    const int before = pageCount();
    const int pages = m_document && m_document->status() == GuideDocument::Status::Ready ? m_document->pageCount() : 0;
    const double margin = GuideZoom::margin();
    m_scale = m_zoom.scale();
    m_rects.clear();
    double y = margin;
    double widest = 0;
    for (int page = 0; page < pages; ++page) {
        const QSizeF size = m_document->pageSize(page) * m_scale;
        m_rects.append(QRectF(QPointF(0, y), size));
        y += size.height() + pageGap;
        widest = std::max(widest, size.width());
    }
    m_contentHeight = pages > 0 ? y - pageGap + margin : 0;
    m_contentWidth = std::max(m_viewportWidth, widest + 2 * margin);
    for (QRectF &rect : m_rects)
        rect.moveLeft((m_contentWidth - rect.width()) / 2);

    // The position goes first: a scrolling area told of a smaller content first would pull its
    // old position inside and report that back as a move of the user's.
    const QPointF at = positionOf(m_place);
    moveTo(at.x(), at.y());
    Q_EMIT layoutChanged();
    m_pages.placesChanged();
    updateNear();
    if (pageCount() != before) {
        m_currentPage = std::clamp(m_currentPage, 0, std::max(0, pageCount() - 1));
        Q_EMIT currentPageChanged();
    }
}

void GuideViewerController::updateNear()
{
    const double top = m_contentY - m_viewportHeight;
    const double bottom = m_contentY + 2 * m_viewportHeight;
    m_near.resize(m_rects.size());
    for (int page = 0; page < m_rects.size(); ++page) {
        const QRectF &rect = m_rects.at(page);
        const bool near = m_viewportHeight > 0 && rect.bottom() > top && rect.top() < bottom;
        if (near == m_near.at(page))
            continue;
        m_near[page] = near;
        if (page < m_pages.rowCount())
            m_pages.nearChanged(page);
    }
}

int GuideViewerController::pageAt(double y) const
{
    // A gap between two pages belongs to the page below it.
    const auto below =
        std::partition_point(m_rects.cbegin(), m_rects.cend(), [y](const QRectF &rect) { return rect.bottom() <= y; });
    return below == m_rects.cend() ? int(m_rects.size()) - 1 : int(below - m_rects.cbegin());
}

GuideViewerController::Place GuideViewerController::placeAt(double x, double y) const
{
    Place place;
    place.centre = m_contentWidth > 0 ? (x + m_viewportWidth / 2) / m_contentWidth : 0.5;
    place.page = pageAt(y);
    if (place.page < 0)
        return place;
    const QRectF &rect = m_rects.at(place.page);
    place.inPage = y >= rect.top();
    // Gaps and margins keep their size at every zoom; only the page's own length scales.
    place.offset = place.inPage ? (y - rect.top()) / m_scale : y - rect.top();
    return place;
}

QPointF GuideViewerController::positionOf(const Place &place) const
{
    const double x = place.centre * m_contentWidth - m_viewportWidth / 2;
    if (place.page < 0 || place.page >= m_rects.size())
        return {x, m_contentY};
    const QRectF &rect = m_rects.at(place.page);
    return {x, rect.top() + (place.inPage ? place.offset * m_scale : place.offset)};
}

void GuideViewerController::moveTo(double x, double y)
{
    x = std::clamp(x, 0.0, std::max(0.0, m_contentWidth - m_viewportWidth));
    y = std::clamp(y, 0.0, std::max(0.0, m_contentHeight - m_viewportHeight));
    if (x == m_contentX && y == m_contentY)
        return;
    m_contentX = x;
    m_contentY = y;
    Q_EMIT positionChanged();
    updateNear();
}

void GuideViewerController::scrollTo(double x, double y)
{
    moveTo(x, y);
    m_place = placeAt(m_contentX, m_contentY);
    setCurrentPage(std::max(0, pageAt(m_contentY + m_viewportHeight / 3)));
}

void GuideViewerController::setCurrentPage(int page)
{
    if (m_currentPage == page)
        return;
    m_currentPage = page;
    Q_EMIT currentPageChanged();
}

void GuideViewerController::revealCurrentHit()
{
    const int page = m_search.currentPage();
    if (page < 0 || page >= pageCount())
        return;
    const QRectF rect = m_rects.at(page);
    const QRectF box = m_search.currentBounds();
    const double left = rect.left() + box.left() * m_scale;
    const double right = rect.left() + box.right() * m_scale;
    double x = m_contentX;
    if (left < m_contentX || right > m_contentX + m_viewportWidth)
        x = left - m_viewportWidth / 3;
    // The hit a third down the view, where the eye looks for the current page.
    moveTo(x, rect.top() + box.top() * m_scale - m_viewportHeight / 3);
    m_place = placeAt(m_contentX, m_contentY);
    setCurrentPage(page);
}

} // namespace kovena
