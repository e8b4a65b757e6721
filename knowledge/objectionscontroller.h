#pragma once

#include "copymark.h"
#include "objectionmodel.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace kovena {

class OneShotTimers;
class TextClipboard;

/**
 * The objection cheat sheet: the search over the fixed table, live on every change of the query,
 * and the copy of a script to the clipboard with its passing check mark.
 */
class ObjectionsController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(ObjectionModel *results READ results CONSTANT)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    /** The script whose copy button shows the check mark (see scriptKey), or empty. */
    Q_PROPERTY(QString copiedKey READ copiedKey NOTIFY copiedKeyChanged)

public:
    explicit ObjectionsController(QObject *parent = nullptr);

    /** Services to use instead of those of the QML engine; not owned. */
    void setClipboard(TextClipboard *clipboard) { m_clipboard = clipboard; }
    void setTimers(OneShotTimers *timers) { m_timers = timers; }

    [[nodiscard]] QString query() const { return m_query; }
    void setQuery(const QString &query);
    [[nodiscard]] ObjectionModel *results() { return &m_results; }
    [[nodiscard]] int count() const { return int(m_results.tableRows().size()); }
    [[nodiscard]] QString copiedKey() const { return m_mark.key(); }

    /**
     * Writes script @p scriptIndex of table row @p tableRow to the clipboard and marks it.
     * A failed write changes nothing; returns whether the text was copied.
     */
    Q_INVOKABLE bool copy(int tableRow, int scriptIndex);

Q_SIGNALS:
    void queryChanged();
    void countChanged();
    void copiedKeyChanged();

private:
    [[nodiscard]] TextClipboard &clipboard() const;
    [[nodiscard]] OneShotTimers &timers() const;

    QString m_query;
    ObjectionModel m_results;
    CopyMark m_mark;
    TextClipboard *m_clipboard = nullptr;
    OneShotTimers *m_timers = nullptr;
};

} // namespace kovena
