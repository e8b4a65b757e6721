// Every data entry of the table is of the kind and size the screens expect, so a wrong
// regeneration of an asset is caught here rather than on screen.
#include "resourcetable.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImageReader>
#include <QPdfDocument>
#include <QTest>
#include <QtEndian>

using kovena::ResourceTable;

namespace {

// A path the table lacks comes back as an empty array, so each test checks the bytes themselves
// before it decodes them.
QByteArray entry(const QString &path)
{
    return ResourceTable::builtIn().read(path).value_or(QByteArray());
}

/** The few facts of an MP4 file the background video must have, read from its boxes. */
struct Mp4Facts {
    int tracks = 0;
    int videoTracks = 0;
    int audioTracks = 0;
    QByteArray codec;
    int width = 0;
    int height = 0;
    double seconds = 0;
    quint32 samples = 0;
};

// Steps over the sibling boxes in [from, to) and calls itself on the ranges inside containers,
// adding to one shared facts record. handler receives the type from an hdlr box at this level or
// below, except inside a trak. A bad size ends this level early and keeps what was found.
void walk(const QByteArray &data, qsizetype from, qsizetype to, Mp4Facts &facts, QByteArray &handler)
{
    qsizetype at = from;
    while (at + 8 <= to) {
        quint64 size = qFromBigEndian<quint32>(data.constData() + at);
        const QByteArray type = data.mid(at + 4, 4);
        qsizetype header = 8;
        // A size of 1 means a 64-bit length follows the type, so the header takes 16 bytes.
        // Without room for it the size stays 1 and the check below refuses the box.
        if (size == 1 && at + 16 <= to) {
            size = qFromBigEndian<quint64>(data.constData() + at + 8);
            header = 16;
        } else if (size == 0) {
            size = quint64(to - at);
        }
        // The size counts the header, so a plain box of size 5 is refused: the next one would
        // start inside this header.
        if (size < quint64(header) || at + qsizetype(size) > to)
            return;
        const qsizetype body = at + header;
        const qsizetype end = at + qsizetype(size);
        if (type == "moov" || type == "mdia" || type == "minf" || type == "stbl") {
            walk(data, body, end, facts, handler);
        } else if (type == "trak") {
            ++facts.tracks;
            // A handler of its own keeps one track's hdlr from counting for another. The counting
            // waits for the nested walk because hdlr lies deeper, in mdia.
            QByteArray trackHandler;
            walk(data, body, end, facts, trackHandler);
            facts.videoTracks += trackHandler == "vide";
            facts.audioTracks += trackHandler == "soun";
        } else if (type == "mvhd") {
            // The first body byte is the version. Version 1 stores two 64-bit times before the
            // scale, which moves it from 12 (4 + 4 + 4) to 20 (4 + 8 + 8).
            const bool v1 = data.at(body) == 1;
            const quint32 scale = qFromBigEndian<quint32>(data.constData() + body + (v1 ? 20 : 12));
            const quint64 duration = v1 ? qFromBigEndian<quint64>(data.constData() + body + 24)
                                        : qFromBigEndian<quint32>(data.constData() + body + 16);
            // A duration of 10040 at scale 1000 gives 10.04 seconds; scale 0 gives 0 instead of a
            // division by zero.
            facts.seconds = scale ? double(duration) / scale : 0;
        } else if (type == "tkhd") {
            const bool v1 = data.at(body) == 1;
            const qsizetype dims = body + (v1 ? 88 : 76);
            const quint32 w = qFromBigEndian<quint32>(data.constData() + dims);
            const quint32 h = qFromBigEndian<quint32>(data.constData() + dims + 4);
            // Sizes are 16.16 fixed point: 1280 is stored as 0x05000000. A track without a picture
            // has zeros here and must not overwrite the video's size.
            if (w && h) {
                facts.width = int(w >> 16);
                facts.height = int(h >> 16);
            }
        } else if (type == "hdlr") {
            handler = data.mid(body + 8, 4);
        } else if (type == "stsd") {
            // Skips version, flags and entry count (8 bytes), then the first entry's size (4), to
            // reach its four-letter codec.
            facts.codec = data.mid(body + 8 + 4, 4);
        } else if (type == "stsz") {
            facts.samples = qFromBigEndian<quint32>(data.constData() + body + 8);
        }
        at = end;
    }
}

Mp4Facts mp4Facts(const QByteArray &data)
{
    Mp4Facts facts;
    QByteArray handler;
    walk(data, 0, data.size(), facts, handler);
    return facts;
}

} // namespace

