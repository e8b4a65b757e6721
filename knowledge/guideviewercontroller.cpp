/*
 * Ties the document, its search and the zoom together and tracks the current page. opened() runs
 * when a document is set or changes status, and takes over its page count and largest width. The
 * page commands go through goToPage(), which signals pageWanted and then stores the page.
 * GuidePageModel passes on the search's rows of hits and adds a size, a label and a text to each.
 */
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
    // Roles below PageSizeRole are the source model's own and pass through; the added ones are
    // answered here.
    if (role < PageSizeRole)
        return QIdentityProxyModel::data(index, role);
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int page = index.row();
    GuideDocument *document = m_viewer.document();
    switch (role) {
    case PageSizeRole:
        return document ? document->pageSize(page) : QSizeF();
    case LabelRole:
        return m_viewer.labelOf(page);
    case PageTextRole: {
        if (!document)
            return QString();
        auto text = m_texts.find(page);
        if (text == m_texts.end())
            text = m_texts.insert(page, document->pageText(page));
        return *text;
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> GuidePageModel::roleNames() const
{
    QHash<int, QByteArray> names = QIdentityProxyModel::roleNames();
    names.insert({{PageSizeRole, "pageSize"}, {LabelRole, "label"}, {PageTextRole, "pageText"}});
    return names;
}

GuideViewerController::GuideViewerController(QObject *parent)
    : QObject(parent)
    , m_zoom(this)
    , m_search(this)
    , m_pages(*this)
{
    m_pages.setSourceModel(m_search.pages());
}

void GuideViewerController::setDocument(GuideDocument *document)
{
    if (m_document == document)
        return;
    if (m_document)
        disconnect(m_document, nullptr, this, nullptr);
    m_document = document;
    if (m_document) {
        // Connected before the search connects its own slot below. Slots run in order of
        // connection, so on a status change the page count is set before the search rebuilds the
        // rows whose labels use it.
        connect(m_document, &GuideDocument::statusChanged, this, &GuideViewerController::opened);
        connect(m_document, &GuideDocument::closing, this, [this] { m_document = nullptr; });
    }
    m_search.setDocument(document);
    opened();
    Q_EMIT documentChanged();
}

void GuideViewerController::opened()
{
    const bool ready = m_document && m_document->status() == GuideDocument::Status::Ready;
    // Done before the count is compared, since a document with as many pages may have another
    // width.
    m_zoom.setPageWidth(ready ? m_document->largestPage().width() : 0);
    const int pages = ready ? m_document->pageCount() : 0;
    if (pages == m_pageCount)
        return;
    m_pageCount = pages;
    Q_EMIT pageCountChanged();
    Q_EMIT startPageChanged();
    // The labels and the steps count the pages, so they change with the count.
    m_currentPage = std::clamp(m_currentPage, 0, std::max(0, m_pageCount - 1));
    Q_EMIT currentPageChanged();
}

QString GuideViewerController::pageCountText() const
{
    return QString::fromUtf8(knowledgeText::guidePageCount).arg(m_pageCount);
}

void GuideViewerController::setStartPage(int page)
{
    if (page == m_startPage)
        return;
    m_startPage = page;
    Q_EMIT startPageChanged();
}

void GuideViewerController::setCurrentPage(int page)
{
    // Without pages the upper bound would be -1, below the lower one, which std::clamp does not
    // allow; std::max makes it 0. With 12 pages, 20 becomes 11.
    page = std::clamp(page, 0, std::max(0, m_pageCount - 1));
    if (m_currentPage == page)
        return;
    m_currentPage = page;
    Q_EMIT currentPageChanged();
}

QString GuideViewerController::labelOf(int page) const
{
    // Pages count from 0 inside and from 1 in the label: page 0 of 12 gives the numbers 1 and 12.
    return QString::fromUtf8(knowledgeText::guidePageOf).arg(page + 1).arg(m_pageCount);
}

void GuideViewerController::goToPage(int page)
{
    // Ignored rather than clamped, so previousPage() on the first page, nextPage() on the last and
    // lastPage() without pages do nothing.
    if (page < 0 || page >= m_pageCount)
        return;
    Q_EMIT pageWanted(page);
    // After the view's move: the page gone to is the current one, even where the view cannot
    // bring its top up to the top (the last pages of a tall view).
    setCurrentPage(page);
}

void GuideViewerController::goToTypedPage(const QString &typed)
{
    bool ok = false;
    const int number = typed.trimmed().toInt(&ok);
    // A typed 3 goes to index 2, a typed 0 gives -1, which goToPage() ignores, and text that is no
    // whole number is dropped.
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

void GuideViewerController::firstPage()
{
    goToPage(0);
}

void GuideViewerController::lastPage()
{
    goToPage(m_pageCount - 1);
}

} // namespace kovena
