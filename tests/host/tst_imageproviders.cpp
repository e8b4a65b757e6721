/*
 * Checks the two providers that make images from resource table entries: one draws named SVG icons
 * in a requested colour and size, the other loads pictures by path. An icon name is first mapped
 * to a file path, which the first tests check alone and then against the table. Drawing is judged
 * by scanning pixels, and bad requests must give a null image.
 */
#include "imageproviders.h"
#include "resourcetable.h"

#include <QGuiApplication>
#include <QTest>

using namespace kovena;

class TestImageProviders : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lucideNamesMapToFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("path");
        // A capital starts a new word, words are joined by hyphens and all is lower case:
        // RefreshCw becomes refresh-cw.
        QTest::newRow("one word") << "User" << "/icons/user.svg";
        QTest::newRow("single letter") << "X" << "/icons/x.svg";
        QTest::newRow("three words") << "MessageSquareQuote" << "/icons/message-square-quote.svg";
        QTest::newRow("short word") << "RefreshCw" << "/icons/refresh-cw.svg";
        QTest::newRow("arrow") << "ArrowUpRight" << "/icons/arrow-up-right.svg";
    }

    void lucideNamesMapToFiles()
    {
        QFETCH(QString, name);
        QFETCH(QString, path);
        QCOMPARE(IconImageProvider::iconPath(name), path);
    }

    // Every icon the interface names is in the table.
    void everyNamedIconExists()
    {
        const QStringList names{
            "User", "Dumbbell", "TrendingUp", "Users", "MessageSquareQuote", "BookOpen", "LayoutDashboard",
            "Settings", "Lock", "LogOut", "LoaderCircle", "Check", "Copy", "X", "Flame", "Trophy", "Target",
            "Send", "RefreshCw", "ArrowRight", "Zap", "Star", "ShieldCheck", "Search", "RotateCcw", "RefreshCcw",
            "Paperclip", "Image", "ExternalLink", "ChevronDown", "Bell", "Award", "ArrowUpRight", "Type"};
        // A name added to the interface belongs in this list too, or its missing file goes
        // unnoticed here.
        for (const QString &name : names)
            QVERIFY2(ResourceTable::builtIn().contains(IconImageProvider::iconPath(name)), qPrintable(name));
    }

    void iconIsDrawnInTheColourAtTheSize_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("accent 18") << "Dumbbell/ff5c38" << QSize(18, 18) << QColor("#ff5c38");
        QTest::newRow("large") << "User/4d9fff" << QSize(96, 96) << QColor("#4d9fff");
        // An id is the icon name, a slash and the colour in hex. Eight digits put alpha first: 80
        // is 128, followed by white.
        QTest::newRow("with alpha") << "Lock/80ffffff" << QSize(24, 24) << QColor(255, 255, 255, 128);
    }

    void iconIsDrawnInTheColourAtTheSize()
    {
        QFETCH(QString, id);
        QFETCH(QSize, size);
        QFETCH(QColor, colour);
        IconImageProvider provider(ResourceTable::builtIn());
        QSize reported;
        // One fixed format keeps the pixel checks independent of the format the provider draws in.
        const QImage image = provider.requestImage(id, &reported, size).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(image.size(), size);
        QCOMPARE(reported, size);
        // The most opaque pixel carries the colour; transparent pixels surround the strokes.
        QRgb strongest = 0;
        int transparent = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                if (qAlpha(pixel) > qAlpha(strongest))
                    strongest = pixel;
                transparent += qAlpha(pixel) == 0;
            }
        }
        QVERIFY(transparent > 0);
        // Alpha must match exactly, so at least one pixel has to be fully covered by a stroke. The
        // colour channels may differ by 2, which leaves room for rounding when colour is
        // multiplied by alpha and divided back.
        QCOMPARE(qAlpha(strongest), colour.alpha());
        QVERIFY(qAbs(qRed(strongest) - colour.red()) <= 2);
        QVERIFY(qAbs(qGreen(strongest) - colour.green()) <= 2);
        QVERIFY(qAbs(qBlue(strongest) - colour.blue()) <= 2);
    }

    void unknownIconOrPictureGivesNoImage()
    {
        IconImageProvider icons(ResourceTable::builtIn());
        // The null size pointer is part of the check: a caller may decline the reported size, even
        // when the request fails.
        QVERIFY(icons.requestImage(QStringLiteral("NoSuchIcon/ffffff"), nullptr, QSize(16, 16)).isNull());
        ResourceImageProvider pictures(ResourceTable::builtIn());
        QVERIFY(pictures.requestImage(QStringLiteral("assets/none.png"), nullptr, QSize()).isNull());
        // A table entry that is not a picture.
        QVERIFY(pictures.requestImage(QStringLiteral("fonts/inter-latin-400-normal.woff2"), nullptr, QSize()).isNull());
    }
};

QTEST_MAIN(TestImageProviders)
#include "tst_imageproviders.moc"
