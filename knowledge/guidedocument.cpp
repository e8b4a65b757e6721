/*
 * Loads a PDF from the built-in resource table into a memory buffer and hands it out with its page
 * sizes and texts. open() fetches the bytes, openBytes() loads them, and either way a
 * statusChanged signal follows with the status Ready or Failed. The page getters rely on
 * pageCount(), which is zero unless the status is Ready, so until then they give empty results.
 */
#include "guidedocument.h"

#include "knowledgetexts.h"
#include "resourcetable.h"

#include <QPdfSelection>

namespace kovena {

GuideDocument::GuideDocument(QObject *parent)
    : QObject(parent)
    , m_source(QString::fromLatin1(knowledgeText::guideResource))
{
}

GuideDocument::~GuideDocument()
{
    // Sent while the PDF is still open, so that listeners can let go of it before it closes.
    Q_EMIT closing();
    m_pdf.close();
}

void GuideDocument::componentComplete()
{
    m_complete = true;
    open();
}

void GuideDocument::setSource(const QString &source)
{
    if (m_source == source)
        return;
    m_source = source;
    Q_EMIT sourceChanged();
    // Before completion the path is only stored; componentComplete() opens it.
    if (m_complete)
        open();
}

int GuideDocument::pageCount() const
{
    return m_status == Status::Ready ? m_pdf.pageCount() : 0;
}

QSizeF GuideDocument::largestPage() const
{
    QSizeF largest;
    // Width and height grow separately: pages of 595 x 842 and 842 x 595 give 842 x 842.
    for (int page = 0; page < pageCount(); ++page)
        largest = largest.expandedTo(m_pdf.pagePointSize(page));
    return largest;
}

QString GuideDocument::title()
{
    return QString::fromUtf8(knowledgeText::guideTitle);
}

QString GuideDocument::failureTitle()
{
    return QString::fromUtf8(knowledgeText::guideUnreadableTitle);
}

QSizeF GuideDocument::pageSize(int page) const
{
    return page >= 0 && page < pageCount() ? m_pdf.pagePointSize(page) : QSizeF();
}

QString GuideDocument::pageText(int page)
{
    return page >= 0 && page < pageCount() ? m_pdf.getAllText(page).text() : QString();
}

void GuideDocument::open()
{
    const auto bytes = ResourceTable::builtIn().read(m_source);
    if (!bytes) {
        m_pdf.close();
        fail(knowledgeText::guideMissing);
        return;
    }
    openBytes(*bytes);
}

void GuideDocument::openBytes(const QByteArray &bytes)
{
    // The PDF reads from the buffer, so it closes first; the buffer closes next, as an open
    // QBuffer refuses new data.
    m_pdf.close();
    m_buffer.close();
    m_buffer.setData(bytes);
    m_buffer.open(QIODevice::ReadOnly);
    // A random-access device is read at once: the status is final when load returns.
    m_pdf.load(&m_buffer);
    if (m_pdf.status() != QPdfDocument::Status::Ready || m_pdf.pageCount() < 1) {
        fail(knowledgeText::guideDamaged);
        return;
    }
    m_failure.clear();
    m_status = Status::Ready;
    Q_EMIT statusChanged();
}

void GuideDocument::fail(const char *why)
{
    m_failure = QString::fromUtf8(why);
    m_status = Status::Failed;
    Q_EMIT statusChanged();
}

} // namespace kovena
