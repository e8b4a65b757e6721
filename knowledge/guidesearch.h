#pragma once

#include <QList>
#include <QObject>
#include <QPdfSearchModel>
#include <QPointer>
#include <QQmlEngine>
#include <QRectF>
#include <QString>
#include <QVariantList>

namespace kovena {

class GuideDocument;

/**
 * Search in the guide: every hit of the text in page order, one of them current. The whole
 * document is searched at once (it is short), so the count is final as soon as the text is set.
 */
class GuideSearch : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(GuideDocument *document READ document WRITE setDocument NOTIFY documentChanged)
    /** What to find; case does not matter. Empty clears the search. */
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(int count READ count NOTIFY resultsChanged)
    /** Index of the current hit, or -1. */
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentChanged)
    /** Page of the current hit, or -1. */
    Q_PROPERTY(int currentPage READ currentPage NOTIFY currentChanged)
    /** Where the current hit lies on its page, in points. */
    Q_PROPERTY(QRectF currentBounds READ currentBounds NOTIFY currentChanged)
    /** "3 из 31", "Не найдено", or empty without a search. */
    Q_PROPERTY(QString summary READ summary NOTIFY currentChanged)
    /** Changes with every new set of hits, for bindings that ask about pages. */
    Q_PROPERTY(int revision READ revision NOTIFY resultsChanged)

public:
    explicit GuideSearch(QObject *parent = nullptr);

    [[nodiscard]] GuideDocument *document() const { return m_document; }
    void setDocument(GuideDocument *document);
    [[nodiscard]] QString text() const { return m_text; }
    void setText(const QString &text);
    [[nodiscard]] int count() const { return int(m_hits.size()); }
    [[nodiscard]] int currentIndex() const { return m_current; }
    [[nodiscard]] int currentPage() const;
    [[nodiscard]] QRectF currentBounds() const;
    [[nodiscard]] QString summary() const;
    [[nodiscard]] int revision() const { return m_revision; }

    /** The boxes of every hit on @p page, in points, one per line of a hit. */
    [[nodiscard]] Q_INVOKABLE QVariantList boxesOnPage(int page) const;
    /** The boxes of the current hit when it is on @p page. */
    [[nodiscard]] Q_INVOKABLE QVariantList currentBoxesOnPage(int page) const;

    /** The next hit, from the last back to the first. */
    Q_INVOKABLE void next();
    /** The previous hit, from the first round to the last. */
    Q_INVOKABLE void previous();

    /** One line box per run of character boxes that share a line. */
    [[nodiscard]] static QList<QRectF> lineBoxes(const QList<QRectF> &characterBoxes);

Q_SIGNALS:
    void documentChanged();
    void textChanged();
    void resultsChanged();
    void currentChanged();

private:
    struct Hit {
        int page;
        QList<QRectF> boxes;
    };

    void run();
    void setCurrent(int index);

    QPointer<GuideDocument> m_document;
    QPdfSearchModel m_model;
    QString m_text;
    QList<Hit> m_hits;
    int m_current = -1;
    int m_revision = 0;
};

} // namespace kovena
