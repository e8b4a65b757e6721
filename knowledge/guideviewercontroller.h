#pragma once

#include "guidesearch.h"
#include "guidezoom.h"

#include <QHash>
#include <QIdentityProxyModel>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QRectF>
#include <QString>

namespace kovena {

class GuideDocument;
class GuideViewerController;

/**
 * The guide's pages as the viewer lays them out: the search's hits of each page with its place
 * in the scrolled content, whether it is near enough to the view to be drawn, and its names for
 * assistive technology.
 */
class GuidePageModel : public QIdentityProxyModel
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Role {
        /** The page's rectangle in the content, in pixels. */
        PageXRole = GuideHitModel::CurrentHitRole + 1,
        PageYRole,
        PageWidthRole,
        PageHeightRole,
        /** Whether the page lies within a view's height of the view, so it is worth drawing. */
        NearRole,
        /** "Страница 3 из 20". */
        LabelRole,
        /** The page's text while the page is near; reading a page's text takes a while. */
        PageTextRole,
    };

    explicit GuidePageModel(GuideViewerController &viewer);

    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    /** Every page's rectangle changed. */
    void placesChanged();
    /** Whether page @p row is near changed. */
    void nearChanged(int row);

private:
    GuideViewerController &m_viewer;
    mutable QHash<int, QString> m_texts;
};

/**
 * The guide viewer: lays the pages out one under another at the zoom's scale, keeps the scroll
 * position and the current page, and moves the view for page steps, keys, zoom changes and
 * search hits. The view binds its scrolling area to contentX/contentY and reports the user's
 * own scrolling back through them.
 */
class GuideViewerController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(GuideDocument *document READ document WRITE setDocument NOTIFY documentChanged)
    Q_PROPERTY(GuideZoom *zoom READ zoom CONSTANT)
    Q_PROPERTY(GuideSearch *search READ search CONSTANT)
    Q_PROPERTY(GuidePageModel *pages READ pages CONSTANT)
    /** Size of the scrolling area, in pixels. */
    Q_PROPERTY(double viewportWidth READ viewportWidth WRITE setViewportWidth NOTIFY viewportChanged)
    Q_PROPERTY(double viewportHeight READ viewportHeight WRITE setViewportHeight NOTIFY viewportChanged)
    /** How far an arrow key scrolls, in pixels. */
    Q_PROPERTY(double lineStep READ lineStep WRITE setLineStep NOTIFY lineStepChanged)
    Q_PROPERTY(double contentWidth READ contentWidth NOTIFY layoutChanged)
    Q_PROPERTY(double contentHeight READ contentHeight NOTIFY layoutChanged)
    /** The scroll position: the content's point at the view's top left corner. */
    Q_PROPERTY(double contentX READ contentX WRITE setContentX NOTIFY positionChanged)
    Q_PROPERTY(double contentY READ contentY WRITE setContentY NOTIFY positionChanged)
    Q_PROPERTY(int pageCount READ pageCount NOTIFY layoutChanged)
    /** "из 20". */
    Q_PROPERTY(QString pageCountText READ pageCountText NOTIFY layoutChanged)
    /** The page being read, from 0: the one a third down the view, or the one last gone to. */
    Q_PROPERTY(int currentPage READ currentPage NOTIFY currentPageChanged)
    /** The current page from 1, as the page field shows it. */
    Q_PROPERTY(int pageNumber READ pageNumber NOTIFY currentPageChanged)
    /** "Страница 3 из 20". */
    Q_PROPERTY(QString pageLabel READ pageLabel NOTIFY currentPageChanged)
    Q_PROPERTY(bool hasPrevious READ hasPrevious NOTIFY currentPageChanged)
    Q_PROPERTY(bool hasNext READ hasNext NOTIFY currentPageChanged)

