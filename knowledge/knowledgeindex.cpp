/*
 * Turns the knowledge base's texts into a sorted table of distinct words and, for each entry, a
 * list of term numbers with their places in the text, then answers queries from these.
 * buildBuiltIn() reads the guide, entriesOf() flattens the sources into entries, and the
 * constructor indexes them. search() rates the terms once per query word, so scoring an entry
 * takes only lookups by term number. m_entries and m_words run in parallel, and texts and queries
 * must be split and folded by the same functions to meet.
 */
#include "knowledgeindex.h"

#include "knowledgelogging.h"
#include "knowledgetexts.h"
#include "objections.h"
#include "psychotypes.h"
#include "resourcetable.h"

#include <QBuffer>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace kovena {

namespace {

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// How well a word of a text answers a word of the query; 0 for not at all.
enum Match : unsigned char { NoMatch = 0, Begins = 1, SameStem = 2, SameWord = 3 };

} // namespace

// Works in two passes, since a word's term number is its place in the sorted vocabulary and is
// known only after the last entry has been read.
KnowledgeIndex::KnowledgeIndex(QList<KnowledgeEntry> entries)
    : m_entries(std::move(entries))
{
    QHash<QString, int> termOf;
    QList<QList<QPair<QString, TextSpan>>> folded;
    folded.reserve(m_entries.size());
    for (const KnowledgeEntry &entry : std::as_const(m_entries)) {
        QList<QPair<QString, TextSpan>> words;
        for (const TextSpan &span : wordsOf(entry.text)) {
            // The word is folded for comparison, while its span keeps pointing into the unfolded
            // text, which is what a hit shows and marks.
            const QString word = foldForSearch(entry.text.mid(span.start, span.length));
            termOf.insert(word, 0);
            words.append({word, span});
        }
        folded.append(words);
    }
    QStringList vocabulary = termOf.keys();
    // search() finds terms by binary search with the same QString comparison; another order here
    // would make it miss words.
    std::sort(vocabulary.begin(), vocabulary.end());
    m_terms.reserve(vocabulary.size());
    for (const QString &word : std::as_const(vocabulary)) {
        termOf[word] = int(m_terms.size());
        m_terms.append({word, m_stemmer.stem(word)});
    }
    m_words.reserve(folded.size());
    for (const auto &words : std::as_const(folded)) {
        QList<Word> indexed;
        indexed.reserve(words.size());
        for (const auto &[word, span] : words)
            indexed.append({termOf.value(word), span});
        m_words.append(indexed);
    }
}

QList<KnowledgeEntry> KnowledgeIndex::entriesOf(const QList<Psychotype> &psychotypes, const QList<Objection> &objections,
                                                const QStringList &guidePages)
{
    QList<KnowledgeEntry> entries;
    const QString psycho = QStringLiteral("psycho");
    const QString psychoScreen = text(knowledgeText::psychotypesTitle);
    const QString psychoIcon = QStringLiteral("Users");
    for (const Psychotype &type : psychotypes) {
        const QVariantMap place{{QStringLiteral("type"), type.id}};
        const auto add = [&](const char *section, const QString &line) {
            entries.append({psycho, place, psychoScreen, text(knowledgeText::hitInType).arg(type.name, text(section)), line,
                            psychoIcon});
        };
        // The name is a searchable text of its own, with the tagline telling where it stands.
        // Being short, it comes ahead of longer texts with an equal score.
        entries.append({psycho, place, psychoScreen, type.tagline, type.name, psychoIcon});
        for (const QString &line : type.recognize)
            add(knowledgeText::recognizeTitle, line);
        for (const QString &line : type.press)
            add(knowledgeText::pressTitle, line);
        for (const QString &line : type.avoid)
            add(knowledgeText::avoidTitle, line);
        add(knowledgeText::closingTitle, type.close);
    }

    const QString objectionsTab = QStringLiteral("objections");
    const QString objectionsScreen = text(knowledgeText::objectionsTitle);
    const QString objectionsIcon = QStringLiteral("MessageSquareQuote");
    for (int row = 0; row < objections.size(); ++row) {
        const Objection &objection = objections.at(row);
        const auto place = [row](int script) {
            return QVariantMap{{QStringLiteral("objection"), row}, {QStringLiteral("script"), script}};
        };
        entries.append({objectionsTab, place(-1), objectionsScreen, text(knowledgeText::hitObjection), objection.q,
                           objectionsIcon});
        for (int script = 0; script < objection.scripts.size(); ++script)
            entries.append({objectionsTab, place(script), objectionsScreen,
                            text(knowledgeText::hitAnswer).arg(objection.q).arg(script + 1), objection.scripts.at(script),
                            objectionsIcon});
    }

    const QString guideTab = QStringLiteral("guide");
    const QString guideScreen = text(knowledgeText::guideTitle);
    const QString guideIcon = QStringLiteral("BookOpen");
    for (int page = 0; page < guidePages.size(); ++page)
        entries.append({guideTab, {{QStringLiteral("page"), page}}, guideScreen, text(knowledgeText::hitPage).arg(page + 1),
                        guidePages.at(page), guideIcon});
    return entries;
}

