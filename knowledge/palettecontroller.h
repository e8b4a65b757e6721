#pragma once

#include "knowledgeindex.h"
#include "navigator.h"

#include <QAbstractListModel>
#include <QColor>
#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>

#include <memory>

namespace kovena {

/** The hits of the knowledge search as the palette lists them, best first. */
class PaletteHitModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Role {
        /** The title of the hit's screen. */
        ScreenRole = Qt::UserRole + 1,
        /** Where on the screen: "Властный · Что давить". */
        WhereRole,
        /** The text shown, plain. */
        TextRole,
        /** The text shown as styled text, its matched words in the mark colour. */
        MarkedRole,
        /** Screen, place and text in one line for assistive technology. */
        SpokenRole,
        /** The Lucide icon of the hit's screen. */
        IconRole,
    };

    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    void reset(std::shared_ptr<const KnowledgeIndex> index, QList<KnowledgeHit> hits);
    void setMarkColor(const QColor &color);
    [[nodiscard]] const QList<KnowledgeHit> &hits() const { return m_hits; }
    [[nodiscard]] const KnowledgeEntry &entryAt(int row) const { return m_index->entry(m_hits.at(row).entry); }

    /** @p hit's text as styled text with its marks in @p color. */
    [[nodiscard]] static QString markedText(const KnowledgeHit &hit, const QColor &color);

private:
    std::shared_ptr<const KnowledgeIndex> m_index;
    QList<KnowledgeHit> m_hits;
    QColor m_markColor;
};

/**
 * The palette over the knowledge base (Ctrl+K): searches the psychotypes, the objections and the
 * guide as the query changes and opens the chosen hit in its screen through the navigator. The
 * index is built once, on the thread pool, when prepare() is first called, so nothing of it is
 * paid at start-up.
 */
class PaletteController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(kovena::Navigator *navigator READ navigator WRITE setNavigator NOTIFY servicesChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(PaletteHitModel *results READ results CONSTANT)
    Q_PROPERTY(int count READ count NOTIFY resultsChanged)
    /** The hit Enter opens; -1 when there is none. */
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(IndexState indexState READ indexState NOTIFY indexStateChanged)
    /** Said in place of the list: the index is being built, or nothing matches; empty otherwise. */
    Q_PROPERTY(QString statusText READ statusText NOTIFY statusTextChanged)
    /** The colour of the matched words. */
    Q_PROPERTY(QColor markColor READ markColor WRITE setMarkColor NOTIFY markColorChanged)

public:
    enum class IndexState { NotBuilt, Building, Ready };
    Q_ENUM(IndexState)

    /** At most this many hits are listed. */
    static constexpr int maxHits = 60;

    explicit PaletteController(QObject *parent = nullptr);
    ~PaletteController() override;

    [[nodiscard]] Navigator *navigator() const { return m_navigator; }
    void setNavigator(Navigator *navigator);
    [[nodiscard]] QString query() const { return m_query; }
    void setQuery(const QString &query);
    [[nodiscard]] PaletteHitModel *results() { return &m_results; }
    [[nodiscard]] int count() const { return int(m_results.hits().size()); }
    [[nodiscard]] int currentIndex() const { return m_current; }
    void setCurrentIndex(int index);
    [[nodiscard]] IndexState indexState() const { return m_state; }
    [[nodiscard]] QString statusText() const;
    [[nodiscard]] QColor markColor() const { return m_markColor; }
    void setMarkColor(const QColor &color);

    /** Builds the index unless it is built or being built. */
    Q_INVOKABLE void prepare();
    /** Searches @p index from now on instead of building one. */
    void useIndex(std::shared_ptr<const KnowledgeIndex> index);
    /** Moves the current hit by @p step, stopping at the ends. */
    Q_INVOKABLE void move(int step);
    /** Opens hit @p row in its screen; false when there is no such hit. */
    Q_INVOKABLE bool open(int row);
    Q_INVOKABLE bool openCurrent() { return open(m_current); }

Q_SIGNALS:
    void servicesChanged();
    void queryChanged();
    void resultsChanged();
    void currentIndexChanged();
    void indexStateChanged();
    void statusTextChanged();
    void markColorChanged();
    /** A hit was handed to the navigator. */
    void opened();

private:
    void runSearch();

    QPointer<Navigator> m_navigator;
    QString m_query;
    PaletteHitModel m_results;
    int m_current = -1;
    IndexState m_state = IndexState::NotBuilt;
    QColor m_markColor;
    std::shared_ptr<const KnowledgeIndex> m_index;
    QFutureWatcher<std::shared_ptr<const KnowledgeIndex>> m_build;
};

} // namespace kovena
