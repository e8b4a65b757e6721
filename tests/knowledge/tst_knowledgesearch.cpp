// The knowledge search: which texts a query finds across the psychotypes, the objections and the
// guide (stems, ё read as е, the word being typed, every word required), the words it marks, the
// excerpt of a long page, and the palette's controller: the index built off the GUI thread on
// first use, the current hit, and a hit opened through the navigator at its place.
#include "knowledgeindex.h"
#include "navigator.h"
#include "objections.h"
#include "palettecontroller.h"
#include "psychotypes.h"

#include <QAbstractItemModelTester>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <memory>

using namespace kovena;
using namespace Qt::StringLiterals;

namespace {

/** How a test names a hit: where it stands on its screen; the objection itself by its quote. */
QString keyOf(const KnowledgeIndex &index, const KnowledgeHit &hit)
{
    // A hit carries only the number of its entry, so a key can be made only with the index that
    // produced the hit.
    const KnowledgeEntry &entry = index.entry(hit.entry);
    // A script number of -1 marks the entry of the objection itself, while its answers count from
    // 0. So «Дорого» is named by its quote, and its first answer by its place, "«Дорого» · ответ
    // 1". A missing number would read as 0 and fall through to the place.
    if (entry.tab == QLatin1String("objections") && entry.place.value(QStringLiteral("script")).toInt() < 0)
        return QStringLiteral("«") + entry.text + QStringLiteral("»");
    return entry.where;
}

// The marks count in the hit's own text, which may be an excerpt, and not in the text of the
// entry. For the text "a<b> & цена" a mark with start 7 and length 4 gives "цена".
QStringList markedWords(const KnowledgeHit &hit)
{
    QStringList words;
    for (const TextSpan &mark : hit.marks)
        words.append(hit.text.mid(mark.start, mark.length));
    return words;
}

} // namespace