QStringList KnowledgeIndex::guidePages(const QByteArray &pdf)
{
    // Declared before the document so that it is destroyed after it: the pages are read from this
    // buffer while the document is open.
    QBuffer buffer;
    buffer.setData(pdf);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    // A random-access device is read at once: the status is final when load returns.
    document.load(&buffer);
    QStringList pages;
    if (document.status() != QPdfDocument::Status::Ready)
        return pages;
    // Shared by all pages and keyed by the run's text, so a repeated heading takes the gaps
    // measured where it was first met.
    QHash<QString, QList<qreal>> gaps;
    for (int page = 0; page < document.pageCount(); ++page)
        pages.append(readablePdfText(document.getAllText(page).text(), [&](const QString &run, qsizetype start) {
            // Asking the document where a letter stands takes milliseconds; a running heading is
            // set the same way on every page, so its gaps are measured once.
            auto known = gaps.constFind(run);
            if (known != gaps.cend())
                return *known;
            QList<qreal> measured;
            QRectF before;
            // Letters and single spaces alternate, so letters stand at every second index. A run
            // of five letters gives four gaps, each from the right edge of one letter to the left
            // edge of the next.
            for (qsizetype at = start; at < start + run.size(); at += 2) {
                const QRectF letter = document.getSelectionAtIndex(page, int(at), 1).boundingRectangle();
                if (at > start)
                    measured.append(letter.left() - before.right());
                before = letter;
            }
            gaps.insert(run, measured);
            return measured;
        }));
    document.close();
    return pages;
}

