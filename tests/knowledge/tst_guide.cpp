// The sales guide opened in memory from the resource table, its failures, the zoom steps, the
// search in the document and the placement of the psychotype pictures.
#include "guidedocument.h"
#include "guidesearch.h"
#include "guidezoom.h"
#include "knowledgetexts.h"
#include "resourcetable.h"
#include "typepicture.h"

#include <QGuiApplication>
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
        QVERIFY(!search.currentBoxesOnPage(firstPage).isEmpty());
        QVERIFY(search.currentBoxesOnPage(firstPage == 0 ? 1 : 0).isEmpty());

        int boxes = 0;
        for (int page = 0; page < 20; ++page)
            boxes += int(search.boxesOnPage(page).size());
        QVERIFY(boxes >= hits);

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
