#include "guidesearch.h"

#include "guidedocument.h"

#include <QPdfLink>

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
        connect(m_document, &GuideDocument::closing, this, [this] {
            m_model.setDocument(nullptr);
            m_document = nullptr;
        });
    }
    Q_EMIT documentChanged();
    run();
}

void GuideSearch::setText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    Q_EMIT textChanged();
    run();
}

void GuideSearch::run()
{
    m_hits.clear();
    QPdfDocument *pdf
        = m_document && m_document->status() == GuideDocument::Status::Ready ? m_document->pdf() : nullptr;
    m_model.setDocument(pdf);
    m_model.setSearchString(m_text);
    if (pdf && !m_text.isEmpty()) {
        // Asking page by page searches each page on the spot.
        for (int page = 0; page < pdf->pageCount(); ++page) {
            for (const QPdfLink &link : m_model.resultsOnPage(page))
                m_hits.append({page, lineBoxes(link.rectangles())});
        }
    }
    ++m_revision;
    Q_EMIT resultsChanged();
    m_current = m_hits.isEmpty() ? -1 : 0;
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
        return QStringLiteral("Не найдено");
    return QStringLiteral("%1 из %2").arg(m_current + 1).arg(m_hits.size());
}

QVariantList GuideSearch::boxesOnPage(int page) const
{
    QVariantList boxes;
    for (const Hit &hit : m_hits) {
        if (hit.page != page)
            continue;
        for (const QRectF &box : hit.boxes)
            boxes.append(box);
    }
    return boxes;
}

QVariantList GuideSearch::currentBoxesOnPage(int page) const
{
    QVariantList boxes;
    if (m_current >= 0 && m_hits.at(m_current).page == page) {
        for (const QRectF &box : m_hits.at(m_current).boxes)
            boxes.append(box);
    }
    return boxes;
}

void GuideSearch::next()
{
    if (!m_hits.isEmpty())
        setCurrent((m_current + 1) % int(m_hits.size()));
}

void GuideSearch::previous()
{
    if (!m_hits.isEmpty())
        setCurrent((m_current - 1 + int(m_hits.size())) % int(m_hits.size()));
}

void GuideSearch::setCurrent(int index)
{
    if (m_current == index)
        return;
    m_current = index;
    Q_EMIT currentChanged();
}

QList<QRectF> GuideSearch::lineBoxes(const QList<QRectF> &characterBoxes)
{
    QList<QRectF> lines;
    for (const QRectF &box : characterBoxes) {
        // A box whose middle lies within the last line's height continues that line.
        if (!lines.isEmpty()) {
            QRectF &last = lines.last();
            const double middle = box.center().y();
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
