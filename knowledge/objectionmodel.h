#pragma once

#include <QAbstractListModel>
#include <QList>

namespace kovena {

struct Objection;

/**
 * The objections that pass the search, in table order. A new result set is applied as removals
 * and insertions, so the cards of objections that stay listed are kept.
 */
class ObjectionModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role {
        QRole = Qt::UserRole + 1,
        ScriptsRole,
        KeysRole,
        TableRowRole,
    };

    explicit ObjectionModel(const QList<Objection> &table, QObject *parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    /** The table rows listed, in order. */
    [[nodiscard]] const QList<int> &tableRows() const { return m_rows; }
    /** Lists @p rows, which must be table rows in increasing order. */
    void setTableRows(const QList<int> &rows);

private:
    const QList<Objection> &m_table;
    QList<int> m_rows;
};

} // namespace kovena