// Joins the spaced capitals first and drops unreadable characters afterwards. The order matters:
// gapsOf receives positions in the untouched page text, and removing characters earlier would
// shift them.
QString KnowledgeIndex::readablePdfText(const QString &text, const GapsOf &gapsOf)
{
    // Capitals each standing alone, one space apart, are words set letter by letter: joined
    // again, the spaces where the letters stand clearly further apart than the rest kept.
    static const QRegularExpression spaced(QStringLiteral("(?<!\\S)\\p{Lu}(?: \\p{Lu}){2,}(?!\\S)"));
    QString joined;
    qsizetype from = 0;
    for (auto match = spaced.globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        joined.append(QStringView(text).mid(from, found.capturedStart() - from));
        const QList<qreal> gaps = gapsOf ? gapsOf(found.captured(), found.capturedStart()) : QList<qreal>();
        QList<qreal> sorted = gaps;
        std::sort(sorted.begin(), sorted.end());
        // The median gap stands for ordinary letter spacing, so a few wide word gaps do not
        // distort it. For "П О П Р О" with gaps 2, 9, 2, 2 the median is 2 and the limit 3.5; only
        // the 9 exceeds it, giving "ПО ПРО". Without gaps the value is 0 and goes unused.
        const qreal usual = sorted.value(sorted.size() / 2);
        for (qsizetype at = found.capturedStart(), k = 0; at < found.capturedEnd(); at += 2, ++k) {
            joined.append(text.at(at));
            if (k < gaps.size() && gaps.at(k) > usual * 1.5 + 0.5)
                joined.append(QLatin1Char(' '));
        }
        from = found.capturedEnd();
    }
    joined.append(QStringView(text).mid(from));

    QString kept;
    kept.reserve(joined.size());
    for (qsizetype i = 0; i < joined.size(); ++i) {
        const QChar c = joined.at(i);
        // A pair is judged as one character. Taken singly, each half has the surrogate category
        // and would be dropped below, losing valid characters outside the basic plane.
        if (c.isHighSurrogate() && i + 1 < joined.size() && joined.at(i + 1).isLowSurrogate()) {
            const char32_t code = QChar::surrogateToUcs4(c, joined.at(i + 1));
            const auto category = QChar::category(code);
            if (category != QChar::Other_PrivateUse && category != QChar::Other_NotAssigned)
                kept.append(QStringView(joined).mid(i, 2));
            ++i;
            continue;
        }
        // Must come before the category check: tabs and line breaks are control characters too,
        // and dropping them would run neighbouring words together.
        if (c.isSpace()) {
            kept.append(QLatin1Char(' '));
            continue;
        }
        switch (c.category()) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Other_Surrogate:
        case QChar::Other_PrivateUse:
        case QChar::Other_NotAssigned:
            continue;
        default:
            if (c != QChar::ReplacementCharacter)
                kept.append(c);
        }
    }
    return kept.simplified();
}

std::shared_ptr<const KnowledgeIndex> KnowledgeIndex::buildBuiltIn()
{
    QStringList pages;
    if (const auto pdf = ResourceTable::builtIn().read(QString::fromLatin1(knowledgeText::guideResource)))
        pages = guidePages(*pdf);
    // The tables still make a useful search without the guide.
    if (pages.isEmpty())
        qCWarning(lcKnowledge) << "the guide's text could not be read for the search";
    return std::make_shared<const KnowledgeIndex>(entriesOf(psychotypeTable(), objectionTable(), pages));
}

QList<TextSpan> KnowledgeIndex::wordsOf(const QString &text)
{
    QList<TextSpan> words;
    int start = -1;
    // Runs one step past the end, where inWord is false, so a word that ends the text is closed as
    // well. "ab c" gives {0, 2} and {3, 1}.
    for (int i = 0; i <= text.size(); ++i) {
        const bool inWord = i < text.size() && text.at(i).isLetterOrNumber();
        if (inWord && start < 0)
            start = i;
        else if (!inWord && start >= 0) {
            words.append({start, i - start});
            start = -1;
        }
    }
    return words;
}

