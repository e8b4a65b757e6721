#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QVariantList>

namespace kovena {

struct Objection;

/**
 * The objections that pass the search, in table order, with the copy mark of their scripts. A new
 * result set is applied as removals and insertions, so the cards of objections that stay listed
 * are kept.
 */
class ObjectionModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role {
        QRole = Qt::UserRole + 1,
        ScriptsRole,
        /** Per script, whether its copy button shows the check mark. */
        MarkedRole,
        TableRowRole,
        /** Whether the screen was opened at this objection. */
        PointedRole,
        /** The script the screen was opened at, from 0; -1 for none or for the objection as a whole. */
        PointedScriptRole,
    };

    explicit ObjectionModel(const QList<Objection> &table, QObject *parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    /** The table rows listed, in order. */
    [[nodiscard]] const QList<int> &tableRows() const { return m_rows; }
    /** Lists @p rows, which must be table rows in increasing order. */
    void setTableRows(const QList<int> &rows);
    /** Marks the script named @p key (see scriptKey); empty marks none. */
    void setMarkedKey(const QString &key);
    /** Points at script @p script (-1: the whole objection) of table row @p tableRow; -1 points at none. */
    void setPointed(int tableRow, int script);

private:
    [[nodiscard]] QVariantList marks(int tableRow) const;

    const QList<Objection> &m_table;
    QList<int> m_rows;
    QString m_markedKey;
    int m_pointedRow = -1;
    int m_pointedScript = -1;
};

} // namespace kovena
