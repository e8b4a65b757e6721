#pragma once

#include "russianstemmer.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace kovena {

struct Objection;
struct Psychotype;

/** One searchable text of the knowledge base and where it is shown. */
struct KnowledgeEntry {
    /** The tab of its screen: "psycho", "objections" or "guide". */
    QString tab;
    /** Where the screen opens at: {type: id}, {objection: row, script: index or -1} or {page: from 0}. */
    QVariantMap place;
    /** The title of its screen. */
    QString screen;
    /** Where on that screen: "Властный · Что давить", "«Дорого» · ответ 2", "Страница 5". */
    QString where;
    QString text;
    /** The Lucide icon of its screen, as the navigation column shows it. */
    QString icon;
};

/** A run of a text in UTF-16 units. */
struct TextSpan {
    int start = 0;
    int length = 0;
    friend bool operator==(const TextSpan &, const TextSpan &) = default;
};

/** An entry that matches a query: the text shown (the part of a long text around the match) and its matched words. */
struct KnowledgeHit {
    int entry = -1;
    QString text;
    QList<TextSpan> marks;
    int score = 0;
};

/**
 * The knowledge base's texts as a word index for the search as the user types. Words are compared
 * folded (lower case, ё as е) and by their Snowball stems: two words are forms of one when each
 * begins with the other's stem, so "цену" finds "цена" and "дорого" finds "дорогой". The word
 * being typed also matches the words it begins. Every word of a query
 * must match in a text. Building reads the guide and stems every word: do it off the GUI thread.
 * A built index is searched from one thread at a time.
 */
class KnowledgeIndex
{
public:
    explicit KnowledgeIndex(QList<KnowledgeEntry> entries);
    KnowledgeIndex(const KnowledgeIndex &) = delete;
    KnowledgeIndex &operator=(const KnowledgeIndex &) = delete;

    /** The texts of the psychotypes, of the objections and of the guide's pages, in this order. */
    [[nodiscard]] static QList<KnowledgeEntry> entriesOf(const QList<Psychotype> &psychotypes,
                                                         const QList<Objection> &objections,
                                                         const QStringList &guidePages);
    /** The text of each page of the PDF document @p pdf, made readable; empty when it does not open. */
    [[nodiscard]] static QStringList guidePages(const QByteArray &pdf);
    /**
     * A page's text as a reader would read it: without the control, format, private-use and
     * unassigned characters a PDF's fonts leave in it (each would show as a box), with words set
     * letter by letter in capitals ("Р У К О В О Д С Т В О") joined again, and its white space
     * simplified. @p gapsOf tells how far apart each two letters of such a run ("П О П Р О")
     * stand on the page, given the run and where it starts in @p text: that parts its words.
     * Without it a run stays one word.
     */
    using GapsOf = std::function<QList<qreal>(const QString &run, qsizetype start)>;
    [[nodiscard]] static QString readablePdfText(const QString &text, const GapsOf &gapsOf = {});
    /** Everything the program carries: the fixed tables and the guide from the resource table. */
    [[nodiscard]] static std::shared_ptr<const KnowledgeIndex> buildBuiltIn();

    [[nodiscard]] int size() const { return int(m_entries.size()); }
    [[nodiscard]] const KnowledgeEntry &entry(int index) const { return m_entries.at(index); }
    /** The words of @p text as runs of letters and digits. */
    [[nodiscard]] static QList<TextSpan> wordsOf(const QString &text);

    /**
     * The entries that hold every word of @p query, best first: by how closely their words match,
     * then shorter texts, then in entry order; none for an empty query.
     */
    [[nodiscard]] QList<KnowledgeHit> search(const QString &query) const;

    /** How much of a long text a hit shows, in characters. */
    static constexpr int excerptLength = 180;

private:
    struct Word {
        int term;
        TextSpan span;
    };
    struct Term {
        QString word;
        QString stem;
    };

    [[nodiscard]] static KnowledgeHit excerpt(const QString &text, QList<TextSpan> marks);

    QList<KnowledgeEntry> m_entries;
    QList<QList<Word>> m_words; // per entry, in text order
    QList<Term> m_terms; // sorted by word, so the words a prefix begins stand together
    RussianStemmer m_stemmer; // for the queries
};

} // namespace kovena
