// The sales guide PDF: a painted cover, then the HTML source laid out by
// QTextDocument on US Letter pages with running heads and page numbers.
#include "paint.h"
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QRadialGradient>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QAbstractTextDocumentLayout>
#include <QTextStream>
#include <cmath>
#include <map>

// Defined in emblem.cpp and glow.cpp; the parameter types must stay the same there, or the program
// does not link.
void paintEmblemInto(QPainter &p, const QRectF &box);
QImage glowImage(int w, int h, uint64_t seed);

namespace {
// Page geometry is in device pixels at this resolution: the page is 2550 x 3300, and the margins
// leave a text area CW x CH of 2010 x 2700.
const int DPI = 300;
const double PW = 8.5 * DPI, PH = 11 * DPI;             // US Letter, 612 x 792 pt
const double ML = 0.9 * DPI, MR = 0.9 * DPI, MT = 1.05 * DPI, MB = 0.95 * DPI;
const double CW = PW - ML - MR, CH = PH - MT - MB;
const QColor accent(0xFF, 0x5C, 0x38), ink(0x16, 0x18, 0x1F), muted(0x80, 0x84, 0x8E), hair(0xE3, 0xE4, 0xE8);

// The size is in points but the spacing in pixels, so spacing has to be adjusted by hand if DPI
// changes.
QFont font(const QString &family, double pt, int weight, double spacingPx = 0)
{
    QFont f(family);
    f.setPointSizeF(pt);
    f.setWeight(QFont::Weight(weight));
    if (spacingPx != 0) f.setLetterSpacing(QFont::AbsoluteSpacing, spacingPx);
    f.setKerning(true);
    return f;
}

void cover(QPainter &p)
{
    // The same dithered glow as the app's background, at print resolution / 2.
    p.drawImage(QRectF(0, 0, PW, PH), glowImage(1275, 1650, 0xC0BE5));
    // Bundle of fine strands, the same motif as the app's background.
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 28; ++i) {
        // Dividing by 27 puts the first of the 28 strands exactly on the curve ya and the last on
        // yb, with the others blended evenly between them.
        const double u = i / 27.0;
        QPainterPath path;
        for (int s = 0; s <= 60; ++s) {
            // The strands run from 100 pixels left of the page to 100 pixels right of it, so their
            // ends are never visible.
            const double x = -100 + s * (PW + 200) / 60.0;
            const double fx = x / PW;
            const double ya = PH * 0.70 + 240 * std::sin(fx * 4.2 + 0.6) - 420 * fx;
            const double yb = PH * 0.76 + 180 * std::sin(fx * 5.1 + 2.4) - 380 * fx;
            const double y = ya * (1 - u) + yb * u;
            if (s == 0) path.moveTo(x, y); else path.lineTo(x, y);
        }
        // Opacity is 130 at the two outer strands and falls to about 43 in the middle of the
        // bundle.
        p.setPen(QPen(QColor(255, 236, 222, int(40 + 90 * std::abs(2 * u - 1))), 2.2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
    // The box has nearly the emblem's own 264:300 proportions, so the fitted emblem fills it
    // almost completely.
    paintEmblemInto(p, QRectF(ML, 0.9 * DPI, 0.62 * DPI, 0.705 * DPI));
    p.setPen(Qt::white);
    p.setFont(font("Inter", 15, 600));
    p.drawText(QRectF(ML + 0.82 * DPI, 0.9 * DPI, 4 * DPI, 0.705 * DPI), Qt::AlignVCenter | Qt::AlignLeft, "Kovena");

    p.setPen(accent);
    p.setFont(font("Inter", 10, 600, 9));
    p.drawText(QRectF(ML, 2.75 * DPI, CW, 0.4 * DPI), Qt::AlignLeft | Qt::AlignBottom, "ПОСОБИЕ ДЛЯ МЕНЕДЖЕРОВ ПО ПРОДАЖАМ");
    p.setPen(Qt::white);
    p.setFont(font("Inter Tight", 44, 700, -4));
    p.drawText(QRectF(ML, 3.2 * DPI, CW, 2.0 * DPI), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               "Руководство\nпо продажам");
    p.setPen(QColor(255, 255, 255, 190));
    p.setFont(font("Inter", 13.5, 400));
    p.drawText(QRectF(ML, 5.05 * DPI, CW * 0.86, 1.2 * DPI), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               "От первого контакта до повторной сделки: этапы продажи, вопросы, презентация через ценность, "
               "психотипы клиентов, работа с возражениями и закрытие.");
    p.setPen(QColor(255, 255, 255, 150));
    p.setFont(font("Inter", 9.5, 500, 2));
    p.drawText(QRectF(ML, PH - 1.05 * DPI, CW, 0.4 * DPI), Qt::AlignLeft | Qt::AlignVCenter,
               "Тренажёр продаж Kovena  ·  Издание 1.0");
}

void runningHead(QPainter &p, int pdfPage, int pages, const QString &chapter)
{
    p.setPen(muted);
    p.setFont(font("Inter", 7.5, 600, 3));
    const QRectF head(ML, 0.52 * DPI, CW, 0.25 * DPI);
    p.drawText(head, Qt::AlignLeft | Qt::AlignVCenter, "KOVENA · РУКОВОДСТВО ПО ПРОДАЖАМ");
    p.setFont(font("Inter", 8, 500));
    p.drawText(head, Qt::AlignRight | Qt::AlignVCenter, chapter);
    p.fillRect(QRectF(ML, 0.80 * DPI, CW, 2.5), hair);
    // Drawn after the grey rule so that it covers its first 0.45 inch; starting 1.5 higher and
    // being 3 thicker, it stands out equally above and below.
    p.fillRect(QRectF(ML, 0.80 * DPI - 1.5, 0.45 * DPI, 5.5), accent);

    const QRectF foot(ML, PH - 0.62 * DPI, CW, 0.25 * DPI);
    p.setPen(muted);
    p.setFont(font("Inter", 8, 500));
    p.drawText(foot, Qt::AlignLeft | Qt::AlignVCenter, "Тренажёр продаж Kovena");
    p.setPen(ink);
    p.setFont(font("Inter", 8.5, 600));
    p.drawText(foot, Qt::AlignRight | Qt::AlignVCenter, QString("%1 / %2").arg(pdfPage).arg(pages));
}

struct Chapter { QString title; int page; };

// Chapters are the <h1> blocks; their page follows from where the layout put them.
std::vector<Chapter> chapters(QTextDocument &doc)
{
    std::vector<Chapter> out;
    auto *layout = doc.documentLayout();
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (b.blockFormat().headingLevel() != 1) continue;
        // Pages here count from 0 and leave out the cover. The layout is one tall column cut every
        // CH pixels, so a heading at 5500 is on page 2.
        const int page = int(layout->blockBoundingRect(b).top() / CH);
        QString t = b.text().simplified();
        t.remove(QRegularExpression("^\\d+\\.\\s*"));  // running head shows the bare title
        out.push_back({t, page});
    }
    return out;
}

// Both passes must be set up here alike, or the page numbers found by the first would not fit the
// second. The paint device makes the layout measure text at the writer's resolution, and the
// document margin is 0 because writeGuide places the text area itself.
void setUp(QTextDocument &doc, QPdfWriter &w, const QString &html)
{
    doc.documentLayout()->setPaintDevice(&w);
    doc.setDocumentMargin(0);
    doc.setDefaultFont(font("Inter", 10, 400));
    doc.setPageSize(QSizeF(CW, CH));
    doc.setHtml(html);
}
}  // namespace

static int writeGuide(const QString &fontDir, const QString &source, const QString &out)
{
    // Sorting by name gives a fixed loading order, whatever order the file system lists.
    const QStringList fonts = QDir(fontDir).entryList({"*.ttf"}, QDir::Files, QDir::Name);
    if (fonts.isEmpty()) {
        QTextStream(stderr) << "no fonts in " << fontDir << "\n";
        return 1;
    }
    for (const QString &f : fonts)
        if (QFontDatabase::addApplicationFont(fontDir + "/" + f) < 0) {
            QTextStream(stderr) << "cannot load font " << f << "\n";
            return 1;
        }
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) return 1;
    QString html = QString::fromUtf8(in.readAll());

