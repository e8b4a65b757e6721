/*
 * Holds the listed part of the objection table as table row numbers, so a view row is first turned
 * into a table row and that one leads to the objection. The setters compare old and new state and
 * signal only what differs. Copy mark and pointed place are kept by key and by table row, not by
 * view row, so they survive filtering.
 */
#include "objectionmodel.h"

#include "objections.h"

namespace kovena {

// The table is held by reference and must outlive the model, which starts with every row listed.
ObjectionModel::ObjectionModel(const QList<Objection> &table, QObject *parent)
    : QAbstractListModel(parent)
    , m_table(table)
{
    for (int row = 0; row < m_table.size(); ++row)
        m_rows.append(row);
}

int ObjectionModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant ObjectionModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int tableRow = m_rows.at(index.row());
    const Objection &objection = m_table.at(tableRow);
    switch (role) {
    case QRole:
        return objection.q;
    case ScriptsRole:
        return objection.scripts;
    case MarkedRole:
        return marks(tableRow);
    case TableRowRole:
        return tableRow;
    case PointedRole:
        return tableRow == m_pointedRow;
    case PointedScriptRole:
        return tableRow == m_pointedRow ? m_pointedScript : -1;
    default:
        return {};
    }
}

QHash<int, QByteArray> ObjectionModel::roleNames() const
{
    return {{QRole, "q"}, {ScriptsRole, "scripts"}, {MarkedRole, "marked"}, {TableRowRole, "tableRow"},
            {PointedRole, "pointed"}, {PointedScriptRole, "pointedScript"}};
}

void ObjectionModel::setTableRows(const QList<int> &rows)
{
    // Both lists follow the table order, so one pass of removals and one of insertions suffice.
    for (int i = int(m_rows.size()) - 1; i >= 0; --i) {
        // Going from rows 0, 2, 5 to 0, 3, 5 drops 2 here; walking backwards keeps the positions
        // still to be visited valid.
        if (rows.contains(m_rows.at(i)))
            continue;
        beginRemoveRows({}, i, i);
        m_rows.removeAt(i);
        endRemoveRows();
    }
    for (int i = 0; i < rows.size(); ++i) {
        // In the same example position 1 now holds 5, so 3 is inserted before it.
        if (i < m_rows.size() && m_rows.at(i) == rows.at(i))
            continue;
        beginInsertRows({}, i, i);
        m_rows.insert(i, rows.at(i));
        endInsertRows();
    }
}

void ObjectionModel::setMarkedKey(const QString &key)
{
    if (m_markedKey == key)
        return;
    // Taken before the key changes, because marks() reads m_markedKey and could not give the old
    // state afterwards.
    QList<QVariantList> before;
    for (int row : std::as_const(m_rows))
        before.append(marks(row));
    m_markedKey = key;
    for (int i = 0; i < m_rows.size(); ++i) {
        if (marks(m_rows.at(i)) != before.at(i))
            Q_EMIT dataChanged(index(i), index(i), {MarkedRole});
    }
}

void ObjectionModel::setPointed(int tableRow, int script)
{
    if (tableRow < 0 || tableRow >= m_table.size())
        tableRow = -1;
    // The row is checked first, as it guards the table access; a script without a row means
    // nothing.
    if (tableRow < 0 || script < 0 || script >= m_table.at(tableRow).scripts.size())
        script = -1;
    if (tableRow == m_pointedRow && script == m_pointedScript)
        return;
    // The old row loses its mark and the new one gains it; -1 and rows filtered out are not found
    // in m_rows and are skipped.
    const QList<int> touched{m_pointedRow, tableRow};
    m_pointedRow = tableRow;
    m_pointedScript = script;
    for (int row : touched) {
        const int i = int(m_rows.indexOf(row));
        if (i >= 0)
            Q_EMIT dataChanged(index(i), index(i), {PointedRole, PointedScriptRole});
    }
}

QVariantList ObjectionModel::marks(int tableRow) const
{
    const Objection &objection = m_table.at(tableRow);
    QVariantList marked;
    for (int i = 0; i < objection.scripts.size(); ++i)
        marked.append(!m_markedKey.isEmpty() && scriptKey(objection.q, i) == m_markedKey);
    return marked;
}

} // namespace kovena