public:
    /** Space between two pages, in pixels. */
    static constexpr double pageGap = 12;

    explicit GuideViewerController(QObject *parent = nullptr);

    [[nodiscard]] GuideDocument *document() const { return m_document; }
    void setDocument(GuideDocument *document);
    [[nodiscard]] GuideZoom *zoom() { return &m_zoom; }
    [[nodiscard]] GuideSearch *search() { return &m_search; }
    [[nodiscard]] GuidePageModel *pages() { return &m_pages; }
    [[nodiscard]] double viewportWidth() const { return m_viewportWidth; }
    void setViewportWidth(double width);
    [[nodiscard]] double viewportHeight() const { return m_viewportHeight; }
    void setViewportHeight(double height);
    [[nodiscard]] double lineStep() const { return m_lineStep; }
    void setLineStep(double step);
    [[nodiscard]] double contentWidth() const { return m_contentWidth; }
    [[nodiscard]] double contentHeight() const { return m_contentHeight; }
    [[nodiscard]] double contentX() const { return m_contentX; }
    void setContentX(double x);
    [[nodiscard]] double contentY() const { return m_contentY; }
    void setContentY(double y);
    [[nodiscard]] int pageCount() const { return int(m_rects.size()); }
    [[nodiscard]] QString pageCountText() const;
    [[nodiscard]] int currentPage() const { return m_currentPage; }
    [[nodiscard]] int pageNumber() const { return m_currentPage + 1; }
    [[nodiscard]] QString pageLabel() const { return labelOf(m_currentPage); }
    [[nodiscard]] bool hasPrevious() const { return m_currentPage > 0; }
    [[nodiscard]] bool hasNext() const { return m_currentPage + 1 < pageCount(); }

    /** Where page @p page lies in the content, in pixels; empty for a page that does not exist. */
    [[nodiscard]] QRectF pageRect(int page) const;
    [[nodiscard]] bool isNear(int page) const { return page >= 0 && page < m_near.size() && m_near.at(page); }
    /** "Страница N из M" for @p page from 0. */
    [[nodiscard]] QString labelOf(int page) const;

    /** Shows page @p page (from 0) from its top and makes it the current page. */
    Q_INVOKABLE void goToPage(int page);
    /** Goes to the page whose number from 1 the user typed; anything else changes nothing. */
    Q_INVOKABLE void goToTypedPage(const QString &typed);
    Q_INVOKABLE void previousPage();
    Q_INVOKABLE void nextPage();
    /** Scrolls by @p dx, @p dy pixels, no further than the content's edges. */
    Q_INVOKABLE void scrollBy(double dx, double dy);
    /**
     * A key pressed on the pages: arrows scroll by lineStep, Page Up/Down and Space by most of a
     * view, Home and End go to the first and the last page. Returns whether the key was used.
     */
    Q_INVOKABLE bool navigate(int key);

Q_SIGNALS:
    void documentChanged();
    void viewportChanged();
    void lineStepChanged();
    void layoutChanged();
    void positionChanged();
    void currentPageChanged();

private:
    /** A spot of the document: kept at the view's top when the layout changes. */
    struct Place {
        int page = -1;
        // Points below the page's top, or (above its top, in a gap) unscaled pixels.
        bool inPage = false;
        double offset = 0;
        // The view's middle as a share of the content's width.
        double centre = 0.5;
    };

    void relayout();
    void updateNear();
    [[nodiscard]] int pageAt(double y) const;
    [[nodiscard]] Place placeAt(double x, double y) const;
    [[nodiscard]] QPointF positionOf(const Place &place) const;
    /** Moves to @p x, @p y, kept within the content. */
    void moveTo(double x, double y);
    /** A move of the user's own: the current page follows the view. */
    void scrollTo(double x, double y);
    void setCurrentPage(int page);
    void revealCurrentHit();

    QPointer<GuideDocument> m_document;
    GuideZoom m_zoom;
    GuideSearch m_search;
    GuidePageModel m_pages;
    double m_viewportWidth = 0;
    double m_viewportHeight = 0;
    double m_lineStep = 45;
    double m_scale = 1;
    QList<QRectF> m_rects;
    QList<bool> m_near;
    double m_contentWidth = 0;
    double m_contentHeight = 0;
    double m_contentX = 0;
    double m_contentY = 0;
    Place m_place;
    int m_currentPage = 0;
};

} // namespace kovena
