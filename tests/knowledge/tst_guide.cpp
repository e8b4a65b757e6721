// The sales guide opened in memory from the resource table, its failures, the zoom steps, the
// search in the document with its typing pause, the viewer's layout, scrolling and current page,
// and the placement of the psychotype pictures.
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
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace kovena;

namespace {

std::unique_ptr<GuideDocument> openedGuide()
{
    auto document = std::make_unique<GuideDocument>();
    document->open();
    return document;
}

QByteArray guideBytes()
{
    return ResourceTable::builtIn().read(QString::fromLatin1(knowledgeText::guideResource)).value_or(QByteArray());
}

/** A viewer over the real guide, 644 px wide (one pixel a point when fitted) and 700 px high. */
struct Viewer {
    explicit Viewer(double width = 644, double height = 700)
    {
        controller.search()->setTimers(&timers);
        controller.setDocument(document.get());
        controller.setViewportWidth(width);
        controller.setViewportHeight(height);
        controller.setLineStep(45);
    }

    /** Applies zoom steps: + in, - out, f fitted. */
    void zoom(const QString &steps)
    {
        for (const QChar step : steps) {
            if (step == u'+')
                controller.zoom()->zoomIn();
            else if (step == u'-')
                controller.zoom()->zoomOut();
            else
                controller.zoom()->fitToWidth();
        }
    }

    [[nodiscard]] double scale() { return controller.zoom()->scale(); }

    std::unique_ptr<GuideDocument> document = openedGuide();
    ManualTimers timers;
    GuideViewerController controller;
};

// At one pixel a point: pages of 612 × 792 px from y = 16, 804 px apart, 16 100 px in all.
constexpr double pageStep = 792 + GuideViewerController::pageGap;
constexpr double fittedHeight = 16 + 20 * 792 + 19 * GuideViewerController::pageGap + 16;

} // namespace

class GuideTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensTheBuiltInGuide()
    {
        const auto document = openedGuide();
        QCOMPARE(document->source(), QStringLiteral("/media/sales-guide.pdf"));
        QCOMPARE(document->status(), GuideDocument::Status::Ready);
        QCOMPARE(document->pageCount(), 20);
        QCOMPARE(document->pageSize(0), QSizeF(612, 792));
        QCOMPARE(document->largestPage(), QSizeF(612, 792));
        QCOMPARE(document->pageSize(20), QSizeF());
        QCOMPARE(document->title(), QStringLiteral("Гайд по продажам"));
        QVERIFY(document->failureText().isEmpty());
        QVERIFY(document->pageText(1).contains(QStringLiteral("Как работать с руководством")));
    }

    void everyPageRendersFromMemory()
    {
        // The document reads its pages from the buffer on demand, long after opening.
        const auto document = openedGuide();
        const QImage last = document->pdf()->render(19, QSize(306, 396));
        QCOMPARE(last.size(), QSize(306, 396));
        bool drawn = false;
        for (int y = 0; y < last.height() && !drawn; y += 4)
            for (int x = 0; x < last.width() && !drawn; x += 4)
                drawn = last.pixelColor(x, y).alpha() > 0;
        QVERIFY(drawn);
    }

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
        QCOMPARE(changes.count(), 1);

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
        QTest::newRow("in from fitted") << 644.0 << "+" << false << 90;
        QTest::newRow("out from fitted") << 644.0 << "-" << false << 67;
        QTest::newRow("a fitted zoom on a step counts as that step") << 848.0 << "+" << false << 110;
        QTest::newRow("in and back out") << 644.0 << "++-" << false << 90;
        QTest::newRow("no further than the largest") << 644.0 << "++++++++++++" << false << 400;
        QTest::newRow("no further than the smallest") << 644.0 << "--------" << false << 25;
        QTest::newRow("back to the width") << 644.0 << "++f" << true << 75;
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
        zoom.setViewportWidth(0);
        zoom.fitToWidth();
        QVERIFY(zoom.scale() > 0);
        QCOMPARE(changes.count(), 3);
    }

    void search()
    {
        const auto document = openedGuide();
        GuideSearch search;
        search.setDocument(document.get());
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
        QVERIFY(QRectF(QPointF(0, 0), document->pageSize(firstPage)).contains(bounds));

        search.previous();
        QCOMPARE(search.currentIndex(), hits - 1);
        QCOMPARE(search.summary(), QStringLiteral("%1 из %1").arg(hits));
        search.next();
        QCOMPARE(search.currentIndex(), 0);
        search.next();
        QCOMPARE(search.currentIndex(), 1);
        QVERIFY(search.currentPage() >= firstPage);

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

    void hitsPageByPage()
    {
        const auto document = openedGuide();
        GuideSearch search;
        GuideHitModel &pages = *search.pages();
        QAbstractItemModelTester tester(&pages, QAbstractItemModelTester::FailureReportingMode::QtTest);
        search.setDocument(document.get());
        QCOMPARE(pages.rowCount(), 20);
        const auto hitsOn = [&](int page) { return pages.data(pages.index(page), GuideHitModel::HitsRole).toList(); };
        const auto currentOn
            = [&](int page) { return pages.data(pages.index(page), GuideHitModel::CurrentHitRole).toList(); };
        QSignalSpy changes(&pages, &QAbstractItemModel::dataChanged);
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
        QVERIFY(boxes >= search.count());
        // Only the pages that gained hits are told.
        QCOMPARE(changedRows(GuideHitModel::HitsRole), withHits);
        const int first = search.currentPage();
        QVERIFY(!currentOn(first).isEmpty());
        for (int page = 0; page < 20; ++page)
            QCOMPARE(currentOn(page).isEmpty(), page != first);

        // Stepping to a hit on another page tells both pages, and only them.
        while (search.currentPage() == first)
            search.next();
        const int second = search.currentPage();
        changes.clear();
        search.previous();
        QCOMPARE(search.currentPage(), first);
        QCOMPARE(changedRows(GuideHitModel::CurrentHitRole), (QList<int>{second, first}));
        QVERIFY(changedRows(GuideHitModel::HitsRole).isEmpty());
        QVERIFY(currentOn(second).isEmpty());

        changes.clear();
        search.setText(QString());
        QCOMPARE(changedRows(GuideHitModel::HitsRole), withHits);
        for (int page = 0; page < 20; ++page) {
            QVERIFY(hitsOn(page).isEmpty());
            QVERIFY(currentOn(page).isEmpty());
        }
    }

    void typingPausesBeforeTheSearch_data()
    {
        QTest::addColumn<QStringList>("steps");
        // Each step: "<ms> <action> [text]" then "=" and the text searched for and the current hit
        // ("last" for the last one). Actions: edit, enter, shift-enter, escape, find, wait.
        QTest::newRow("a pause searches what was typed")
            << QStringList{"0 edit клиент = '' -1", "299 wait = '' -1", "300 wait = клиент 0"};
        QTest::newRow("typing on starts the pause again")
            << QStringList{"0 edit кли = '' -1", "200 edit клиент = '' -1", "499 wait = '' -1", "500 wait = клиент 0"};
        QTest::newRow("Enter searches at once, and the pause then changes nothing")
            << QStringList{"0 edit клиент = '' -1", "10 enter = клиент 0", "310 wait = клиент 0"};
        QTest::newRow("Enter on a searched text steps to the next hit")
            << QStringList{"0 find клиент = клиент 0", "0 enter = клиент 1", "0 enter = клиент 2",
                   "0 shift-enter = клиент 1"};
        QTest::newRow("Shift+Enter on the first hit goes round to the last")
            << QStringList{"0 find клиент = клиент 0", "0 shift-enter = клиент last"};
        QTest::newRow("Shift+Enter on a new text searches it first")
            << QStringList{"0 find клиент = клиент 0", "0 edit сделк = клиент 0", "0 shift-enter = сделк 0"};
        QTest::newRow("Escape empties the search and drops the pause")
            << QStringList{"0 find клиент = клиент 0", "100 edit клиентов = клиент 0", "150 escape = '' -1",
                   "400 wait = '' -1"};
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
        search.setTimers(&timers);
        search.setDocument(document.get());
        for (const QString &step : steps) {
            const QStringList parts = step.split(QLatin1Char(' '));
            const int equals = int(parts.indexOf(QStringLiteral("=")));
            timers.advance(parts.at(0).toLongLong() - timers.now());
            const QString action = parts.at(1);
            const QString text = equals > 2 ? parts.at(2) : QString();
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
            const QString searched = parts.at(equals + 1) == u"''" ? QString() : parts.at(equals + 1);
            const int current = parts.at(equals + 2) == u"last" ? search.count() - 1 : parts.at(equals + 2).toInt();
            QCOMPARE(search.text(), searched);
            QCOMPARE(search.currentIndex(), current);
            if (action == u"edit")
                QCOMPARE(search.query(), text);
            if (action == u"escape")
                QCOMPARE(search.query(), QString());
        }
        QVERIFY(!search.handleKey(Qt::Key_A, Qt::NoModifier));
    }

    void searchOutlivesItsDocument()
    {
        auto document = openedGuide();
        GuideSearch search;
        search.setDocument(document.get());
        search.setText(QStringLiteral("клиент"));
        QVERIFY(search.count() > 0);
        document.reset();
        QCOMPARE(search.document(), nullptr);
        search.setText(QStringLiteral("сделк"));
        QCOMPARE(search.count(), 0);
    }

    void lineBoxes_data()
    {
        QTest::addColumn<QList<QRectF>>("characters");
        QTest::addColumn<QList<QRectF>>("lines");
        QTest::newRow("one line") << QList<QRectF>{{10, 100, 6, 8}, {16, 99.8, 6, 8.2}, {22, 100, 5, 10}}
                                  << QList<QRectF>{QRectF(10, 99.8, 17, 10.2)};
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

    void viewerLayout_data()
    {
        QTest::addColumn<double>("viewport");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QRectF>("second");
        QTest::addColumn<QSizeF>("content");
        QTest::newRow("fitted: one pixel a point")
            << 644.0 << "" << QRectF(16, 16 + pageStep, 612, 792) << QSizeF(644, fittedHeight);
        // 90 %: 1.2 px a point; the content grows wider than the view, with the margins kept.
        QTest::newRow("zoomed in past the width")
            << 644.0 << "+" << QRectF(16, 16 + 950.4 + 12, 734.4, 950.4)
            << QSizeF(766.4, 16 + 20 * 950.4 + 19 * 12 + 16);
        // 110 % in a 1000 px view: pages of 897.6 px, centred.
        QTest::newRow("zoomed out within the width: centred")
            << 1000.0 << "-" << QRectF(51.2, 16 + 1161.6 + 12, 897.6, 1161.6)
            << QSizeF(1000, 16 + 20 * 1161.6 + 19 * 12 + 16);
    }

    void viewerLayout()
    {
        QFETCH(double, viewport);
        QFETCH(QString, steps);
        QFETCH(QRectF, second);
        QFETCH(QSizeF, content);
        Viewer viewer(viewport);
        viewer.zoom(steps);
        const GuideViewerController &c = viewer.controller;
        QCOMPARE(c.pageCount(), 20);
        QCOMPARE(c.pageRect(1), second);
        QCOMPARE(c.pageRect(0).top(), 16.0);
        QCOMPARE(c.pageRect(19).bottom() + 16, content.height());
        QCOMPARE(c.contentWidth(), content.width());
        QCOMPARE(c.contentHeight(), content.height());
        QCOMPARE(c.pageRect(20), QRectF());
    }

    void currentPageFollowsTheView_data()
    {
        QTest::addColumn<double>("scrollTo");
        QTest::addColumn<double>("position");
        QTest::addColumn<int>("page");
        // The page is the one a third down the 700 px view, 233.3 px below the top.
        const double third = 700.0 / 3;
        QTest::newRow("top") << 0.0 << 0.0 << 0;
        QTest::newRow("the end of the first page") << 806 - third << 806 - third << 0;
        QTest::newRow("the gap below belongs to the next page") << 814 - third << 814 - third << 1;
        QTest::newRow("inside the second page") << 1600 - third << 1600 - third << 1;
        QTest::newRow("the tenth page") << 16 + 9 * pageStep << 16 + 9 * pageStep << 9;
        QTest::newRow("the end") << fittedHeight - 700 << fittedHeight - 700 << 19;
        QTest::newRow("beyond the end stops there") << 50000.0 << fittedHeight - 700 << 19;
        QTest::newRow("above the top stops there") << -300.0 << 0.0 << 0;
    }

    void currentPageFollowsTheView()
    {
        QFETCH(double, scrollTo);
        QFETCH(double, position);
        QFETCH(int, page);
        Viewer viewer;
        GuideViewerController &c = viewer.controller;
        QSignalSpy moves(&c, &GuideViewerController::positionChanged);
        c.setContentY(scrollTo);
        QCOMPARE(c.contentY(), position);
        QCOMPARE(c.currentPage(), page);
        QCOMPARE(c.pageNumber(), page + 1);
        QCOMPARE(c.pageLabel(), QStringLiteral("Страница %1 из 20").arg(page + 1));
        QCOMPARE(moves.count(), position == 0 ? 0 : 1);
    }

    void keys_data()
    {
        QTest::addColumn<QString>("zoom");
        QTest::addColumn<int>("fromPage");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("used");
        QTest::addColumn<QPointF>("position");
        QTest::addColumn<int>("page");
        const double end = fittedHeight - 700;
        QTest::newRow("down a line") << "" << 0 << int(Qt::Key_Down) << true << QPointF(0, 45) << 0;
        QTest::newRow("up at the top stays") << "" << 0 << int(Qt::Key_Up) << true << QPointF(0, 0) << 0;
        QTest::newRow("up a line") << "" << 3 << int(Qt::Key_Up) << true << QPointF(0, 3 * pageStep - 45) << 3;
        QTest::newRow("page down: most of a view") << "" << 0 << int(Qt::Key_PageDown) << true << QPointF(0, 630) << 1;
        QTest::newRow("space as page down") << "" << 0 << int(Qt::Key_Space) << true << QPointF(0, 630) << 1;
        QTest::newRow("page up") << "" << 1 << int(Qt::Key_PageUp) << true << QPointF(0, pageStep - 630) << 0;
        QTest::newRow("end") << "" << 0 << int(Qt::Key_End) << true << QPointF(0, std::min(end, 19 * pageStep)) << 19;
        QTest::newRow("home") << "" << 19 << int(Qt::Key_Home) << true << QPointF(0, 0) << 0;
        QTest::newRow("right with nothing beside") << "" << 0 << int(Qt::Key_Right) << true << QPointF(0, 0) << 0;
        QTest::newRow("right when zoomed in") << "+" << 0 << int(Qt::Key_Right) << true << QPointF(45, 0) << 0;
        QTest::newRow("left at the edge stays") << "+" << 0 << int(Qt::Key_Left) << true << QPointF(0, 0) << 0;
        QTest::newRow("another key is not used") << "" << 2 << int(Qt::Key_A) << false << QPointF(0, 2 * pageStep) << 2;
    }

    void keys()
    {
        QFETCH(QString, zoom);
        QFETCH(int, fromPage);
        QFETCH(int, key);
        QFETCH(bool, used);
        QFETCH(QPointF, position);
        QFETCH(int, page);
        Viewer viewer;
        viewer.zoom(zoom);
        GuideViewerController &c = viewer.controller;
        c.goToPage(fromPage);
        c.setContentX(0);
        QCOMPARE(c.navigate(key), used);
        QCOMPARE(QPointF(c.contentX(), c.contentY()), position);
        QCOMPARE(c.currentPage(), page);
    }

    void pageSteps()
    {
        Viewer viewer;
        GuideViewerController &c = viewer.controller;
        QCOMPARE(c.pageCountText(), QStringLiteral("из 20"));
        QVERIFY(!c.hasPrevious());
        QVERIFY(c.hasNext());
        c.goToTypedPage(QStringLiteral("12"));
        QCOMPARE(c.currentPage(), 11);
        // A page is shown from its top, its margin above it.
        QCOMPARE(c.contentY(), 11 * pageStep);
        for (const QString &typed : {QStringLiteral("0"), QStringLiteral("21"), QStringLiteral("abc"), QString()}) {
            c.goToTypedPage(typed);
            QCOMPARE(c.currentPage(), 11);
            QCOMPARE(c.contentY(), 11 * pageStep);
        }
        c.previousPage();
        QCOMPARE(c.currentPage(), 10);
        c.goToPage(19);
        QVERIFY(!c.hasNext());
        QVERIFY(c.hasPrevious());
        QCOMPARE(c.contentY(), 19 * pageStep);
        QCOMPARE(c.currentPage(), 19);
        c.nextPage();
        QCOMPARE(c.currentPage(), 19);
        c.goToPage(0);
        QVERIFY(!c.hasPrevious());
        QCOMPARE(c.contentY(), 0.0);

        // In a view this tall the last page cannot reach the top; still it is the page gone to,
        // though a third down the view lies the one before.
        Viewer tall(644, 2000);
        tall.controller.goToPage(19);
        QCOMPARE(tall.controller.contentY(), fittedHeight - 2000);
        QCOMPARE(tall.controller.currentPage(), 19);
        tall.controller.scrollBy(0, -1);
        QCOMPARE(tall.controller.currentPage(), 18);

        // A page gone to keeps its top, with the margin above it, through a zoom.
        c.goToPage(5);
        viewer.zoom(QStringLiteral("+"));
        QCOMPARE(c.contentY(), c.pageRect(5).top() - GuideZoom::margin());
        QCOMPARE(c.currentPage(), 5);
    }

    void zoomKeepsThePlace_data()
    {
        QTest::addColumn<double>("from");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<double>("width");
        // The view's top 300 pt into the second page.
        QTest::newRow("in") << 820.0 + 300 << "+" << 644.0;
        QTest::newRow("out") << 820.0 + 300 << "-" << 644.0;
        QTest::newRow("in three steps") << 820.0 + 300 << "+++" << 644.0;
        QTest::newRow("a wider view at the fitted zoom") << 820.0 + 300 << "" << 1000.0;
        QTest::newRow("a narrower view at the fitted zoom") << 820.0 + 300 << "" << 500.0;
        // In the gap 10 px above the second page: gaps keep their size at every zoom.
        QTest::newRow("from a gap") << 810.0 << "++" << 644.0;
        QTest::newRow("the tenth page") << 16 + 9 * pageStep + 500 << "--" << 644.0;
    }

    void zoomKeepsThePlace()
    {
        QFETCH(double, from);
        QFETCH(QString, steps);
        QFETCH(double, width);
        Viewer viewer;
        GuideViewerController &c = viewer.controller;
        c.setContentY(from);
        const int page = c.currentPage();
        const int topPage = from < 820 ? 1 : int((from - 16) / pageStep);
        const double before = from - c.pageRect(topPage).top();
        const bool inGap = before < 0;
        viewer.zoom(steps);
        c.setViewportWidth(width);
        const double after = c.contentY() - c.pageRect(topPage).top();
        // The view's middle stays at the same share of the content's width.
        QCOMPARE((c.contentX() + width / 2) / c.contentWidth(), 0.5);
        if (inGap)
            QCOMPARE(after, before);
        else
            QVERIFY2(qAbs(after / viewer.scale() - before) < 1e-6,
                qPrintable(QStringLiteral("%1 pt became %2 pt").arg(before).arg(after / viewer.scale())));
        QCOMPARE(c.currentPage(), page);
    }

    void zoomAtTheEndStaysInside()
    {
        Viewer viewer;
        GuideViewerController &c = viewer.controller;
        c.goToPage(19);
        viewer.zoom(QStringLiteral("--"));
        QCOMPARE(c.contentY(), c.contentHeight() - 700);
        QCOMPARE(c.currentPage(), 19);
        // Fitting again brings back the same view.
        viewer.zoom(QStringLiteral("f"));
        QCOMPARE(c.contentY(), 19 * pageStep);
    }

    void theCurrentHitIsBroughtIntoView_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::newRow("fitted") << "";
        QTest::newRow("400 %: the hit may lie beside the view") << "++++++++++";
    }

    void theCurrentHitIsBroughtIntoView()
    {
        QFETCH(QString, steps);
        Viewer viewer;
        viewer.zoom(steps);
        GuideViewerController &c = viewer.controller;
        GuideSearch &search = *c.search();
        search.find(QStringLiteral("бюджет"));
        QVERIFY(search.count() >= 3);
        for (int i = 0; i < 3; ++i) {
            const int page = search.currentPage();
            const QRectF box = search.currentBounds();
            const double scale = viewer.scale();
            const QRectF hit(c.pageRect(page).left() + box.left() * scale, c.pageRect(page).top() + box.top() * scale,
                box.width() * scale, box.height() * scale);
            QCOMPARE(c.currentPage(), page);
            // A third down the view, unless the content ends first.
            const double wanted = std::clamp(hit.top() - 700.0 / 3, 0.0, c.contentHeight() - 700);
            QCOMPARE(c.contentY(), wanted);
            QVERIFY(QRectF(c.contentX(), c.contentY(), 644, 700).contains(hit));
            search.next();
        }
    }

    void onlyPagesNearTheViewAreDrawn_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QList<int>>("near");
        // Within a view's height above and below the 700 px view.
        QTest::newRow("top") << 0 << QList<int>{0, 1};
        QTest::newRow("the eleventh page") << 10 << QList<int>{9, 10, 11};
        QTest::newRow("the end") << 19 << QList<int>{18, 19};
    }

    void onlyPagesNearTheViewAreDrawn()
    {
        QFETCH(int, page);
        QFETCH(QList<int>, near);
        Viewer viewer;
        GuideViewerController &c = viewer.controller;
        GuidePageModel &pages = *c.pages();
        QSignalSpy changes(&pages, &QAbstractItemModel::dataChanged);
        c.goToPage(page);
        QList<int> shown;
        for (int row = 0; row < pages.rowCount(); ++row) {
            if (pages.data(pages.index(row, 0), GuidePageModel::NearRole).toBool())
                shown.append(row);
        }
        QCOMPARE(shown, near);
        QSet<int> told;
        for (const auto &change : std::as_const(changes)) {
            QCOMPARE(change.at(2).value<QList<int>>(), (QList<int>{GuidePageModel::NearRole, GuidePageModel::PageTextRole}));
            told.insert(change.at(0).toModelIndex().row());
        }
        // Only the pages whose state flipped are told: those near the top before, those near now.
        QSet<int> flipped;
        for (int row : {0, 1, 9, 10, 11, 18, 19}) {
            if ((row <= 1) != near.contains(row))
                flipped.insert(row);
        }
        QCOMPARE(told, flipped);
    }

    void thePageModel()
    {
        Viewer viewer;
        GuideViewerController &c = viewer.controller;
        GuidePageModel &pages = *c.pages();
        QAbstractItemModelTester tester(&pages, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(pages.rowCount(), 20);
        const auto value = [&](int row, int role) { return pages.data(pages.index(row, 0), role); };
        QCOMPARE(value(2, GuidePageModel::LabelRole).toString(), QStringLiteral("Страница 3 из 20"));
        QVERIFY(value(1, GuidePageModel::PageTextRole).toString().contains(QStringLiteral("Как работать с руководством")));
        // A page far from the view is not read until it comes near.
        QCOMPARE(value(10, GuidePageModel::PageTextRole).toString(), QString());
        c.goToPage(10);
        QCOMPARE(value(10, GuidePageModel::PageTextRole).toString(), viewer.document->pageText(10));
        QVERIFY(!value(10, GuidePageModel::PageTextRole).toString().isEmpty());
        c.goToPage(0);
        QCOMPARE(QRectF(value(2, GuidePageModel::PageXRole).toDouble(), value(2, GuidePageModel::PageYRole).toDouble(),
                     value(2, GuidePageModel::PageWidthRole).toDouble(), value(2, GuidePageModel::PageHeightRole).toDouble()),
            c.pageRect(2));

        // A zoom tells every page's place at once.
        QSignalSpy changes(&pages, &QAbstractItemModel::dataChanged);
        viewer.zoom(QStringLiteral("+"));
        const auto placed = std::find_if(changes.cbegin(), changes.cend(), [](const QList<QVariant> &change) {
            return change.at(2).value<QList<int>>().contains(GuidePageModel::PageYRole);
        });
        QVERIFY(placed != changes.cend());
        QCOMPARE(placed->at(0).toModelIndex().row(), 0);
        QCOMPARE(placed->at(1).toModelIndex().row(), 19);
        QCOMPARE(value(2, GuidePageModel::PageYRole).toDouble(), c.pageRect(2).top());

        // The search's hits come through, page by page.
        changes.clear();
        c.search()->find(QStringLiteral("бюджет"));
        const int page = c.search()->currentPage();
        QVERIFY(!value(page, GuideHitModel::HitsRole).toList().isEmpty());
        QVERIFY(!value(page, GuideHitModel::CurrentHitRole).toList().isEmpty());
        QVERIFY(std::any_of(changes.cbegin(), changes.cend(), [&](const QList<QVariant> &change) {
            return change.at(0).toModelIndex().row() <= page && change.at(1).toModelIndex().row() >= page
                && change.at(2).value<QList<int>>().contains(GuideHitModel::HitsRole);
        }));
    }

    void theViewerLetsGoOfItsDocument()
    {
        auto viewer = std::make_unique<Viewer>();
        GuideViewerController &c = viewer->controller;
        c.goToPage(5);
        viewer->document.reset();
        QCOMPARE(c.document(), nullptr);
        QCOMPARE(c.search()->document(), nullptr);
        c.navigate(Qt::Key_Down);
        c.zoom()->zoomIn();
    }

    void pictureCoversFromTheTop_data()
    {
        QTest::addColumn<QSizeF>("area");
        QTest::addColumn<QRectF>("placed");
        // The pictures are 1376 × 768.
        QTest::newRow("tall panel: cropped at the sides") << QSizeF(384, 768) << QRectF(-496, 0, 1376, 768);
        QTest::newRow("wide panel: cropped at the bottom") << QSizeF(688, 300) << QRectF(0, 0, 688, 384);
        QTest::newRow("same shape") << QSizeF(344, 192) << QRectF(0, 0, 344, 192);
    }

    void pictureCoversFromTheTop()
    {
        QFETCH(QSizeF, area);
        QFETCH(QRectF, placed);
        QCOMPARE(TypePicture::coverTop(QSizeF(1376, 768), QRectF(QPointF(0, 0), area)), placed);
    }
};

QTEST_MAIN(GuideTest)

#include "tst_guide.moc"