    QPdfWriter w(out);
    w.setPdfVersion(QPagedPaintDevice::PdfVersion_1_4);
    w.setPageSize(QPageSize(QPageSize::Letter));
    // Without margins the painter's origin is the corner of the paper, from which ML, MT and the
    // other offsets are measured.
    w.setPageMargins(QMarginsF(0, 0, 0, 0));
    // Has to come before setUp, because the layout takes its font metrics from the writer.
    w.setResolution(DPI);
    w.setTitle("Руководство по продажам");
    w.setCreator("Kovena");

    // First pass finds each chapter's page, second fills the contents' page numbers.
    QTextDocument probe;
    setUp(probe, w, html);
    const std::vector<Chapter> first = chapters(probe);
    // Placeholders count chapters from 1. The 2 added covers the cover page and the count from 0,
    // so a chapter on layout page 0 is printed as page 2. The result holds as long as the digits
    // take no more lines than the placeholders did.
    for (size_t i = 0; i < first.size(); ++i)
        html.replace(QString("{{page:%1}}").arg(i + 1), QString::number(first[i].page + 2));
    QTextDocument doc;
    setUp(doc, w, html);
    const std::vector<Chapter> chs = chapters(doc);
    const int pages = doc.pageCount() + 1;

    QPainter p(&w);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    cover(p);
    for (int i = 0; i < doc.pageCount(); ++i) {
        // The writer already starts on a page, which the cover uses, so a new one is begun before
        // each text page.
        w.newPage();
        QString chapter;
        // The last chapter starting on or before this page wins, which relies on chapters being in
        // document order. Pages before the first heading get an empty title.
        for (const Chapter &c : chs)
            if (c.page <= i) chapter = c.title;
        runningHead(p, i + 2, pages, chapter);
        p.save();
        // Shifts this page's slice of the column to the top margin: for i = 2 the slice starts at
        // 5400 and lands at 315. The clip hides the neighbouring slices, and the restore below
        // gives the next running head plain page coordinates again.
        p.translate(ML, MT - i * CH);
        const QRectF clip(0, i * CH, CW, CH);
        p.setClipRect(clip);
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.clip = clip;
        ctx.palette.setColor(QPalette::Text, ink);
        doc.documentLayout()->draw(&p, ctx);
        p.restore();
    }
    // Ending the painter completes the PDF; makeGuide reopens the file only after the writer is
    // gone too.
    p.end();
    QTextStream(stderr) << "pages: " << pages << "\n";
    return 0;
}

// Qt stamps the current time into the file; a fixed stamp of the same length
// keeps the byte offsets valid and the output reproducible.
int makeGuide(const QString &fontDir, const QString &source, const QString &out)
{
    if (int rc = writeGuide(fontDir, source, out)) return rc;
    QFile f(out);
    if (!f.open(QIODevice::ReadWrite)) return 1;
    QByteArray pdf = f.readAll();
    static const QRegularExpression stamp("/CreationDate \\(D:\\d{14}Z\\)");
    // Latin-1 turns each byte into one character, so match positions are also byte positions.
    // Decoding as UTF-8 would shift them in binary data.
    const QRegularExpressionMatch m = stamp.match(QString::fromLatin1(pdf));
    if (!m.hasMatch()) return 0;
    pdf.replace(m.capturedStart(), m.capturedLength(), QByteArray("/CreationDate (D:20250101000000Z)"));
    // Reading left the position at the end. The new content is as long as the old, so overwriting
    // from the start leaves no remains.
    f.seek(0);
    return f.write(pdf) == pdf.size() ? 0 : 1;
}