// First rates every term against each query word, then walks the entries, keeping those in which
// each query word finds some term. The rating tables are indexed by term number, so they must
// follow the order of m_terms.
QList<KnowledgeHit> KnowledgeIndex::search(const QString &query) const
{
    QList<std::vector<unsigned char>> matches; // per query word, how each term answers it
    for (const TextSpan &span : wordsOf(query)) {
        const QString word = foldForSearch(query.mid(span.start, span.length));
        std::vector<unsigned char> match(m_terms.size(), NoMatch);
        auto term = std::lower_bound(m_terms.cbegin(), m_terms.cend(), word,
                                     [](const Term &t, const QString &w) { return t.word < w; });
        // Terms that begin with the word form one unbroken range from the lower bound, so the scan
        // stops at the first that does not. Among them an equal length means the same word.
        for (; term != m_terms.cend() && term->word.startsWith(word); ++term)
            match[term - m_terms.cbegin()] = term->word.size() == word.size() ? SameWord : Begins;
        // Forms of one word: each begins with the other's stem. Equal stems are the common case;
        // the stemmer also cuts some forms shorter than others ("дорого" to "дор", "дорогой" to "дорог").
        const QString stem = m_stemmer.stem(word);
        // Every term begins with an empty string, so an empty stem would make the range below the
        // whole vocabulary.
        if (!stem.isEmpty()) {
            term = std::lower_bound(m_terms.cbegin(), m_terms.cend(), stem,
                                    [](const Term &t, const QString &w) { return t.word < w; });
            // The range ensures that the term begins with the query's stem; the check inside asks
            // the reverse. For the query "дорогой" with stem "дорог", the term "дорого" is in the
            // range, and its stem "дор" begins the query. The maximum keeps an exact match at 3
            // instead of lowering it to 2.
            for (; term != m_terms.cend() && term->word.startsWith(stem); ++term) {
                if (word.startsWith(term->stem))
                    match[term - m_terms.cbegin()] = std::max<unsigned char>(match[term - m_terms.cbegin()], SameStem);
            }
        }
        matches.append(std::move(match));
    }
    QList<KnowledgeHit> hits;
    // Without this a query of spaces or punctuation would match every entry, as no word would be
    // there to fail.
    if (matches.isEmpty())
        return hits;

    for (int entry = 0; entry < m_entries.size(); ++entry) {
        const QList<Word> &words = m_words.at(entry);
        int score = 0;
        bool all = true;
        for (const auto &match : std::as_const(matches)) {
            // Only the closest match counts for each query word, so repeating a word in a long
            // text earns nothing. One exact word and one merely begun score 3 + 1 = 4.
            unsigned char best = NoMatch;
            for (const Word &word : words)
                best = std::max(best, match[word.term]);
            if (best == NoMatch) {
                all = false;
                break;
            }
            score += best;
        }
        if (!all)
            continue;
        QList<TextSpan> marks;
        // Walking the words in text order keeps the marks sorted, and excerpt() relies on that
        // when it takes the first one as the earliest match.
        for (const Word &word : words) {
            if (std::any_of(matches.cbegin(), matches.cend(), [&](const auto &match) { return match[word.term] != NoMatch; }))
                marks.append(word.span);
        }
        // excerpt() leaves the entry number and the score at placeholder values; both are filled
        // in here, and the sort below needs them.
        KnowledgeHit hit = excerpt(m_entries.at(entry).text, marks);
        hit.entry = entry;
        hit.score = score;
        hits.append(hit);
    }
    // Between equal matches the shorter text is the more to the point: a type's name or an
    // objection before a script, a script before a page of the guide.
    std::stable_sort(hits.begin(), hits.end(), [this](const KnowledgeHit &a, const KnowledgeHit &b) {
        if (a.score != b.score)
            return a.score > b.score;
        // Length is counted in words, not characters. Entries still equal keep their order because
        // the sort is stable.
        return m_words.at(a.entry).size() < m_words.at(b.entry).size();
    });
    return hits;
}

// Cuts a window out of a long text and moves the marks to match. With a first match at 500 the
// window starts at 455 or at the beginning of the word there. It may exceed excerptLength, since
// both ends move outwards to whole words.
KnowledgeHit KnowledgeIndex::excerpt(const QString &text, QList<TextSpan> marks)
{
    if (text.size() <= excerptLength || marks.isEmpty())
        return {-1, text, marks, 0};
    // Some words before the first match lead into it; the cut falls between words.
    int start = std::max(0, marks.first().start - excerptLength / 4);
    while (start > 0 && !text.at(start - 1).isSpace())
        --start;
    int end = std::min(int(text.size()), start + excerptLength);
    while (end < text.size() && !text.at(end).isSpace())
        ++end;
    const QString ellipsis = QStringLiteral("…");
    const QString lead = start > 0 ? ellipsis : QString();
    QString shown = lead + text.mid(start, end - start) + (end < text.size() ? ellipsis : QString());
    QList<TextSpan> shifted;
    for (const TextSpan &mark : marks) {
        // Marks not wholly inside the window are dropped. The others move by the cut and by the
        // leading ellipsis: with a start of 455, a mark at 500 lands at 500 - 455 + 1 = 46.
        if (mark.start >= start && mark.start + mark.length <= end)
            shifted.append({mark.start - start + int(lead.size()), mark.length});
    }
    return {-1, shown, shifted, 0};
}

} // namespace kovena
