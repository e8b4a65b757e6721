#include "objectionmodel.h"

#include "objections.h"

namespace kovena {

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
    case KeysRole: {
        QStringList keys;
        for (int i = 0; i < objection.scripts.size(); ++i)
            keys.append(scriptKey(objection.q, i));
        return keys;
    }
    case TableRowRole:
        return tableRow;
    default:
        return {};
    }
}

QHash<int, QByteArray> ObjectionModel::roleNames() const
{
    return {{QRole, "q"}, {ScriptsRole, "scripts"}, {KeysRole, "keys"}, {TableRowRole, "tableRow"}};
}

void ObjectionModel::setTableRows(const QList<int> &rows)
{
    // Both lists follow the table order, so one pass of removals and one of insertions suffice.
    for (int i = int(m_rows.size()) - 1; i >= 0; --i) {
        if (rows.contains(m_rows.at(i)))
            continue;
        beginRemoveRows({}, i, i);
        m_rows.removeAt(i);
        endRemoveRows();
    }
    for (int i = 0; i < rows.size(); ++i) {
        if (i < m_rows.size() && m_rows.at(i) == rows.at(i))
            continue;
        beginInsertRows({}, i, i);
        m_rows.insert(i, rows.at(i));
        endInsertRows();
    }
}

} // namespace kovena
