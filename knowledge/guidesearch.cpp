/*
 * Finds a text in the open PDF and keeps its hits in page order, one of them current. Typing goes
 * through edit(), which waits for a pause, while find() and findOn() search at once; each way
 * leads to run(). That method rebuilds the hits, hands them page by page to m_pages and picks the
 * current one, whereas next() and previous() only move the index through setCurrent(). A status
 * change of the document also starts run(), so the hits follow what is open.
 */
#include "guidesearch.h"

#include "guidedocument.h"
#include "knowledgetexts.h"
#include "platformservices.h"

#include <QPdfLink>

#include <algorithm>

namespace kovena {

GuideSearch::GuideSearch(QObject *parent)
    : QObject(parent)
{
}

void GuideSearch::setDocument(GuideDocument *document)
{
    if (m_document == document)
        return;
    if (m_document)
        disconnect(m_document, nullptr, this, nullptr);
    m_document = document;
    if (m_document) {
        connect(m_document, &GuideDocument::statusChanged, this, &GuideSearch::run);
        // The search model is detached while the PDF still exists, and m_document is emptied now
        // rather than when the object is gone.
        connect(m_document, &GuideDocument::closing, this, [this] {
            m_model.setDocument(nullptr);
            m_document = nullptr;
        });
    }
    Q_EMIT documentChanged();
    run();
}

void GuideSearch::setQuery(const QString &query)
{
    if (m_query == query)
        return;
    m_query = query;
    Q_EMIT queryChanged();
}

void GuideSearch::setText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    Q_EMIT textChanged();
    run();
}

void GuideSearch::edit(const QString &typed)
{
    setQuery(typed);
    const quint64 ticket = ++m_editTicket;
    const auto pauseEnded = [this, ticket] {
        if (ticket == m_editTicket)
            setText(m_query);
    };
    const std::chrono::milliseconds pause(knowledgeText::guideSearchPauseMs);
    OneShotTimers::startOn(m_timers, pause, this, pauseEnded);
}

void GuideSearch::find(const QString &text)
{
    // Outdates a pause that is still running, so earlier typing starts no search after this one.
    ++m_editTicket;
    setQuery(text);
    setText(text);
}

bool GuideSearch::findOn(const QString &text, int page)
{
    const QString wanted = text.trimmed();
    // run() reads m_onPage, so it is set before the search and reset afterwards, or later searches
    // would stay tied to this page.
    m_onPage = page;
    if (wanted == m_text) {
        // The same words: searched again all the same, for the hit on this page.
        ++m_editTicket;
        setQuery(wanted);
        run();
    } else {
        find(wanted);
    }
    m_onPage = -1;
    if (m_current >= 0)
        return true;
    find(QString());
    return false;
}

bool GuideSearch::handleKey(int key, int modifiers)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // During the typing pause the field differs from the searched text, so Enter searches;
        // once they match, it steps.
        if (m_text != m_query)
            find(m_query);
        else if (modifiers & Qt::ShiftModifier)
            previous();
        else
            next();
        return true;
    }
    if (key == Qt::Key_Escape) {
        find(QString());
        return true;
    }
    return false;
}

void GuideSearch::run()
{
    m_hits.clear();
    QPdfDocument *pdf
        = m_document && m_document->status() == GuideDocument::Status::Ready ? m_document->pdf() : nullptr;
    const int pageCount = pdf ? pdf->pageCount() : 0;
    m_model.setDocument(pdf);
    m_model.setSearchString(m_text);
    // Without a text or a ready document these lists stay empty, which clears the marks of the
    // last search.
    QList<QList<QRectF>> perPage(pageCount);
    if (pdf && !m_text.isEmpty()) {
        // Asking page by page searches each page on the spot.
        for (int page = 0; page < pageCount; ++page) {
            for (const QPdfLink &link : m_model.resultsOnPage(page)) {
                m_hits.append({page, lineBoxes(link.rectangles())});
                perPage[page].append(m_hits.last().boxes);
            }
        }
    }
    // The rows must match the document before setHits(), which expects one entry per row.
    m_pages.setPageCount(pageCount);
    m_pages.setHits(perPage);
    Q_EMIT resultsChanged();
    // Told even when the first hit is where the last search's was: a new search shows it again.
    m_current = m_hits.isEmpty() ? -1 : 0;
    if (m_onPage >= 0) {
        // Page order makes the first match the first hit on the page: hits on pages 0, 2, 2 and 5
        // with page 2 wanted give index 1.
        const auto onPage = std::find_if(m_hits.cbegin(), m_hits.cend(), [this](const auto &hit) { return hit.page == m_onPage; });
        m_current = onPage == m_hits.cend() ? -1 : int(onPage - m_hits.cbegin());
    }
    m_pages.setCurrent(currentPage(), m_current >= 0 ? m_hits.at(m_current).boxes : QList<QRectF>());
    Q_EMIT currentChanged();
}

int GuideSearch::currentPage() const
{
    return m_current >= 0 ? m_hits.at(m_current).page : -1;
}

QRectF GuideSearch::currentBounds() const
{
    QRectF bounds;
    if (m_current >= 0) {
        for (const QRectF &box : m_hits.at(m_current).boxes)
            bounds = bounds.united(box);
    }
    return bounds;
}

QString GuideSearch::summary() const
{
    if (m_text.isEmpty())
        return {};
    if (m_hits.isEmpty())
        return QString::fromUtf8(knowledgeText::guideNothingFound);
    return QString::fromUtf8(knowledgeText::guideHitOf).arg(m_current + 1).arg(m_hits.size());
}

void GuideSearch::next()
{
    if (!m_hits.isEmpty())
        setCurrent((m_current + 1) % int(m_hits.size()));
}

void GuideSearch::previous()
{
    // Adding the size keeps the remainder from going negative: from index 0 of 5 hits, (0 - 1 + 5)
    // % 5 is 4.
    if (!m_hits.isEmpty())
        setCurrent((m_current - 1 + int(m_hits.size())) % int(m_hits.size()));
}

void GuideSearch::setCurrent(int index)
{
    if (m_current == index)
        return;
    m_current = index;
    m_pages.setCurrent(currentPage(), m_current >= 0 ? m_hits.at(m_current).boxes : QList<QRectF>());
    Q_EMIT currentChanged();
}

void GuideSearch::setTimers(OneShotTimers *timers)
{
    if (m_timers == timers)
        return;
    m_timers = timers;
    Q_EMIT timersChanged();
}

QList<QRectF> GuideSearch::lineBoxes(const QList<QRectF> &characterBoxes)
{
    QList<QRectF> lines;
    for (const QRectF &box : characterBoxes) {
        // A box whose middle lies within the last line's height continues that line.
        if (!lines.isEmpty()) {
            QRectF &last = lines.last();
            const double middle = box.center().y();
            // A line from 100 to 112 takes in a box further right whose middle is at 106, while a
            // middle at 122 starts a new line. So does a box that begins left of the line, even at
            // the same height.
            if (middle >= last.top() && middle <= last.bottom() && box.left() >= last.left()) {
                last = last.united(box);
                continue;
            }
        }
        lines.append(box);
    }
    return lines;
}

} // namespace kovena
