/*
 * Compares the built-in ResourceTable with a manifest and a source folder whose locations are
 * compiled in as macros. manifest() supplies the expected paths and sourceBytes() the expected
 * contents, and the tests hold the table's index, lookups and reads against them. A small handmade
 * table covers data that cannot be unpacked, and media types are checked from the path alone.
 */
#include "resourcetable.h"

#include <QFile>
#include <QTest>

#include <algorithm>

using kovena::ResourceTable;

namespace {

// The path is the name looked up in the table, with its leading slash; the file is relative to
// KOVENA_RESOURCE_DIR.
struct ManifestEntry {
    QString path;
    QString file;
};

QList<ManifestEntry> manifest()
{
    QFile file(QStringLiteral(KOVENA_RESOURCE_MANIFEST));
    // An unreadable manifest gives an empty list, which the minimum of 12 entries in
    // holdsExactlyTheManifest turns into a failure.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QList<ManifestEntry> entries;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        // Lines that do not start with a slash, blank ones included, are no entries.
        if (!line.startsWith(QLatin1Char('/')))
            continue;
        // "/a.png  img/a.png" gives the path /a.png and the file img/a.png, however many spaces
        // lie between. A missing second field becomes an empty name instead of an access out of
        // range.
        const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        entries.append({fields.value(0), fields.value(1)});
    }
    return entries;
}

QByteArray sourceBytes(const QString &file)
{
    QFile f(QStringLiteral(KOVENA_RESOURCE_DIR "/") + file);
    // A file that cannot be read gives no bytes, and the round-trip test rejects an empty
    // expectation, so a missing source cannot pass as a match.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestResourceTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void holdsExactlyTheManifest()
    {
        const auto entries = manifest();
        QVERIFY(entries.size() >= 12);
        const auto &table = ResourceTable::builtIn();
        // Equal counts here and the lookup of each path below work together: the first catches
        // extra entries, the second missing ones.
        QCOMPARE(table.entries().size(), std::size_t(entries.size()));
        QVERIFY(std::is_sorted(table.entries().begin(), table.entries().end(),
                               [](const auto &a, const auto &b) { return a.path < b.path; }));
        for (const auto &entry : entries)
            QVERIFY2(table.contains(entry.path), qPrintable(entry.path));
    }

    void everyEntryRoundTripsByteForByte_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("file");
        // Each manifest path becomes a row of its own name, so a failure names the resource.
        for (const auto &entry : manifest())
            QTest::newRow(qPrintable(entry.path)) << entry.path << entry.file;
    }

    void everyEntryRoundTripsByteForByte()
    {
        QFETCH(QString, path);
        QFETCH(QString, file);
        const QByteArray expected = sourceBytes(file);
        QVERIFY(!expected.isEmpty());
        const auto &table = ResourceTable::builtIn();
        const auto *entry = table.find(path);
        QVERIFY(entry);
        // The entry's size is the length after unpacking, not the stored length.
        QCOMPARE(entry->size, std::size_t(expected.size()));
        const auto bytes = table.read(path);
        QVERIFY(bytes.has_value());
        QCOMPARE(*bytes, expected);
    }

    // WOFF2 is already compressed: Brotli adds a few bytes and the entry must still come back whole.
    void cyrillicFontIsStoredLargerAndStillExact()
    {
        const QString path = QStringLiteral("/fonts/inter-cyrillic-400-normal.woff2");
        const auto &table = ResourceTable::builtIn();
        const auto *entry = table.find(path);
        QVERIFY(entry);
        // Makes sure the font still is the case meant here. If it were stored smaller, the read
        // below would prove nothing about entries that grow.
        QVERIFY(entry->storedLength > entry->size);
        QCOMPARE(table.read(path).value_or(QByteArray()), sourceBytes(QStringLiteral("fonts/inter-cyrillic-400-normal.woff2")));
    }

    void lookupIsExact_data()
    {
        QTest::addColumn<QString>("path");
        // Each row is a near miss or an empty path, so a lookup that ignored case, added the slash
        // or matched by prefix would fail.
        QTest::newRow("no leading slash") << QStringLiteral("fonts/inter-latin-400-normal.woff2");
        QTest::newRow("other case") << QStringLiteral("/Fonts/inter-latin-400-normal.woff2");
        QTest::newRow("prefix only") << QStringLiteral("/fonts/inter-latin-400");
        QTest::newRow("trailing text") << QStringLiteral("/fonts/inter-latin-400-normal.woff2x");
        QTest::newRow("empty") << QString();
        QTest::newRow("root") << QStringLiteral("/");
    }

    void lookupIsExact()
    {
        QFETCH(QString, path);
        QVERIFY(!ResourceTable::builtIn().contains(path));
        QVERIFY(!ResourceTable::builtIn().read(path).has_value());
    }

    void damagedDataIsNotReturned()
    {
        static const unsigned char blob[] = {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff};
        // The entry covers all eight bytes of the blob. The index alone answers contains(), so the
        // path is known, while read() has to give nothing when unpacking fails.
        const ResourceTable::Entry index[] = {{"/a.png", 0, sizeof blob, 4}};
        const ResourceTable table(index, blob);
        QVERIFY(table.contains(QStringLiteral("/a.png")));
        QVERIFY(!table.read(QStringLiteral("/a.png")).has_value());
    }

    void mediaTypeByExtension_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("type");
        QTest::newRow("png") << "/assets/emblem-DGdve2xV.png" << "image/png";
        QTest::newRow("jpg") << "/assets/glow-DfIHFTY0.jpg" << "image/jpeg";
        QTest::newRow("mp4") << "/media/bg-lines.mp4" << "video/mp4";
        QTest::newRow("pdf") << "/media/sales-guide.pdf" << "application/pdf";
        QTest::newRow("woff2") << "/fonts/inter-latin-400-normal.woff2" << "font/woff2";
        QTest::newRow("svg") << "/icons/user.svg" << "image/svg+xml";
        QTest::newRow("unknown") << "/x.bin" << "application/octet-stream";
    }

    void mediaTypeByExtension()
    {
        QFETCH(QString, path);
        QFETCH(QString, type);
        // The call is static and needs no table, so the paths need not exist in it; an extension
        // it does not know gets the general binary type.
        QCOMPARE(ResourceTable::mediaType(path), type);
    }
};

QTEST_GUILESS_MAIN(TestResourceTable)
#include "tst_resourcetable.moc"
