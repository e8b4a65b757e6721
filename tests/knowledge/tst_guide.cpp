// The sales guide opened in memory from the resource table, its failures, the zoom steps and how a
// zoom keeps the place, the search in the document with its typing pause, the viewer's page steps,
// current page and page model, and the placement of the psychotype pictures. How the pages are laid
// out and scrolled is the list view's, tested with the view.
#include "guidedocument.h"
#include "guidesearch.h"
#include "guideviewercontroller.h"
#include "guidezoom.h"
#include "knowledgetexts.h"
#include "manualtimers.h"
#include "resourcetable.h"
#include "typepicture.h"

#include <QAbstractItemModelTester>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace kovena;

namespace {

// Opens the document's default source and does not check the outcome, so a failed open shows up in
// the caller's own comparisons. The caller owns the document and must keep it alive as long as it
// wants search results from it.
std::unique_ptr<GuideDocument> openedGuide()
{
    auto document = std::make_unique<GuideDocument>();
    document->open();
    return document;
}

// The raw file for tests that open or cut it themselves. A missing resource gives an empty array,
// which unreadableGuides would notice when it reopens the full guide and expects Ready.
QByteArray guideBytes()
{
    return ResourceTable::builtIn().read(QString::fromLatin1(knowledgeText::guideResource)).value_or(QByteArray());
}

/** A viewer controller over the real guide. */
struct Viewer {
    // Runs after both members are built, so the document is already open when the controller gets
    // it.
    Viewer() { controller.setDocument(document.get()); }

    // Declared before the controller, so it is created first and destroyed last.
    // theViewerLetsGoOfItsDocument resets it early on purpose.
    std::unique_ptr<GuideDocument> document = openedGuide();
    GuideViewerController controller;
};

} // namespace

