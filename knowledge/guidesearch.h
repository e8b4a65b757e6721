#pragma once

#include "guidehitmodel.h"
#include "platformservices.h"

#include <QList>
#include <QObject>
#include <QPdfSearchModel>
#include <QPointer>
#include <QQmlEngine>
#include <QRectF>
#include <QString>

namespace kovena {

class GuideDocument;

/**
 * Search in the guide: every hit of the text in page order, one of them current. The whole
 * document is searched at once (it is short), so the count is final as soon as the text is set.
 * Typing searches after a short pause; Enter searches at once and then steps through the hits.
 */
class GuideSearch : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The viewer's controller owns its search.")
    Q_PROPERTY(GuideDocument *document READ document WRITE setDocument NOTIFY documentChanged)
    /** What the search field holds. */
    Q_PROPERTY(QString query READ query NOTIFY queryChanged)
    /** What was searched for; case does not matter. Empty means no search. */
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(int count READ count NOTIFY resultsChanged)
    /** Index of the current hit, or -1. */
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentChanged)
    /** Page of the current hit, or -1. */
    Q_PROPERTY(int currentPage READ currentPage NOTIFY currentChanged)
    /** Where the current hit lies on its page, in points. */
    Q_PROPERTY(QRectF currentBounds READ currentBounds NOTIFY currentChanged)
    /** "3 из 31", "Не найдено", or empty without a search. */
    Q_PROPERTY(QString summary READ summary NOTIFY currentChanged)
    /** The hits page by page. */
    Q_PROPERTY(GuideHitModel *pages READ pages CONSTANT)
    /** The timers of the typing pause; Qt's own when none is given. */
    Q_PROPERTY(kovena::OneShotTimers *timers READ timers WRITE setTimers NOTIFY timersChanged)

public:
    explicit GuideSearch(QObject *parent = nullptr);

    [[nodiscard]] OneShotTimers *timers() const { return m_timers; }
    void setTimers(OneShotTimers *timers);

    [[nodiscard]] GuideDocument *document() const { return m_document; }
    void setDocument(GuideDocument *document);
    [[nodiscard]] QString query() const { return m_query; }
    [[nodiscard]] QString text() const { return m_text; }
    /** Searches for @p text now, whatever the field holds. */
    void setText(const QString &text);
    [[nodiscard]] int count() const { return int(m_hits.size()); }
    [[nodiscard]] int currentIndex() const { return m_current; }
    [[nodiscard]] int currentPage() const;
    [[nodiscard]] QRectF currentBounds() const;
    [[nodiscard]] QString summary() const;
    [[nodiscard]] GuideHitModel *pages() { return &m_pages; }

    /** The field now holds @p typed: it is searched for once typing pauses. */
    Q_INVOKABLE void edit(const QString &typed);
    /** Puts @p text in the field and searches for it at once. */
    Q_INVOKABLE void find(const QString &text);
    /**
     * Searches for @p text with its first hit on @p page as the current one, for a page opened
     * from a search elsewhere; tells whether the page holds it. Where it does not, the field
     * stays empty and nothing moves.
     */
    Q_INVOKABLE bool findOn(const QString &text, int page);
    /**
     * A key pressed in the search field: Enter searches for the field at once, or when that is
     * already done steps to the next hit (with Shift, the previous one); Escape empties the field
     * and the search. Returns whether the key was used.
     */
    Q_INVOKABLE bool handleKey(int key, int modifiers);

    /** The next hit, from the last back to the first. */
    Q_INVOKABLE void next();
    /** The previous hit, from the first round to the last. */
    Q_INVOKABLE void previous();

    /** One line box per run of character boxes that share a line. */
    [[nodiscard]] static QList<QRectF> lineBoxes(const QList<QRectF> &characterBoxes);

Q_SIGNALS:
    void timersChanged();
    void documentChanged();
    void queryChanged();
    void textChanged();
    void resultsChanged();
    void currentChanged();

private:
    struct Hit {
        int page;
        QList<QRectF> boxes;
    };

    void setQuery(const QString &query);
    void run();
    void setCurrent(int index);

    QPointer<GuideDocument> m_document;
    QPdfSearchModel m_model;
    GuideHitModel m_pages;
    QPointer<OneShotTimers> m_timers;
    QString m_query;
    QString m_text;
    QList<Hit> m_hits;
    int m_current = -1;
    // The page whose first hit a search makes current; -1 for the first hit of all.
    int m_onPage = -1;
    // Each edit takes a new ticket; a pause that ends finds its ticket outdated by a later edit.
    quint64 m_editTicket = 0;
};

} // namespace kovena
