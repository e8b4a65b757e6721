/*
 * Runs the knowledge palette: builds the index in the background, searches it as the query changes
 * and hands the chosen hit to the navigator. prepare() starts the build, and its end arrives
 * through the future watcher in useIndex(), which repeats the search for whatever was typed
 * meanwhile. runSearch() is where the hits, the current position and the status line are brought
 * up to date together. The index is shared by pointer between controller and hit model.
 */
#include "palettecontroller.h"

#include "knowledgetexts.h"

#include <QtConcurrentRun>

namespace kovena {

int PaletteHitModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_hits.size());
}

QVariant PaletteHitModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const KnowledgeHit &hit = m_hits.at(index.row());
    const KnowledgeEntry &entry = m_index->entry(hit.entry);
    switch (role) {
    case ScreenRole:
        return entry.screen;
    case WhereRole:
        return entry.where;
    case TextRole:
        return hit.text;
    case MarkedRole:
        return markedText(hit, m_markColor);
    case SpokenRole:
        return entry.screen + QStringLiteral(", ") + entry.where + QStringLiteral(": ") + hit.text;
    case IconRole:
        return entry.icon;
    default:
        return {};
    }
}

QHash<int, QByteArray> PaletteHitModel::roleNames() const
{
    return {{ScreenRole, "screen"}, {WhereRole, "where"}, {TextRole, "text"}, {MarkedRole, "marked"}, {SpokenRole, "spoken"},
            {IconRole, "icon"}};
}

void PaletteHitModel::reset(std::shared_ptr<const KnowledgeIndex> index, QList<KnowledgeHit> hits)
{
    // Index and hits are replaced together, because a hit names its entry by a number that has
    // meaning only in the index it came from.
    beginResetModel();
    m_index = std::move(index);
    m_hits = std::move(hits);
    endResetModel();
}

void PaletteHitModel::setMarkColor(const QColor &color)
{
    if (color == m_markColor)
        return;
    m_markColor = color;
    if (!m_hits.isEmpty())
        Q_EMIT dataChanged(this->index(0), this->index(int(m_hits.size()) - 1), {MarkedRole});
}

// Marks must be in increasing order and must not overlap, since the text is copied piece by piece
// between them. With "a<b c" and a mark at 2 of length 1, "a&lt;" is followed by the coloured "b"
// and then " c". Each piece is escaped after cutting, as escaping first would shift the mark
// positions.
QString PaletteHitModel::markedText(const KnowledgeHit &hit, const QColor &color)
{
    const QString open = QStringLiteral("<b><font color=\"%1\">").arg(color.name());
    const QString close = QStringLiteral("</font></b>");
    QString styled;
    int at = 0;
    for (const TextSpan &mark : hit.marks) {
        styled += hit.text.mid(at, mark.start - at).toHtmlEscaped();
        styled += open + hit.text.mid(mark.start, mark.length).toHtmlEscaped() + close;
        at = mark.start + mark.length;
    }
    return styled + hit.text.mid(at).toHtmlEscaped();
}

PaletteController::PaletteController(QObject *parent)
    : QObject(parent)
{
    // Connected before any future is set, so the end of a quick build cannot be missed.
    connect(&m_build, &QFutureWatcherBase::finished, this, [this] { useIndex(m_build.result()); });
}

// The build cannot be stopped midway; a palette gone before it ends lets the pool finish it alone.
PaletteController::~PaletteController() = default;

void PaletteController::setNavigator(Navigator *navigator)
{
    if (m_navigator == navigator)
        return;
    m_navigator = navigator;
    Q_EMIT servicesChanged();
}

void PaletteController::setQuery(const QString &query)
{
    if (query == m_query)
        return;
    m_query = query;
    Q_EMIT queryChanged();
    runSearch();
}

void PaletteController::setCurrentIndex(int index)
{
    // std::clamp needs a lower bound no greater than the upper one, so an empty list is handled
    // apart.
    index = count() == 0 ? -1 : std::clamp(index, 0, count() - 1);
    if (index == m_current)
        return;
    m_current = index;
    Q_EMIT currentIndexChanged();
}

QString PaletteController::statusText() const
{
    if (m_state == IndexState::Building)
        return QString::fromUtf8(knowledgeText::paletteBuilding);
    // A query without words gets no message, as nothing was searched for. An index without entries
    // is reported as unavailable search rather than as a failed match.
    if (m_state == IndexState::Ready && count() == 0 && !KnowledgeIndex::wordsOf(m_query).isEmpty())
        return QString::fromUtf8(m_index->size() > 0 ? knowledgeText::paletteNothingFound : knowledgeText::paletteNoIndex);
    return {};
}

void PaletteController::setMarkColor(const QColor &color)
{
    if (color == m_markColor)
        return;
    m_markColor = color;
    m_results.setMarkColor(color);
    Q_EMIT markColorChanged();
}

void PaletteController::prepare()
{
    if (m_state != IndexState::NotBuilt)
        return;
    // Set before the build starts, so that a further call returns at the check above instead of
    // starting a second one.
    m_state = IndexState::Building;
    Q_EMIT indexStateChanged();
    Q_EMIT statusTextChanged();
    m_build.setFuture(QtConcurrent::run(&KnowledgeIndex::buildBuiltIn));
}

void PaletteController::useIndex(std::shared_ptr<const KnowledgeIndex> index)
{
    m_index = std::move(index);
    m_state = IndexState::Ready;
    Q_EMIT indexStateChanged();
    runSearch();
}

void PaletteController::move(int step)
{
    // With five hits and the current one at 4, a step of 1 asks for 5, is clamped back to 4 and
    // signals nothing.
    if (count() > 0)
        setCurrentIndex((m_current < 0 ? 0 : m_current) + step);
}

bool PaletteController::open(int row)
{
    if (row < 0 || row >= count() || !m_navigator)
        return false;
    const KnowledgeEntry &entry = m_results.entryAt(row);
    // A copy, because the query is added for this opening only and the entry belongs to the shared
    // constant index.
    QVariantMap place = entry.place;
    // A page of the guide shows what was searched for, as the guide's own search does.
    if (entry.tab == QLatin1String("guide"))
        place.insert(QStringLiteral("query"), m_query.trimmed());
    m_navigator->openAt(entry.tab, place);
    Q_EMIT opened();
    return true;
}

void PaletteController::runSearch()
{
    QList<KnowledgeHit> hits;
    // Until an index is there the list stays empty and the query is merely remembered.
    if (m_index) {
        hits = m_index->search(m_query);
        if (hits.size() > maxHits)
            hits.resize(maxHits);
    }
    m_results.reset(m_index, std::move(hits));
    Q_EMIT resultsChanged();
    // A new query starts again at its best hit.
    const int current = count() > 0 ? 0 : -1;
    // When the position was 0 already, only resultsChanged tells that another hit now stands
    // there.
    if (current != m_current) {
        m_current = current;
        Q_EMIT currentIndexChanged();
    }
    Q_EMIT statusTextChanged();
}

} // namespace kovena