// Slots ending in _data fill a table, and Qt Test runs the slot of the same name once per row.
// Many expectations rest on the built-in guide itself, such as its 20 pages of 612 by 792 points
// and the words found on them, so replacing that document means going through these numbers again.
class GuideTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensTheBuiltInGuide()
    {
        const auto document = openedGuide();
        // No source was set, so this is the default one.
        QCOMPARE(document->source(), QStringLiteral("/media/sales-guide.pdf"));
        QCOMPARE(document->status(), GuideDocument::Status::Ready);
        QCOMPARE(document->pageCount(), 20);
        QCOMPARE(document->pageSize(0), QSizeF(612, 792));
        QCOMPARE(document->largestPage(), QSizeF(612, 792));
        // Page indexes start at 0, so 20 is the first one past the end; it must give an empty
        // size.
        QCOMPARE(document->pageSize(20), QSizeF());
        QCOMPARE(document->title(), QStringLiteral("Гайд по продажам"));
        QVERIFY(document->failureText().isEmpty());
        QVERIFY(document->pageText(1).contains(QStringLiteral("Как работать с руководством")));
    }

    void everyPageRendersFromMemory()
    {
        // The document reads its pages from the buffer on demand, long after opening.
        const auto document = openedGuide();
        // The last page at half its size in points, which keeps its proportions: 612 / 2 = 306 and
        // 792 / 2 = 396.
        const QImage last = document->pdf()->render(19, QSize(306, 396));
        QCOMPARE(last.size(), QSize(306, 396));
        // Looks at every fourth pixel in both directions and stops at the first that is not fully
        // transparent. One such pixel is enough to show that the page was drawn.
        bool drawn = false;
        for (int y = 0; y < last.height() && !drawn; y += 4)
            for (int x = 0; x < last.width() && !drawn; x += 4)
                drawn = last.pixelColor(x, y).alpha() > 0;
        QVERIFY(drawn);
    }

    // An empty source tells the test to pass the bytes to openBytes(); a filled one makes it open
    // from the resource table. A missing resource and unreadable content must give different
    // messages.
    void unreadableGuides_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("failure");
        const QString damaged = QString::fromUtf8(knowledgeText::guideDamaged);
        QTest::newRow("missing from the table")
            << QStringLiteral("/media/absent.pdf") << QByteArray() << QString::fromUtf8(knowledgeText::guideMissing);
        QTest::newRow("not a document") << QString() << QByteArray("just some text, not a document") << damaged;
        QTest::newRow("empty") << QString() << QByteArray("") << damaged;
        // The first 4096 bytes of the real guide, so a genuine beginning alone must not be
        // accepted as a document.
        QTest::newRow("cut short") << QString() << guideBytes().left(4096) << damaged;
    }

    void unreadableGuides()
    {
        QFETCH(QString, source);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, failure);
        GuideDocument document;
        QSignalSpy changes(&document, &GuideDocument::statusChanged);
        if (!source.isEmpty()) {
            document.setSource(source);
            document.open();
        } else {
            document.openBytes(bytes);
        }
        QCOMPARE(document.status(), GuideDocument::Status::Failed);
        QCOMPARE(document.failureText(), failure);
        QCOMPARE(document.pageCount(), 0);
        QCOMPARE(document.pageSize(0), QSizeF());
        // Setting the source and opening it, or opening the bytes, must tell of the status once in
        // total, when the failure is known.
        QCOMPARE(changes.count(), 1);

        // A failure is not final: the same object must open a good document afterwards and drop
        // the old message.
        document.openBytes(guideBytes());
        QCOMPARE(document.status(), GuideDocument::Status::Ready);
        QVERIFY(document.failureText().isEmpty());
        QCOMPARE(document.pageCount(), 20);
    }

    void zoom_data()
    {
        QTest::addColumn<double>("viewport");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<bool>("fitted");
        QTest::addColumn<int>("percent");
        // 644 px leaves 612 px for a 612 pt page: one pixel a point, 75 %.
        QTest::newRow("fitted") << 644.0 << "" << true << 75;
        // A step goes to the nearest one beyond the current zoom. The fitted 75 % lies between the
        // steps 67 and 90, so "+" gives 90 and "-" in the next row gives 67.
        QTest::newRow("in from fitted") << 644.0 << "+" << false << 90;
        QTest::newRow("out from fitted") << 644.0 << "-" << false << 67;
        // 848 less the two 16 px margins is 816, and 816 / 612 is 1.3333 pixels a point, which is
        // exactly 100 %. The next step up is therefore 110, not 100 again.
        QTest::newRow("a fitted zoom on a step counts as that step") << 848.0 << "+" << false << 110;
        QTest::newRow("in and back out") << 644.0 << "++-" << false << 90;
        // More steps than there are up to the limit; the extra ones must leave the zoom at 400.
        // The next row does the same downwards to 25.
        QTest::newRow("no further than the largest") << 644.0 << "++++++++++++" << false << 400;
        QTest::newRow("no further than the smallest") << 644.0 << "--------" << false << 25;
        QTest::newRow("back to the width") << 644.0 << "++f" << true << 75;
        // (1028 - 32) / 612 is 1.627 pixels a point, and times 72 / 96 that is 122.06 %, shown as
        // 122.
        QTest::newRow("fitted follows a wider view") << 1028.0 << "" << true << 122;
    }

    void zoom()
    {
        QFETCH(double, viewport);
        QFETCH(QString, steps);
        QFETCH(bool, fitted);
        QFETCH(int, percent);
        GuideZoom zoom;
        zoom.setPageWidth(612);
        zoom.setViewportWidth(viewport);
        // "+" zooms in, "-" zooms out, and any other character, "f" in the rows, fits to the
        // width.
        for (const QChar step : steps) {
            if (step == u'+')
                zoom.zoomIn();
            else if (step == u'-')
                zoom.zoomOut();
            else
                zoom.fitToWidth();
        }
        QCOMPARE(zoom.fitWidth(), fitted);
        QCOMPARE(zoom.percent(), percent);
        QCOMPARE(zoom.canZoomIn(), percent < 400);
        QCOMPARE(zoom.canZoomOut(), percent > 25);
        // A fitted zoom is checked by its width, since its percentage is rounded: the scaled page
        // and both margins must fill the view. A fixed zoom is checked by its percentage at 96
        // pixels and 72 points an inch, so 90 % is 0.9 * 96 / 72 = 1.2.
        if (fitted)
            QCOMPARE(zoom.scale() * 612 + 2 * GuideZoom::fitMargin, viewport);
        else
            QCOMPARE(zoom.scale(), percent / 100.0 * 96 / 72);
    }

    void aFixedZoomIgnoresTheViewWidth()
    {
        GuideZoom zoom;
        zoom.setPageWidth(612);
        zoom.setViewportWidth(644);
        zoom.zoomIn();
        QSignalSpy changes(&zoom, &GuideZoom::changed);
        zoom.setViewportWidth(900);
        QCOMPARE(zoom.percent(), 90);
        // With no width, plain arithmetic would give (0 - 32) / 612, a negative scale. Fitting
        // must still yield a scale above zero.
        zoom.setViewportWidth(0);
        zoom.fitToWidth();
        QVERIFY(zoom.scale() > 0);
        // Three calls since the spy was made, the two width changes and the fit, give three
        // signals in total.
        QCOMPARE(changes.count(), 3);
    }

    void search()
    {
        const auto document = openedGuide();
        GuideSearch search;
        search.setDocument(document.get());
        // Nothing searched gives an empty summary, unlike a search without hits, which says so in
        // words further down.
        QCOMPARE(search.summary(), QString());
        QCOMPARE(search.currentIndex(), -1);

        search.setText(QStringLiteral("возражени"));
        const int hits = search.count();
        QVERIFY(hits > 5);
        QCOMPARE(search.currentIndex(), 0);
        QCOMPARE(search.summary(), QStringLiteral("1 из %1").arg(hits));
        const int firstPage = search.currentPage();
        QVERIFY(firstPage >= 0 && firstPage < 20);
        QVERIFY(document->pageText(firstPage).toLower().contains(QStringLiteral("возражени")));
        const QRectF bounds = search.currentBounds();
        // The bounds are in the page's own points with the origin at its top left corner, so they
        // must lie within the page size.
        QVERIFY(QRectF(QPointF(0, 0), document->pageSize(firstPage)).contains(bounds));

        // Stepping goes round: back from the first hit leads to the last, and on from the last
        // leads to the first.
        search.previous();
        QCOMPARE(search.currentIndex(), hits - 1);
        // Both %1 marks are replaced by the same number, as for "12 из 12".
        QCOMPARE(search.summary(), QStringLiteral("%1 из %1").arg(hits));
        search.next();
        QCOMPARE(search.currentIndex(), 0);
        search.next();
        QCOMPARE(search.currentIndex(), 1);
        // Hits are ordered by page, so the second cannot lie on an earlier page than the first.
        QVERIFY(search.currentPage() >= firstPage);

        // The case of the letters must not matter, in Cyrillic too.
        search.setText(QStringLiteral("ВОЗРАЖЕНИ"));
        QCOMPARE(search.count(), hits);

        search.setText(QStringLiteral("квазиброкер"));
        QCOMPARE(search.count(), 0);
        QCOMPARE(search.currentIndex(), -1);
        QCOMPARE(search.currentPage(), -1);
        QCOMPARE(search.summary(), QStringLiteral("Не найдено"));

        search.setText(QString());
        QCOMPARE(search.count(), 0);
        QCOMPARE(search.summary(), QString());
    }

    // A page opened from the knowledge palette: the search is made on it, its first hit the
    // current one; a page without the words leaves the field empty and nothing current.
    void findOnAPage()
    {
        const auto document = openedGuide();
        GuideSearch search;
        search.setDocument(document.get());
        search.setText(QStringLiteral("возражени"));
        // Goes through the hits once and notes their pages in order, each page a single time.
        // Stepping is needed because the search gives the page of the current hit alone.
        QList<int> pagesWith;
        for (int i = 0; i < search.count(); ++i) {
            const int page = search.currentPage();
            if (!pagesWith.contains(page))
                pagesWith.append(page);
            search.next();
        }
        // With two pages or more, the first hit on the last of them cannot be hit 0. The check for
        // an index above 0 below rests on this.
        QVERIFY(pagesWith.size() >= 2);
        search.setText(QString());

        const int page = pagesWith.last();
        // Made after the search was emptied, so it counts nothing but the signals of findOn().
        QSignalSpy current(&search, &GuideSearch::currentChanged);
        // The spaces around the words must be trimmed, as the comparison of text() shows.
        QVERIFY(search.findOn(QStringLiteral(" возражени "), page));
        QCOMPARE(search.currentPage(), page);
        QCOMPARE(search.text(), QStringLiteral("возражени"));
        // Told once, of the hit on that page: the viewer never passes by another.
        QCOMPARE(current.size(), 1);
        QVERIFY(search.currentIndex() > 0);

        // The first page without a hit. findOn() must return false for it even though other pages
        // do have the words.
        int without = -1;
        for (int p = 0; p < 20 && without < 0; ++p) {
            if (!pagesWith.contains(p))
                without = p;
        }
        QVERIFY(without >= 0);
        QVERIFY(!search.findOn(QStringLiteral("возражени"), without));
        QCOMPARE(search.text(), QString());
        QCOMPARE(search.currentIndex(), -1);
    }

    void hitsPageByPage()
    {
        const auto document = openedGuide();
        GuideSearch search;
        GuideHitModel &pages = *search.pages();
        // Attached before the document is set, so it also checks how the model announces its 20
        // rows.
        QAbstractItemModelTester tester(&pages, QAbstractItemModelTester::FailureReportingMode::QtTest);
        search.setDocument(document.get());
        QCOMPARE(pages.rowCount(), 20);
        const auto hitsOn = [&](int page) { return pages.data(pages.index(page), GuideHitModel::HitsRole).toList(); };
        const auto currentOn
            = [&](int page) { return pages.data(pages.index(page), GuideHitModel::CurrentHitRole).toList(); };
        QSignalSpy changes(&pages, &QAbstractItemModel::dataChanged);
        // Gives the first row of each recorded change that names the role. A change over several
        // rows would count as its first row alone, and one with an empty role list not at all, so
        // the comparisons below expect one signal a page with its roles named.
        const auto changedRows = [&](int role) {
            QList<int> rows;
            for (const auto &change : std::as_const(changes)) {
                if (change.at(2).value<QList<int>>().contains(role))
                    rows.append(change.at(0).toModelIndex().row());
            }
            return rows;
        };

        search.setText(QStringLiteral("возражени"));
        QList<int> withHits;
        int boxes = 0;
        for (int page = 0; page < 20; ++page) {
            if (!hitsOn(page).isEmpty())
                withHits.append(page);
            boxes += int(hitsOn(page).size());
            for (const QVariant &box : hitsOn(page))
                QVERIFY(QRectF(QPointF(0, 0), document->pageSize(page)).contains(box.toRectF()));
        }
        // A hit that runs over a line break has a box on each line, so there may be more boxes
        // than hits.
        QVERIFY(boxes >= search.count());
        // Only the pages that gained hits are told.
        QCOMPARE(changedRows(GuideHitModel::HitsRole), withHits);
        // The current hit must show on its own page and on no other.
        const int first = search.currentPage();
        QVERIFY(!currentOn(first).isEmpty());
        for (int page = 0; page < 20; ++page)
            QCOMPARE(currentOn(page).isEmpty(), page != first);

        // Stepping to a hit on another page tells both pages, and only them.
        while (search.currentPage() == first)
            search.next();
        // The loop stopped at the first hit beyond the first page, so a single previous() crosses
        // back over the page boundary.
        const int second = search.currentPage();
        changes.clear();
        search.previous();
        QCOMPARE(search.currentPage(), first);
        // The page that loses the current hit is told before the one that gains it. The hits
        // themselves did not change, so their role must stay silent.
        QCOMPARE(changedRows(GuideHitModel::CurrentHitRole), (QList<int>{second, first}));
        QVERIFY(changedRows(GuideHitModel::HitsRole).isEmpty());
        QVERIFY(currentOn(second).isEmpty());

        changes.clear();
        search.setText(QString());
        // Emptying the search tells the same pages that gained hits before, and pages without hits
        // hear nothing.
        QCOMPARE(changedRows(GuideHitModel::HitsRole), withHits);
        for (int page = 0; page < 20; ++page) {
            QVERIFY(hitsOn(page).isEmpty());
            QVERIFY(currentOn(page).isEmpty());
        }
    }

    // The times in a step are absolute milliseconds on the manual clock, not gaps between steps.
    // The pause is 300 ms, so the rows look just before and exactly at its end.
    void typingPausesBeforeTheSearch_data()
    {
        QTest::addColumn<QStringList>("steps");
        // Each step: "<ms> <action> [text]" then "=" and the text searched for and the current hit
        // ("last" for the last one). Actions: edit, enter, shift-enter, escape, find, wait.
        QTest::newRow("a pause searches what was typed")
            << QStringList{"0 edit клиент = '' -1", "299 wait = '' -1", "300 wait = клиент 0"};
        // The second edit at 200 moves the end of the pause from 300 to 500, so nothing may be
        // searched at 499.
        QTest::newRow("typing on starts the pause again")
            << QStringList{"0 edit кли = '' -1", "200 edit клиент = '' -1", "499 wait = '' -1", "500 wait = клиент 0"};
        // The pause begun at 0 would have ended at 300; by 310 the hit must still be the one that
        // Enter found.
        QTest::newRow("Enter searches at once, and the pause then changes nothing")
            << QStringList{"0 edit клиент = '' -1", "10 enter = клиент 0", "310 wait = клиент 0"};
        QTest::newRow("Enter on a searched text steps to the next hit")
            << QStringList{"0 find клиент = клиент 0", "0 enter = клиент 1", "0 enter = клиент 2",
                   "0 shift-enter = клиент 1"};
        QTest::newRow("Shift+Enter on the first hit goes round to the last")
            << QStringList{"0 find клиент = клиент 0", "0 shift-enter = клиент last"};
        // The new text has not been searched yet, so the key searches it and stays on hit 0
        // instead of stepping back to the last.
        QTest::newRow("Shift+Enter on a new text searches it first")
            << QStringList{"0 find клиент = клиент 0", "0 edit сделк = клиент 0", "0 shift-enter = сделк 0"};
        // The edit at 100 would search at 400. After Escape at 150 that must not happen, so the
        // field is still empty then.
        QTest::newRow("Escape empties the search and drops the pause")
            << QStringList{"0 find клиент = клиент 0", "100 edit клиентов = клиент 0", "150 escape = '' -1",
                   "400 wait = '' -1"};
        // Searching again would reset the current hit to 0. It stays at 1 well after the pause of
        // the last edit would have ended, at 320.
        QTest::newRow("typing back the searched text keeps the current hit")
            << QStringList{"0 find клиент = клиент 0", "0 enter = клиент 1", "10 edit клиен = клиент 1",
                   "20 edit клиент = клиент 1", "400 wait = клиент 1"};
    }

    void typingPausesBeforeTheSearch()
    {
        QFETCH(QStringList, steps);
        const auto document = openedGuide();
        ManualTimers timers;
        GuideSearch search;
        // Replaces the real timers before anything is typed, so the test decides when a pause ends
        // and never has to wait.
        search.setTimers(&timers);
        search.setDocument(document.get());
        for (const QString &step : steps) {
            const QStringList parts = step.split(QLatin1Char(' '));
            const int equals = int(parts.indexOf(QStringLiteral("=")));
            // advance() takes a distance, so the clock's present time is taken off: going from 200
            // to "499" advances by 299.
            timers.advance(parts.at(0).toLongLong() - timers.now());
            const QString action = parts.at(1);
            // A step with a text has "=" at index 3, as in "0 edit клиент = '' -1"; without one it
            // is at index 2, as in "299 wait = '' -1".
            const QString text = equals > 2 ? parts.at(2) : QString();
            // "wait" matches no branch, since moving the clock was all it had to do. Enter is sent
            // as Return and Shift+Enter as the keypad's Enter, so both keys are covered.
            if (action == u"edit")
                search.edit(text);
            else if (action == u"find")
                search.find(text);
            else if (action == u"enter")
                QVERIFY(search.handleKey(Qt::Key_Return, Qt::NoModifier));
            else if (action == u"shift-enter")
                QVERIFY(search.handleKey(Qt::Key_Enter, Qt::ShiftModifier));
            else if (action == u"escape")
                QVERIFY(search.handleKey(Qt::Key_Escape, Qt::NoModifier));
            // Two quote marks stand for the empty text, and "last" is worked out from the count
            // because the number of hits is not written into the rows.
            const QString searched = parts.at(equals + 1) == u"''" ? QString() : parts.at(equals + 1);
            const int current = parts.at(equals + 2) == u"last" ? search.count() - 1 : parts.at(equals + 2).toInt();
            QCOMPARE(search.text(), searched);
            QCOMPARE(search.currentIndex(), current);
            // query() is what stands in the field and follows typing at once, while text() is what
            // was last searched and waits for the pause.
            if (action == u"edit")
                QCOMPARE(search.query(), text);
            if (action == u"escape")
                QCOMPARE(search.query(), QString());
        }
        // Other keys must be refused, so that they go on to the field as ordinary typing.
        QVERIFY(!search.handleKey(Qt::Key_A, Qt::NoModifier));
    }

    void searchOutlivesItsDocument()
    {
        auto document = openedGuide();
        GuideSearch search;
        search.setDocument(document.get());
        search.setText(QStringLiteral("клиент"));
        QVERIFY(search.count() > 0);
        // The search holds no ownership. Destroying the document must clear its pointer, and a
        // later search must find nothing instead of reading the old pages.
        document.reset();
        QCOMPARE(search.document(), nullptr);
        search.setText(QStringLiteral("сделк"));
        QCOMPARE(search.count(), 0);
    }

    void lineBoxes_data()
    {
        QTest::addColumn<QList<QRectF>>("characters");
        QTest::addColumn<QList<QRectF>>("lines");
        // The box is the union of the characters: left 10, right 22 + 5 = 27, top 99.8 and bottom
        // 110, so 17 wide and 10.2 high. Small differences in height must not split a line.
        QTest::newRow("one line") << QList<QRectF>{{10, 100, 6, 8}, {16, 99.8, 6, 8.2}, {22, 100, 5, 10}}
                                  << QList<QRectF>{QRectF(10, 99.8, 17, 10.2)};
        // The last two characters start at y 112, below the end of the first two at 108, so they
        // form a box of their own.
        QTest::newRow("across a line break") << QList<QRectF>{{500, 100, 6, 8}, {506, 100, 6, 8}, {72, 112, 6, 8},
            {78, 112, 6, 8}} << QList<QRectF>{QRectF(500, 100, 12, 8), QRectF(72, 112, 12, 8)};
        QTest::newRow("none") << QList<QRectF>{} << QList<QRectF>{};
    }

    void lineBoxes()
    {
        QFETCH(QList<QRectF>, characters);
        QFETCH(QList<QRectF>, lines);
        QCOMPARE(GuideSearch::lineBoxes(characters), lines);
    }

    void zoomKeepsThePlace_data()
    {
        // The offset is in pixels from the page's top at the old scale, and is negative above the
        // page.
        QTest::addColumn<double>("offset");
        QTest::addColumn<double>("fromScale");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<double>("rescaled");
        // Fitted into 644 px, a 612 pt page is one pixel a point; 90 % is 1.2, 67 % is 0.8933.
        QTest::newRow("a spot on the page moves with it") << 300.0 << 1.0 << "+" << 360.0;
        // 67 % is 0.67 * 96 / 72 = 0.8933, so 300 becomes 268.
        QTest::newRow("zooming out") << 300.0 << 1.0 << "-" << 300 * 0.67 * 4 / 3;
        QTest::newRow("the page's top") << 0.0 << 1.0 << "+" << 0.0;
        // At scale 1 the page is 792 high, so 800 already lies below it and still scales: 800 *
        // 1.2 = 960.
        QTest::newRow("the bottom margin under the last page moves too") << 800.0 << 1.0 << "+" << 960.0;
        // No steps leave the zoom fitted at scale 1, so an offset taken at scale 2 is halved.
        QTest::newRow("from a wider fitted view") << 600.0 << 2.0 << "" << 300.0;
        // The space between pages has a fixed size in pixels, so negative offsets come back
        // unchanged whatever the zoom.
        QTest::newRow("a gap above the page keeps its distance") << -10.0 << 1.0 << "++" << -10.0;
        QTest::newRow("so does the margin above a page gone to") << -16.0 << 1.0 << "-" << -16.0;
    }

    void zoomKeepsThePlace()
    {
        QFETCH(double, offset);
        QFETCH(double, fromScale);
        QFETCH(QString, steps);
        QFETCH(double, rescaled);
        GuideZoom zoom;
        zoom.setPageWidth(612);
        zoom.setViewportWidth(644);
        for (const QChar step : steps) {
            if (step == u'+')
                zoom.zoomIn();
            else
                zoom.zoomOut();
        }
        QCOMPARE(zoom.rescaledOffset(offset, fromScale), rescaled);
    }

    void theCurrentPageAndItsTexts()
    {
        GuideViewerController c;
        // Both spies exist before the document is set, so the single change from 0 to 20 pages is
        // counted.
        QSignalSpy counted(&c, &GuideViewerController::pageCountChanged);
        QSignalSpy moved(&c, &GuideViewerController::currentPageChanged);
        QCOMPARE(c.pageCount(), 0);
        const auto document = openedGuide();
        c.setDocument(document.get());
        QCOMPARE(counted.count(), 1);
        QCOMPARE(c.pageCount(), 20);
        QCOMPARE(c.pageCountText(), QStringLiteral("из 20"));
        // Indexes start at 0 and the numbers shown to the user at 1, so index 2 is labelled page
        // 3.
        QCOMPARE(c.labelOf(2), QStringLiteral("Страница 3 из 20"));

        struct Report {
            int reported;
            int current;
        };
        // The view reports the page a third down it; a page beyond the document is the nearest one.
        for (const Report report : {Report{4, 4}, Report{19, 19}, Report{25, 19}, Report{-1, 0}, Report{0, 0}}) {
            moved.clear();
            const int before = c.currentPage();
            c.setCurrentPage(report.reported);
            QCOMPARE(c.currentPage(), report.current);
            // A signal is due when the page really changes. After 19, a report of 25 is held to 19
            // and stays silent; -1 is then held to 0 and signals once, and the following 0 is
            // silent again.
            QCOMPARE(moved.count(), before == report.current ? 0 : 1);
            QCOMPARE(c.pageNumber(), report.current + 1);
            QCOMPARE(c.pageLabel(), QStringLiteral("Страница %1 из 20").arg(report.current + 1));
            QCOMPARE(c.hasPrevious(), report.current > 0);
            QCOMPARE(c.hasNext(), report.current < 19);
        }
    }

    void pageSteps_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<int>>("wanted");
        QTest::addColumn<int>("current");
        // From the page the view reported, a step asks the view for a page (or for none).
        QTest::newRow("a typed number") << 0 << "typed"
                                        << "12" << QList<int>{11} << 11;
        QTest::newRow("a typed number with spaces") << 0 << "typed"
                                                    << " 7 " << QList<int>{6} << 6;
        QTest::newRow("the last typed") << 0 << "typed"
                                        << "20" << QList<int>{19} << 19;
        // A typed number outside 1 to 20 is ignored, not moved to the nearest page as a report
        // from the view is.
        QTest::newRow("0 typed") << 3 << "typed"
                                 << "0" << QList<int>{} << 3;
        QTest::newRow("a number past the end") << 3 << "typed"
                                               << "21" << QList<int>{} << 3;
        QTest::newRow("letters") << 3 << "typed"
                                 << "abc" << QList<int>{} << 3;
        QTest::newRow("nothing typed") << 3 << "typed"
                                       << "" << QList<int>{} << 3;
        QTest::newRow("previous") << 10 << "previous"
                                  << "" << QList<int>{9} << 9;
        // At either end a step must not ask the view for anything, so the list of requests stays
        // empty.
        QTest::newRow("previous on the first page") << 0 << "previous"
                                                    << "" << QList<int>{} << 0;
        QTest::newRow("next") << 10 << "next"
                              << "" << QList<int>{11} << 11;
        QTest::newRow("next on the last page") << 19 << "next"
                                               << "" << QList<int>{} << 19;
        QTest::newRow("first") << 10 << "first"
                               << "" << QList<int>{0} << 0;
        QTest::newRow("last") << 0 << "last"
                              << "" << QList<int>{19} << 19;
        // The view may stand elsewhere on that page, so the request must go out even though the
        // current page does not change.
        QTest::newRow("the page shown is asked for again") << 5 << "typed"
                                                           << "6" << QList<int>{5} << 5;
    }

    void pageSteps()
    {
        QFETCH(int, from);
        QFETCH(QString, step);
        QFETCH(QString, typed);
        QFETCH(QList<int>, wanted);
        QFETCH(int, current);
        Viewer viewer;
        GuideViewerController &c = viewer.controller;
        c.setCurrentPage(from);
        // Made after the starting page is set, so it records just what the step itself asks for.
        QSignalSpy asked(&c, &GuideViewerController::pageWanted);
        if (step == u"typed")
            c.goToTypedPage(typed);
        else if (step == u"previous")
            c.previousPage();
        else if (step == u"next")
            c.nextPage();
        else if (step == u"first")
            c.firstPage();
        else
            c.lastPage();
        // Collects the requests in order, so a page asked for twice would fail as well as a wrong
        // one.
        QList<int> pages;
        for (const auto &ask : std::as_const(asked))
            pages.append(ask.at(0).toInt());
        QCOMPARE(pages, wanted);
        QCOMPARE(c.currentPage(), current);
    }

    void thePageGoneToIsCurrentWhereverTheViewStops()
    {
        // The last pages of a tall view cannot come up to its top: a third down the view lies
        // another page, which the view reports as it moves. The page gone to is still the current one.
        Viewer viewer;
        GuideViewerController &c = viewer.controller;
        // Plays the part of the view: it runs inside goToPage(), while the signal is being sent,
        // and reports page 18. The controller must still end on 19 after the handler returns.
        connect(&c, &GuideViewerController::pageWanted, &c, [&c] { c.setCurrentPage(18); });
        c.goToPage(19);
        QCOMPARE(c.currentPage(), 19);
        QVERIFY(!c.hasNext());
    }

    void thePageModel()
    {
        Viewer viewer;
        GuideViewerController &c = viewer.controller;
        GuidePageModel &pages = *c.pages();
        QAbstractItemModelTester tester(&pages, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(pages.rowCount(), 20);
        // Reads one value the way a view would, by row and role.
        const auto value = [&](int row, int role) { return pages.data(pages.index(row, 0), role); };
        QCOMPARE(value(2, GuidePageModel::LabelRole).toString(), QStringLiteral("Страница 3 из 20"));
        QCOMPARE(value(19, GuidePageModel::LabelRole).toString(), QStringLiteral("Страница 20 из 20"));
        QCOMPARE(value(2, GuidePageModel::PageSizeRole).toSizeF(), QSizeF(612, 792));
        QVERIFY(value(1, GuidePageModel::PageTextRole).toString().contains(QStringLiteral("Как работать с руководством")));
        // Checked against the document and also for not being empty, since two empty texts would
        // compare as equal.
        for (int row : {1, 10, 19}) {
            QCOMPARE(value(row, GuidePageModel::PageTextRole).toString(), viewer.document->pageText(row));
            QVERIFY(!value(row, GuidePageModel::PageTextRole).toString().isEmpty());
        }
        const QHash<int, QByteArray> names = pages.roleNames();
        // QML delegates reach the values by these names, so renaming one breaks the view without a
        // compile error.
        for (const char *name : {"pageSize", "label", "pageText", "hits", "currentHit"})
            QVERIFY2(names.values().contains(QByteArray(name)), name);

        // The search's hits come through, page by page.
        QSignalSpy changes(&pages, &QAbstractItemModel::dataChanged);
        // find() searches at once, without the typing pause, so the hits can be read on the next
        // lines.
        c.search()->find(QStringLiteral("бюджет"));
        const int page = c.search()->currentPage();
        // The page model is asked with the hit model's role numbers, so the two sets of roles must
        // not overlap.
        QVERIFY(!value(page, GuideHitModel::HitsRole).toList().isEmpty());
        QVERIFY(!value(page, GuideHitModel::CurrentHitRole).toList().isEmpty());
        // Accepts one change over several rows as long as the page lies between its first and last
        // row and the hits role is named, so the test does not depend on how the changes are
        // grouped.
        QVERIFY(std::any_of(changes.cbegin(), changes.cend(), [&](const QList<QVariant> &change) {
            return change.at(0).toModelIndex().row() <= page && change.at(1).toModelIndex().row() >= page
                && change.at(2).value<QList<int>>().contains(GuideHitModel::HitsRole);
        }));
    }

    void theViewerLetsGoOfItsDocument()
    {
        auto viewer = std::make_unique<Viewer>();
        GuideViewerController &c = viewer->controller;
        GuidePageModel &pages = *c.pages();
        c.goToPage(5);
        // Destroys the document alone; the controller, its search and its models live on and must
        // all have let go of it.
        viewer->document.reset();
        QCOMPARE(c.document(), nullptr);
        QCOMPARE(c.search()->document(), nullptr);
        // Rows that the view still shows read nothing from the gone document.
        QCOMPARE(pages.data(pages.index(12, 0), GuidePageModel::PageTextRole).toString(), QString());
        QCOMPARE(pages.data(pages.index(12, 0), GuidePageModel::PageSizeRole).toSizeF(), QSizeF());
        // Neither call may reach for the old document. The step still moves the current page on
        // from 5 to 6.
        c.nextPage();
        c.zoom()->zoomIn();
        QCOMPARE(c.currentPage(), 6);
    }

    void pictureCoversFromTheTop_data()
    {
        // The picture is scaled until it covers the area, then centred sideways and kept at the
        // top. For 384 by 768 the height decides the scale, 768 / 768 = 1, and the left edge is
        // (384 - 1376) / 2 = -496.
        QTest::addColumn<QSizeF>("area");
        QTest::addColumn<QRectF>("placed");
        // The pictures are 1376 × 768.
        QTest::newRow("tall panel: cropped at the sides") << QSizeF(384, 768) << QRectF(-496, 0, 1376, 768);
        // Here the width decides: 688 / 1376 = 0.5 makes the picture 384 high, and the 84 pixels
        // below 300 are cut off, never the top.
        QTest::newRow("wide panel: cropped at the bottom") << QSizeF(688, 300) << QRectF(0, 0, 688, 384);
        // Both directions give 344 / 1376 = 192 / 768 = 0.25, so nothing is cropped.
        QTest::newRow("same shape") << QSizeF(344, 192) << QRectF(0, 0, 344, 192);
    }

    void pictureCoversFromTheTop()
    {
        QFETCH(QSizeF, area);
        QFETCH(QRectF, placed);
        QCOMPARE(TypePicture::coverTop(QSizeF(1376, 768), QRectF(QPointF(0, 0), area)), placed);
    }
};

// Supplies main(), which creates the application object before the slots run.
QTEST_MAIN(GuideTest)

#include "tst_guide.moc"