// The tests share one index, built once before the first of them and only read afterwards.
// Controllers receive it through useIndex, except in the test that watches a controller build its
// own.
class TestKnowledgeSearch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this slot before all others and skips them if it fails, so the later tests may
    // use m_index without checking it.
    void initTestCase()
    {
        m_index = KnowledgeIndex::buildBuiltIn();
        QVERIFY(m_index);
        // Every text of the two tables, and the guide's pages.
        int guidePages = 0;
        // The comparison gives a bool that is added as 0 or 1, which counts the entries of the
        // guide.
        for (int i = 0; i < m_index->size(); ++i)
            guidePages += m_index->entry(i).tab == QLatin1String("guide");
        QCOMPARE(guidePages, 20);
        // Each of the 5 types has 13 entries: one for the type itself, 4 + 4 + 3 for its lists and
        // one for the closing line. Each of the 8 objections has one for the quote and 3 for its
        // scripts. That makes 65 + 32 = 97 entries besides the 20 pages; tags get none of their
        // own.
        QCOMPARE(m_index->size() - guidePages, 5 * (1 + 4 + 4 + 3 + 1) + 8 * (1 + 3));
    }

    // What a PDF's fonts leave in its text never reaches a hit: no character that would show as
    // a box, no heading set letter by letter.
    void readablePdfText_data()
    {
        QTest::addColumn<QString>("text");
        // How far apart the letters either side of each space stand, in order; none when unknown.
        QTest::addColumn<QList<qreal>>("gaps");
        QTest::addColumn<QString>("readable");
        const QList<qreal> none;
        QTest::newRow("a spaced-out heading") << u"Р У К О В О Д С Т В О  по продажам"_s << none << u"РУКОВОДСТВО по продажам"_s;
        QTest::newRow("two spaced-out words") << u"Р У К О В О Д С Т В О   М Е Н Е Д Ж Е Р А"_s << none << u"РУКОВОДСТВО МЕНЕДЖЕРА"_s;
        // The single spaces say nothing about where a word ends, so the distances must. The 20
        // letters have 19 gaps, and the 7th, 10th and 12th are about four times as wide as the
        // rest, which splits the run into words of 7, 3, 2 and 8 letters.
        QTest::newRow("words parted by their letters' places")
            << u"П О С О Б И Е Д Л Я П О П Р О Д А Ж А М"_s
            << QList<qreal>{1.2, 1.2, 1.1, 1.2, 1.2, 1.2, 4.8, 1.2, 1.2, 4.9, 1.2, 4.8, 1.2, 1.1, 1.2, 1.2, 1.2, 1.2, 1.2}
            << u"ПОСОБИЕ ДЛЯ ПО ПРОДАЖАМ"_s;
        QTest::newRow("an icon font's private character") << u"\uE001 Шаг 1"_s << none << u"Шаг 1"_s;
        // This character takes two UTF-16 units, and both have to go together. The emoji row below
        // is the counterpart: it also lies beyond the basic plane but must be kept, so the plane
        // alone cannot decide.
        QTest::newRow("one beyond the basic plane") << u"Шаг\U000F0001 2"_s << none << u"Шаг 2"_s;
        // These characters vanish without leaving a space, or the word would fall apart. Line
        // breaks and tabs in the next row, though also controls, become a space instead.
        QTest::newRow("controls, a soft hyphen, a replacement") << u"пе\u00ADре\u0002го\uFFFDво\u0007ры"_s << none << u"переговоры"_s;
        QTest::newRow("lines and tabs are spaces") << u"Цена\r\n\tи ценность"_s << none << u"Цена и ценность"_s;
        QTest::newRow("single letters in a sentence stay") << u"В и К о работе"_s << none << u"В и К о работе"_s;
        QTest::newRow("an abbreviation stays") << u"CRM и ООО «Ветер»"_s << none << u"CRM и ООО «Ветер»"_s;
        QTest::newRow("emoji stay") << u"Итог 🎯"_s << none << u"Итог 🎯"_s;
    }

    void readablePdfText()
    {
        QFETCH(QString, text);
        QFETCH(QList<qreal>, gaps);
        QFETCH(QString, readable);
        // Letters and spaces alternate in a spaced-out run, so every second character is a space
        // and halving turns positions into gap numbers. The run of 39 characters from position 0
        // asks for 39 / 2 = 19 gaps starting at gap 0.
        const auto gapsOf = [&](const QString &run, qsizetype start) {
            return gaps.mid(start / 2, run.size() / 2);
        };
        // Rows without distances pass an empty GapsOf, so the words must then be told apart by the
        // text alone, that is by the wider spaces between them.
        QCOMPARE(KnowledgeIndex::readablePdfText(text, gaps.isEmpty() ? KnowledgeIndex::GapsOf() : gapsOf), readable);
    }

    // Checks the real pages for what readablePdfText is meant to remove. The heading at the end is
    // read from entry size() - 20, which relies on the 20 guide pages standing last in the index.
    void guidePagesAreReadable()
    {
        // Matches three or more capitals in a row that stand alone with one space between them. "Р
        // У К" matches; "В и К" does not, because of its small letter, and two lone capitals are
        // too few.
        static const QRegularExpression spaced(u"(?<!\\S)\\p{Lu}(?: \\p{Lu}){2,}(?!\\S)"_s);
        for (int i = 0; i < m_index->size(); ++i) {
            const KnowledgeEntry &entry = m_index->entry(i);
            if (entry.tab != QLatin1String("guide"))
                continue;
            for (const QChar c : entry.text) {
                // Line breaks and tabs count as control characters too, so this also demands that
                // a page's text holds none.
                QVERIFY2(c.category() != QChar::Other_PrivateUse && c.category() != QChar::Other_Control
                             && c != QChar::ReplacementCharacter,
                         qPrintable(entry.where + u": U+"_s + QString::number(c.unicode(), 16)));
            }
            QVERIFY2(!spaced.match(entry.text).hasMatch(), qPrintable(entry.where + u": "_s + spaced.match(entry.text).captured()));
        }
        // The first page's heading, set letter by letter, reads as its words.
        QVERIFY2(m_index->entry(m_index->size() - 20).text.contains(u"ПОСОБИЕ ДЛЯ МЕНЕДЖЕРОВ ПО ПРОДАЖАМ"_s),
                 qPrintable(m_index->entry(m_index->size() - 20).text.left(100)));
    }

    void queries_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("found");
        QTest::addColumn<QStringList>("notFound");
        // Every hit is on this screen; empty for any.
        QTest::addColumn<QString>("onlyScreen");

        // The same five places are expected for "цена", "цену" and "ЦЕНА", so neither the form of
        // the word nor its case may change what is found. The list is a minimum: a query may find
        // more than is named here.
        const QStringList price{"«Дорого» · ответ 1", "«Дорого» · ответ 2", "«У конкурентов дешевле» · ответ 1",
                                "«У конкурентов дешевле» · ответ 3", "Выживающий · Что давить"};
        // The answer that must not appear contains "ценности", which shares its first letters with
        // "цена" but is another word. A stem cut too short would bring it in.
        QTest::newRow("цена finds цену, цене") << "цена" << price << QStringList{"«Сейчас нет бюджета» · ответ 2"} << "";
        QTest::newRow("цену finds цена") << "цену" << price << QStringList{} << "";
        QTest::newRow("capitals") << "ЦЕНА" << price << QStringList{} << "";
        const QStringList dear{"«Дорого»", "«Дорого» · ответ 1", "«Дорого» · ответ 3", "Выживающий · Как распознать",
                               "Выживающий · Чего избегать"};
        QTest::newRow("дорогой finds дорого, дорогими") << "дорогой" << dear << QStringList{"«Я подумаю»"} << "";
        QTest::newRow("дорого finds дорогими") << "дорого" << dear << QStringList{} << "";
        const QStringList warm{"Хранитель · Как распознать", "Хранитель · Что давить"};
        QTest::newRow("ё in the query") << "тёплый" << warm << QStringList{"Властный · Как распознать"} << "";
        QTest::newRow("е for ё of the text") << "теплый" << warm << QStringList{} << "";
        // The cheat sheet's own search keeps the letters apart; this one does not.
        QTest::newRow("дешевое finds дешёвое") << "дешевое" << QStringList{"«У конкурентов дешевле» · ответ 3"}
                                               << QStringList{} << "";
        QTest::newRow("only in the guide") << "сезонность" << QStringList{} << QStringList{} << "Гайд по продажам";
        QTest::newRow("guide, ё of the text") << "тренажер" << QStringList{} << QStringList{} << "Гайд по продажам";
        // The key expected here is the type's tagline, since that is what the entry of a type
        // gives as its place. The query matches its name.
        QTest::newRow("a type by name") << "властн" << QStringList{"Доминирует, решает быстро, ценит контроль и статус."}
                                        << QStringList{} << "";
        QTest::newRow("closing line") << "гарантия" << QStringList{"Выживающий · Как закрывать"} << QStringList{} << "";
        QTest::newRow("the word being typed") << "конкур" << QStringList{"«У конкурентов дешевле»"} << QStringList{} << "";
        // The first answer holds both "цену" and "результат". The two places that must be absent
        // hold only the price, so finding one of the words is not enough.
        QTest::newRow("every word must match") << "цена результат" << QStringList{"«Дорого» · ответ 1"}
                                               << QStringList{"«Дорого» · ответ 2", "Выживающий · Что давить"} << "";
    }

    void queries()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, found);
        QFETCH(QStringList, notFound);
        QFETCH(QString, onlyScreen);
        const QList<KnowledgeHit> hits = m_index->search(query);
        // Rows for the guide name no expected places, so without this check they would pass on an
        // empty result.
        QVERIFY(!hits.isEmpty());
        QStringList keys;
        for (const KnowledgeHit &hit : hits) {
            keys.append(keyOf(*m_index, hit));
            // Every hit shows at least one matched word.
            QVERIFY2(!hit.marks.isEmpty(), qPrintable(keys.last()));
            if (!onlyScreen.isEmpty())
                QCOMPARE(m_index->entry(hit.entry).screen, onlyScreen);
        }
        for (const QString &key : found)
            QVERIFY2(keys.contains(key), qPrintable(key + QStringLiteral(" not in ") + keys.join(QStringLiteral(" | "))));
        for (const QString &key : notFound)
            QVERIFY2(!keys.contains(key), qPrintable(key));
    }

    // A query without a single word finds nothing rather than everything. In the last row "цена"
    // alone would have hits, but the unknown second word rules them all out.
    void nothingFound_data()
    {
        QTest::addColumn<QString>("query");
        QTest::newRow("empty") << "";
        QTest::newRow("spaces") << "   ";
        QTest::newRow("punctuation only") << " — «» ";
        QTest::newRow("no such word") << "ъъъ";
        QTest::newRow("one word missing") << "цена ъъъ";
    }

    void nothingFound()
    {
        QFETCH(QString, query);
        QCOMPARE(m_index->search(query).size(), 0);
    }

    // The marked words are compared as they stand in the text, with their own form and case:
    // "цена" marks "цену", and "дорого" marks "Дорого". A word that is only begun is marked whole,
    // so "топ" marks "топе".
    void marksTheMatchedWords_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("hitKey");
        QTest::addColumn<QStringList>("marked");
        QTest::newRow("a form of the word") << "цена" << "«Дорого» · ответ 1" << QStringList{"цену"};
        QTest::newRow("two words, each place") << "дорого результат" << "«Дорого» · ответ 3"
                                               << QStringList{"Дорого", "результат"};
        QTest::newRow("ё in the text") << "дешевое" << "«У конкурентов дешевле» · ответ 3" << QStringList{"дешёвое"};
        QTest::newRow("the word being typed") << "топ" << "Достигатор · Как распознать" << QStringList{"топе"};
    }

    void marksTheMatchedWords()
    {
        QFETCH(QString, query);
        QFETCH(QString, hitKey);
        QFETCH(QStringList, marked);
        // Looks for the one hit under test and returns once it has been compared. Running out of
        // hits has to fail, or a missing hit would pass without any comparison.
        for (const KnowledgeHit &hit : m_index->search(query)) {
            if (keyOf(*m_index, hit) == hitKey) {
                QCOMPARE(markedWords(hit), marked);
                return;
            }
        }
        QFAIL("the hit is missing");
    }

    void longPageShowsAnExcerptAroundTheMatch()
    {
        const QList<KnowledgeHit> hits = m_index->search(QStringLiteral("сезонность"));
        QVERIFY(!hits.isEmpty());
        const KnowledgeHit &hit = hits.first();
        const QString page = m_index->entry(hit.entry).text;
        // The page must be much longer than an excerpt, otherwise the whole text could be shown
        // and the checks below would prove nothing.
        QVERIFY(page.size() > KnowledgeIndex::excerptLength * 2);
        QVERIFY(hit.text.size() < KnowledgeIndex::excerptLength + 40);
        QVERIFY(hit.text.startsWith(QStringLiteral("…")));
        // The mark must fit the excerpt: a position still counted from the start of the page would
        // cut out other letters. The last check drops the first and the last character of the
        // excerpt and expects the rest to be one unbroken piece of the page.
        QCOMPARE(markedWords(hit), QStringList{QStringLiteral("сезонность")});
        // The excerpt is the page's own text around the word.
        QVERIFY(page.contains(hit.text.mid(1, hit.text.size() - 2)));
    }

    void betterMatchesComeFirst()
    {
        // The whole word ranks above the words it begins.
        const QList<KnowledgeHit> hits = m_index->search(QStringLiteral("дорого"));
        QVERIFY(hits.size() > 2);
        QCOMPARE(keyOf(*m_index, hits.first()), QStringLiteral("«Дорого»"));
        // Scores may be equal but must not rise further down the list. The size check above makes
        // sure there are pairs to compare.
        for (int i = 1; i < hits.size(); ++i)
            QVERIFY(hits.at(i - 1).score >= hits.at(i).score);
    }

    void controllerBuildsTheIndexOffTheGuiThreadOnFirstUse()
    {
        PaletteController palette;
        // Watches the model during the whole test and fails it if rows are inserted, removed or
        // reset against the rules of QAbstractItemModel.
        QAbstractItemModelTester tester(palette.results());
        QSignalSpy states(&palette, &PaletteController::indexStateChanged);
        QCOMPARE(palette.indexState(), PaletteController::IndexState::NotBuilt);
        // A query before the index is there waits for it.
        palette.setQuery(QStringLiteral("цену"));
        QCOMPARE(palette.count(), 0);
        QCOMPARE(palette.statusText(), QString());
        palette.prepare();
        // The state changes within the call to prepare itself. The finished index can arrive only
        // later, while QTRY_COMPARE processes events, so Building is seen here first.
        QCOMPARE(palette.indexState(), PaletteController::IndexState::Building);
        QVERIFY(!palette.statusText().isEmpty());
        palette.prepare(); // once only
        QCOMPARE(states.size(), 1);
        QTRY_COMPARE(palette.indexState(), PaletteController::IndexState::Ready);
        // Two changes in all, from NotBuilt to Building and on to Ready. The repeated call to
        // prepare must not add another.
        QCOMPARE(states.size(), 2);
        // The query set before the build is answered without being set again. At least five hits
        // are due, the five places that queries_data expects for "цену".
        QVERIFY(palette.count() >= 5);
        QCOMPARE(palette.currentIndex(), 0);
        QCOMPARE(palette.statusText(), QString());

        palette.setQuery(QStringLiteral("ъъъ"));
        QCOMPARE(palette.count(), 0);
        QCOMPARE(palette.currentIndex(), -1);
        QCOMPARE(palette.statusText(), QStringLiteral("Ничего не найдено — попробуйте другое слово."));
    }

    void currentHitMovesWithinTheList()
    {
        PaletteController palette;
        palette.useIndex(m_index);
        palette.move(1); // nothing listed: nothing to move
        QCOMPARE(palette.currentIndex(), -1);
        palette.setQuery(QStringLiteral("цена"));
        const int count = palette.count();
        // With more than three hits, index 2 is not yet the last, so the next large step has to
        // move and then stop at the end.
        QVERIFY(count > 3);
        palette.move(-1);
        QCOMPARE(palette.currentIndex(), 0);
        palette.move(2);
        QCOMPARE(palette.currentIndex(), 2);
        palette.move(count + 5);
        QCOMPARE(palette.currentIndex(), count - 1);
        // A new query starts at its best hit.
        palette.setQuery(QStringLiteral("цена р"));
        QCOMPARE(palette.currentIndex(), 0);
    }

    // The place numbers count from 0, so objection 3 is the fourth, and script -1 stands for the
    // objection itself. In the last row the query has a leading space that must be gone from the
    // place handed over.
    void openingAHitAsksTheNavigatorForItsPlace_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QVariantMap>("place");
        QTest::newRow("a script") << "результат получите" << "objections"
                                  << QVariantMap{{"objection", 0}, {"script", 0}};
        QTest::newRow("an objection") << "отправьте почту" << "objections" << QVariantMap{{"objection", 3}, {"script", -1}};
        QTest::newRow("a type") << "хранитель" << "psycho" << QVariantMap{{"type", "hranitel"}};
        // The page, and what to find on it.
        QTest::newRow("a page") << " сезонность" << "guide" << QVariantMap{{"page", 3}, {"query", "сезонность"}};
    }

    void openingAHitAsksTheNavigatorForItsPlace()
    {
        QFETCH(QString, query);
        QFETCH(QString, tab);
        QFETCH(QVariantMap, place);
        // Declared before the palette, so it is destroyed after it and the palette does not
        // outlive the navigator it was given.
        Navigator navigator;
        QSignalSpy asked(&navigator, &Navigator::openRequested);
        PaletteController palette;
        QSignalSpy opened(&palette, &PaletteController::opened);
        palette.useIndex(m_index);
        palette.setQuery(query);
        QVERIFY(!palette.openCurrent()); // no navigator yet
        palette.setNavigator(&navigator);
        QVERIFY(palette.count() > 0);
        // The count is one past the last valid hit. Opening it must return false and ask the
        // navigator for nothing, which the empty spy confirms.
        QVERIFY(!palette.open(palette.count()));
        QCOMPARE(asked.size(), 0);
        QVERIFY(palette.openCurrent());
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().at(0).toString(), tab);
        QCOMPARE(asked.first().at(1).toMap(), place);
        // The two refused attempts above must not count: opened is emitted once, for the hit that
        // was really asked for.
        QCOMPARE(opened.size(), 1);
    }

    void hitModelMarksInTheColourGiven()
    {
        PaletteController palette;
        palette.useIndex(m_index);
        palette.setMarkColor(QColor(QStringLiteral("#ff9040")));
        palette.setQuery(QStringLiteral("подумаю"));
        QVERIFY(palette.count() > 0);
        const QModelIndex first = palette.results()->index(0);
        QCOMPARE(first.data(PaletteHitModel::TextRole).toString(), QStringLiteral("Я подумаю"));
        QCOMPARE(first.data(PaletteHitModel::MarkedRole).toString(),
                 QStringLiteral("Я <b><font color=\"#ff9040\">подумаю</font></b>"));
        QCOMPARE(first.data(PaletteHitModel::SpokenRole).toString(),
                 QStringLiteral("Шпаргалка возражений, Возражение клиента: Я подумаю"));
        QCOMPARE(first.data(PaletteHitModel::IconRole).toString(), QStringLiteral("MessageSquareQuote"));
        // Markup in a text is shown as text.
        KnowledgeHit hit{0, QStringLiteral("a<b> & цена"), {{7, 4}}, 1};
        // The mark counts in the text before escaping. "цена" starts at 7 there but at 17 once
        // "<", ">" and "&" are written out, so the pieces around a mark have to be escaped
        // separately; escaping the whole text first would shift the tags.
        QCOMPARE(PaletteHitModel::markedText(hit, QColor(Qt::red)),
                 QStringLiteral("a&lt;b&gt; &amp; <b><font color=\"#ff0000\">цена</font></b>"));
    }

private:
    // Shared because the controllers hold on to the same index through useIndex, and const so that
    // no test can change what the next one searches.
    std::shared_ptr<const KnowledgeIndex> m_index;
};

// Sets up the application object before the tests run; the controller's build needs its events
// processed before the index counts as Ready.
QTEST_MAIN(TestKnowledgeSearch)

#include "tst_knowledgesearch.moc"
