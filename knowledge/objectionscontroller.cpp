/*
 * Joins the search field, the result model and the clipboard of the objections screen. A query
 * runs through searchObjections into the model, while a copied script sets the copy mark, whose
 * key change returns to the model through the connection made in the constructor.
 */
#include "objectionscontroller.h"

#include "objections.h"
#include "platformservices.h"

namespace kovena {

ObjectionsController::ObjectionsController(QObject *parent)
    : QObject(parent)
    , m_results(objectionTable())
{
    connect(&m_mark, &CopyMark::keyChanged, this, [this] {
        m_results.setMarkedKey(m_mark.key());
        Q_EMIT copiedKeyChanged();
    });
}

void ObjectionsController::setQuery(const QString &query)
{
    if (m_query == query)
        return;
    m_query = query;
    // Another query may list different objections in equal number; the model reports those rows
    // itself, and countChanged stays silent.
    const int before = count();
    m_results.setTableRows(searchObjections(objectionTable(), m_query));
    Q_EMIT queryChanged();
    if (count() != before)
        Q_EMIT countChanged();
}

void ObjectionsController::setPlace(const QVariantMap &place)
{
    if (place == m_place)
        return;
    m_place = place;
    const QVariant row = place.value(QStringLiteral("objection"));
    // A missing objection becomes -1, because toInt() on an invalid variant would give 0 and point
    // at the first row.
    m_results.setPointed(row.isValid() ? row.toInt() : -1, place.value(QStringLiteral("script"), -1).toInt());
    Q_EMIT placeChanged();
}

bool ObjectionsController::copy(int tableRow, int scriptIndex)
{
    const auto &table = objectionTable();
    if (tableRow < 0 || tableRow >= table.size())
        return false;
    const Objection &objection = table.at(tableRow);
    if (scriptIndex < 0 || scriptIndex >= objection.scripts.size())
        return false;
    // The mark follows only a successful write, so a failed copy leaves an earlier mark as it was.
    if (!m_clipboard || !m_clipboard->writeText(objection.scripts.at(scriptIndex)))
        return false;
    m_mark.mark(scriptKey(objection.q, scriptIndex));
    return true;
}

void ObjectionsController::setClipboard(TextClipboard *clipboard)
{
    if (m_clipboard == clipboard)
        return;
    m_clipboard = clipboard;
    Q_EMIT servicesChanged();
}

void ObjectionsController::setTimers(OneShotTimers *timers)
{
    if (m_timers == timers)
        return;
    m_timers = timers;
    m_mark.setTimers(timers);
    Q_EMIT servicesChanged();
}

} // namespace kovena
