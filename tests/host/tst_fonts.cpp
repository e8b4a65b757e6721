/*
 * Registers the embedded fonts once, then checks that Qt can find them by family and weight and
 * that mixed Latin and Cyrillic text is drawn from them. The font tests depend on initTestCase
 * having run, because registration changes the application's font database, which QFont and
 * QTextLayout consult. The last test stands apart and gives the decoding and renaming steps broken
 * input.
 */
#include "fontregistry.h"
#include "resourcetable.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QRawFont>
#include <QSet>
#include <QTest>
#include <QTextLayout>

using namespace kovena;

class TestFonts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this slot once before the others; the returned family names are kept for the
    // first test.
    void initTestCase() { m_families = fonts::registerAll(ResourceTable::builtIn()); }

    void registersBothHalvesOfBothFamilies()
    {
        for (const char *family : {"Inter", "Inter Cyr", "Inter Tight", "Inter Tight Cyr"})
            QVERIFY2(m_families.contains(QLatin1String(family)), family);
    }

    void everyWeightIsThere_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("weight");
        const auto add = [](const QString &family, std::initializer_list<int> weights) {
            for (int weight : weights)
                QTest::addRow("%s %d", qPrintable(family), weight) << family << weight;
        };
        add(QStringLiteral("Inter"), {400, 500, 600, 700});
        add(QStringLiteral("Inter Cyr"), {400, 500, 600, 700});
        // The display families are checked in the two heavy weights alone.
        add(QStringLiteral("Inter Tight"), {600, 700});
        add(QStringLiteral("Inter Tight Cyr"), {600, 700});
    }

    void everyWeightIsThere()
    {
        QFETCH(QString, family);
        QFETCH(int, weight);
        QFont font(family);
        font.setPixelSize(15);
        font.setWeight(QFont::Weight(weight));
        const QRawFont raw = QRawFont::fromFont(font);
        // Qt answers a request for a missing font with the nearest match, so the face actually
        // chosen is compared by name and weight.
        QCOMPARE(raw.familyName(), family);
        QCOMPARE(int(raw.weight()), weight);
    }

    // Mixed text set in "Inter" must be drawn with the two embedded halves, never a system face.
    void mixedTextIsDrawnInInterForBothScripts_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("cyrillic");
        QTest::newRow("text") << "Inter" << "Inter Cyr";
        QTest::newRow("display") << "Inter Tight" << "Inter Tight Cyr";
    }

    void mixedTextIsDrawnInInterForBothScripts()
    {
        QFETCH(QString, family);
        QFETCH(QString, cyrillic);
        QFont font(family);
        font.setPixelSize(15);
        // Bold is among the weights checked above for all four families, so neither half has to be
        // substituted.
        font.setWeight(QFont::Bold);
        QTextLayout layout(QStringLiteral("Тренировка Kovena — № 1 ёЁ"), font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        QSet<QString> used;
        for (const QGlyphRun &run : layout.glyphRuns())
            used.insert(run.rawFont().familyName());
        // Equality works both ways: a third family means some glyph came from elsewhere, and a
        // missing one means a script was not drawn by its own half.
        QCOMPARE(used, (QSet<QString>{family, cyrillic}));
    }

    void rejectsDataThatIsNotAFont()
    {
        QVERIFY(!fonts::decodeWoff2(QByteArray("wOF2 but not really")).has_value());
        QVERIFY(!fonts::decodeWoff2(QByteArray()).has_value());
        QVERIFY(!fonts::renameFamily(QByteArray(8, 'x'), QStringLiteral("Inter"), QStringLiteral("Inter Cyr")).has_value());
        // A font directory claiming 40 tables in 12 bytes.
        QByteArray truncated(12, '\0');
        // The table count is a big-endian 16-bit number at offset 4, so byte 5 is its low half.
        // Forty records of 16 bytes would need 640 bytes after the header.
        truncated[5] = 40;
        QVERIFY(!fonts::renameFamily(truncated, QStringLiteral("Inter"), QStringLiteral("Inter Cyr")).has_value());
    }

private:
    QStringList m_families;
};

QTEST_MAIN(TestFonts)
#include "tst_fonts.moc"
