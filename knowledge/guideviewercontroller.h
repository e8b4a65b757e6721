#pragma once

#include "guidesearch.h"
#include "guidezoom.h"

#include <QHash>
#include <QIdentityProxyModel>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>

#include <algorithm>

namespace kovena {

class GuideDocument;
class GuideViewerController;

/**
 * The guide's pages as the viewer's list shows them: the search's hits of each page with its size
 * and its names for assistive technology.
 */
class GuidePageModel : public QIdentityProxyModel
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Role {
        /** The page's size in points. */
        PageSizeRole = GuideHitModel::CurrentHitRole + 1,
        /** "Страница 3 из 20". */
        LabelRole,
        /** The page's text, read when first asked for: reading a page's text takes a while. */
        PageTextRole,
    };

    explicit GuidePageModel(GuideViewerController &viewer);

    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

private:
    GuideViewerController &m_viewer;
    mutable QHash<int, QString> m_texts;
};

/**
 * The guide viewer apart from its view: the document with its zoom and search, the page being read
 * with its number and labels, and the pages asked for by number. The view lays the pages out and
 * scrolls; it reports the page being read and shows the page asked for.
 */
class GuideViewerController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(GuideDocument *document READ document WRITE setDocument NOTIFY documentChanged)
    Q_PROPERTY(GuideZoom *zoom READ zoom CONSTANT)
    Q_PROPERTY(GuideSearch *search READ search CONSTANT)
    Q_PROPERTY(GuidePageModel *pages READ pages CONSTANT)
    Q_PROPERTY(int pageCount READ pageCount NOTIFY pageCountChanged)
    /** "из 20". */
    Q_PROPERTY(QString pageCountText READ pageCountText NOTIFY pageCountChanged)
    /** The page being read, from 0: the view reports the one a third down it, or the one gone to. */
    Q_PROPERTY(int currentPage READ currentPage WRITE setCurrentPage NOTIFY currentPageChanged)
    /** The current page from 1, as the page field shows it. */
    Q_PROPERTY(int pageNumber READ pageNumber NOTIFY currentPageChanged)
    /** "Страница 3 из 20". */
    Q_PROPERTY(QString pageLabel READ pageLabel NOTIFY currentPageChanged)
    Q_PROPERTY(bool hasPrevious READ hasPrevious NOTIFY currentPageChanged)
    Q_PROPERTY(bool hasNext READ hasNext NOTIFY currentPageChanged)
    /** The page (from 0) the viewer opens at, kept within the document. */
    Q_PROPERTY(int startPage READ startPage WRITE setStartPage NOTIFY startPageChanged)

public:
    explicit GuideViewerController(QObject *parent = nullptr);

    [[nodiscard]] GuideDocument *document() const { return m_document; }
    void setDocument(GuideDocument *document);
    [[nodiscard]] GuideZoom *zoom() { return &m_zoom; }
    [[nodiscard]] GuideSearch *search() { return &m_search; }
    [[nodiscard]] GuidePageModel *pages() { return &m_pages; }
    [[nodiscard]] int pageCount() const { return m_pageCount; }
    [[nodiscard]] QString pageCountText() const;
    [[nodiscard]] int currentPage() const { return m_currentPage; }
    /** Takes @p page (from 0) as the page being read, kept within the document. */
    void setCurrentPage(int page);
    [[nodiscard]] int pageNumber() const { return m_currentPage + 1; }
    [[nodiscard]] QString pageLabel() const { return labelOf(m_currentPage); }
    [[nodiscard]] bool hasPrevious() const { return m_currentPage > 0; }
    [[nodiscard]] bool hasNext() const { return m_currentPage + 1 < m_pageCount; }
    [[nodiscard]] int startPage() const { return std::clamp(m_startPage, 0, std::max(0, m_pageCount - 1)); }
    void setStartPage(int page);

    /** "Страница N из M" for @p page from 0. */
    [[nodiscard]] QString labelOf(int page) const;

    /** Asks the view to show page @p page (from 0) from its top, and makes it the current page. */
    Q_INVOKABLE void goToPage(int page);
    /** Goes to the page whose number from 1 the user typed; anything else changes nothing. */
    Q_INVOKABLE void goToTypedPage(const QString &typed);
    Q_INVOKABLE void previousPage();
    Q_INVOKABLE void nextPage();
    Q_INVOKABLE void firstPage();
    Q_INVOKABLE void lastPage();

Q_SIGNALS:
    void documentChanged();
    void pageCountChanged();
    void currentPageChanged();
    void startPageChanged();
    /** Page @p page (from 0) was gone to: the view shows it from its top. */
    void pageWanted(int page);

private:
    void opened();

    QPointer<GuideDocument> m_document;
    GuideZoom m_zoom;
    GuideSearch m_search;
    GuidePageModel m_pages;
    int m_pageCount = 0;
    int m_currentPage = 0;
    int m_startPage = 0;
};

} // namespace kovena
