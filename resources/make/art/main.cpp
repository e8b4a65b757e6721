// kovena-art: draws the product's data resources.
//   kovena-art emblem OUT.png
//   kovena-art icon SIZE OUT.png
//   kovena-art glow OUT.jpg
//   kovena-art psy ID OUT.jpg
//   kovena-art lines            (raw RGB24 frames on stdout)
//   kovena-art guide FONTDIR SOURCE.html OUT.pdf
#include "paint.h"
#include <QGuiApplication>
#include <QHashFunctions>
#include <QTextStream>
#include <cstdio>

QImage makeEmblem();
QImage makeIcon(int size);
QImage makeGlow();
QImage makePsy(const QString &id);
int writeLines(FILE *out);
int makeGuide(const QString &fontDir, const QString &source, const QString &out);

int main(int argc, char **argv)
{
    // Fixed hash order keeps the PDF font subsets byte-identical between runs.
    QHashSeed::setDeterministicGlobalSeed();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList a = app.arguments().mid(1);
    auto fail = [](const QString &m) { QTextStream(stderr) << m << "\n"; return 1; };
    if (a.isEmpty()) return fail("usage: kovena-art emblem|icon|glow|psy|lines|guide ...");
    const QString cmd = a[0];
    if (cmd == "emblem" && a.size() == 2) return savePng(makeEmblem(), a[1]) ? 0 : fail("write failed");
    if (cmd == "icon" && a.size() == 3) return savePng(makeIcon(a[1].toInt()), a[2]) ? 0 : fail("write failed");
    if (cmd == "glow" && a.size() == 2) return saveJpeg(makeGlow(), a[1], 90) ? 0 : fail("write failed");
    if (cmd == "psy" && a.size() == 3) {
        QImage img = makePsy(a[1]);
        if (img.isNull()) return fail("unknown psychotype " + a[1]);
        return saveJpeg(img, a[2], 95) ? 0 : fail("write failed");
    }
    if (cmd == "lines" && a.size() == 1) return writeLines(stdout);
    if (cmd == "guide" && a.size() == 4) return makeGuide(a[1], a[2], a[3]);
    return fail("bad arguments");
}