class TestDataResources : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pictures_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("alpha");
        QTest::newRow("emblem") << "/assets/emblem-DGdve2xV.png" << QByteArray("png") << QSize(264, 300) << true;
        QTest::newRow("glow") << "/assets/glow-DfIHFTY0.jpg" << QByteArray("jpeg") << QSize(2838, 1504) << false;
        for (const char *type : {"vlastny-abyheDmn", "dostigator-BfTDr7xw", "sistemny-D1j6kRgH", "hranitel-DwllsUuJ",
                                 "vyzhiv-CpwNDmij"}) {
            QTest::newRow(type) << QStringLiteral("/assets/psy-%1.jpg").arg(QLatin1String(type)) << QByteArray("jpeg")
                                << QSize(1376, 768) << false;
        }
    }

    void pictures()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, format);
        QFETCH(QSize, size);
        QFETCH(bool, alpha);
        QByteArray bytes = entry(path);
        QVERIFY(!bytes.isEmpty());
        QBuffer buffer(&bytes);
        QImageReader reader(&buffer);
        // Format and size come from the header, so they are asked before read() moves the reader
        // on. The full decode then catches damaged pixel data behind a good header.
        QCOMPARE(reader.format(), format);
        QCOMPARE(reader.size(), size);
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
        QCOMPARE(image.hasAlphaChannel(), alpha);
        if (alpha) {
            // The emblem stands free: its corners are transparent.
            QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
            QCOMPARE(qAlpha(image.pixel(image.width() - 1, image.height() - 1)), 0);
        }
    }

    void guideDocument()
    {
        QByteArray bytes = entry(QStringLiteral("/media/sales-guide.pdf"));
        QVERIFY(bytes.startsWith("%PDF-1.4"));
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        // Declared after the buffer and the bytes it reads from, so it is destroyed before them.
        QPdfDocument document;
        document.load(&buffer);
        QCOMPARE(document.status(), QPdfDocument::Status::Ready);
        QCOMPARE(document.pageCount(), 20);
        for (int page = 0; page < document.pageCount(); ++page) {
            QCOMPARE(document.pagePointSize(page), QSizeF(612, 792));
            // Whitespace is collapsed first, so a page of blanks or bare pictures cannot reach 200
            // characters.
            QVERIFY2(document.getAllText(page).text().simplified().size() > 200, qPrintable(QString::number(page)));
        }
        QVERIFY(document.getAllText(0).text().contains(QStringLiteral("продаж")));
    }

    void backgroundVideo()
    {
        const QByteArray bytes = entry(QStringLiteral("/media/bg-lines.mp4"));
        QCOMPARE(bytes.mid(4, 4), QByteArray("ftyp"));
        const Mp4Facts facts = mp4Facts(bytes);
        QCOMPARE(facts.tracks, 1);
        QCOMPARE(facts.videoTracks, 1);
        QCOMPARE(facts.audioTracks, 0);
        QCOMPARE(facts.codec, QByteArray("avc1"));
        QCOMPARE(QSize(facts.width, facts.height), QSize(1280, 704));
        // The length agrees with the sample count below: 241 / 24 is about 10.04.
        QVERIFY2(qAbs(facts.seconds - 10.04) < 0.01, qPrintable(QString::number(facts.seconds)));
        QCOMPARE(facts.samples, quint32(241)); // 24 frames a second
    }
};

QTEST_MAIN(TestDataResources)
#include "tst_dataresources.moc"
