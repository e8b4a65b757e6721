#pragma once

#include "copymark.h"
#include "objectionmodel.h"
#include "platformservices.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QVariantMap>

namespace kovena {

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
    /**
     * Where the screen was opened: {objection: table row, script: index or -1}. That objection
     * and script are pointed out in the results; empty points at nothing.
     */
    Q_PROPERTY(QVariantMap place READ place WRITE setPlace NOTIFY placeChanged)
    /** Where scripts are copied to; without one nothing is copied. */
    Q_PROPERTY(kovena::TextClipboard *clipboard READ clipboard WRITE setClipboard NOTIFY servicesChanged)
    /** The timers that clear the check mark; Qt's own when none is given. */
    Q_PROPERTY(kovena::OneShotTimers *timers READ timers WRITE setTimers NOTIFY servicesChanged)

public:
    explicit ObjectionsController(QObject *parent = nullptr);

    [[nodiscard]] TextClipboard *clipboard() const { return m_clipboard; }
    void setClipboard(TextClipboard *clipboard);
    [[nodiscard]] OneShotTimers *timers() const { return m_timers; }
    void setTimers(OneShotTimers *timers);

    [[nodiscard]] QString query() const { return m_query; }
    void setQuery(const QString &query);
    [[nodiscard]] ObjectionModel *results() { return &m_results; }
    [[nodiscard]] int count() const { return int(m_results.tableRows().size()); }
    [[nodiscard]] QString copiedKey() const { return m_mark.key(); }
    [[nodiscard]] QVariantMap place() const { return m_place; }
    void setPlace(const QVariantMap &place);

    /**
     * Writes script @p scriptIndex of table row @p tableRow to the clipboard and marks it.
     * A failed write changes nothing; returns whether the text was copied.
     */
    Q_INVOKABLE bool copy(int tableRow, int scriptIndex);

Q_SIGNALS:
    void queryChanged();
    void countChanged();
    void copiedKeyChanged();
    void placeChanged();
    void servicesChanged();

private:
    QString m_query;
    QVariantMap m_place;
    ObjectionModel m_results;
    CopyMark m_mark;
    QPointer<TextClipboard> m_clipboard;
    QPointer<OneShotTimers> m_timers;
};

} // namespace kovena
