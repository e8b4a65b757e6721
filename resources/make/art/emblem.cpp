// The product emblem: a white-rimmed orange shield holding a bold geometric "K".
// Designed on a 264 x 300 grid; the app icon reuses the same geometry.
#include "paint.h"
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QLinearGradient>
#include <cmath>

namespace {
const double GW = 264, GH = 300;

// Shield outline shrunk evenly by `in` (approximate offset, enough for a rim).
QPainterPath shield(double in)
{
    const double l = 10 + in, r = GW - 10 - in, t = 10 + in;
    const double rad = std::max(8.0, 46 - in);
    const double sideEnd = 168;               // where the sides start to bend inwards
    const double tipY = GH - 8 - in * 1.45;  // bottom point, pulled up more than the sides
    const double cx = GW / 2;
    QPainterPath p;
    p.moveTo(l, t + rad);
    p.quadTo(l, t, l + rad, t);
    p.lineTo(r - rad, t);
    p.quadTo(r, t, r, t + rad);
    p.lineTo(r, sideEnd);
    p.cubicTo(r, sideEnd + 62, cx + 62, tipY - 22, cx + 10, tipY - 3);
    p.quadTo(cx, tipY + 1, cx - 10, tipY - 3);
    p.cubicTo(cx - 62, tipY - 22, l, sideEnd + 62, l, sideEnd);
    p.closeSubpath();
    return p;
}

// The letter: a stem plus two arms cut flat at the cap and base lines.
QPainterPath letterK(double stroke, double top, double bottom, double stemX)
{
    QPainterPath stem;
    stem.addRect(QRectF(stemX, top, stroke, bottom - top));
    const double mid = top + (bottom - top) * 0.56;
    QPainterPathStroker st;
    st.setWidth(stroke);
    st.setCapStyle(Qt::FlatCap);
    st.setJoinStyle(Qt::MiterJoin);
    QPainterPath up;
    up.moveTo(stemX + stroke * 0.5, mid + stroke * 0.35);
    up.lineTo(stemX + stroke * 0.5 + (bottom - top) * 0.78, top - stroke * 0.9);
    QPainterPath down;
    down.moveTo(stemX + stroke * 1.15, mid - stroke * 0.45);
    down.lineTo(stemX + stroke * 1.15 + (bottom - top) * 0.62, bottom + stroke * 0.9);
    QPainterPath arms = st.createStroke(up).united(st.createStroke(down));
    QPainterPath band;
    band.addRect(QRectF(stemX, top, GW, bottom - top));
    return stem.united(arms.intersected(band)).simplified();
}

// Paints the emblem into the 264 x 300 grid of the painter; `small` thickens
// the letter and drops the rim so the mark survives at a handful of pixels.
void paintEmblem(QPainter &p, bool small)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const double rim = small ? 0 : 11;
    if (!small) {
        p.setBrush(Qt::white);
        p.drawPath(shield(0));
    }
    QPainterPath inner = shield(rim);
    QLinearGradient g(0, 10, 0, GH);
    g.setColorAt(0, QColor(0xFF, 0x7A, 0x4A));
    g.setColorAt(0.55, QColor(0xFF, 0x5C, 0x38));
    g.setColorAt(1, QColor(0xE2, 0x3B, 0x24));
    p.setBrush(g);
    p.drawPath(inner);
    // A darker right half gives the crest a folded, faceted look.
    p.save();
    p.setClipPath(inner);
    QLinearGradient f(0, 10, 0, GH);
    f.setColorAt(0, QColor(0xC8, 0x2A, 0x12, 60));
    f.setColorAt(1, QColor(0x90, 0x18, 0x08, 90));
    p.setBrush(f);
    p.drawRect(QRectF(GW / 2, 0, GW / 2, GH));
    p.restore();

    const double stroke = small ? 52 : 40;
    const double top = small ? 62 : 68, bottom = small ? 224 : 218;
    const double stemX = small ? 58 : 72;
    QPainterPath k = letterK(stroke, top, bottom, stemX);
    if (!small) {
        // Soft shade under the letter lifts it off the shield.
        p.save();
        p.setClipPath(inner);
        p.translate(0, 5);
        p.setBrush(QColor(0x7A, 0x12, 0x00, 70));
        p.drawPath(k);
        p.restore();
    }
    p.setBrush(Qt::white);
    p.drawPath(k);
}
}  // namespace

// Vector emblem fitted into `box` (keeps the 264 x 300 proportions), for documents.
void paintEmblemInto(QPainter &p, const QRectF &box)
{
    p.save();
    const double scale = std::min(box.width() / GW, box.height() / GH);
    p.translate(box.center().x() - GW * scale / 2, box.center().y() - GH * scale / 2);
    p.scale(scale, scale);
    paintEmblem(p, false);
    p.restore();
}

QImage makeEmblem()
{
    QImage img(int(GW), int(GH), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    paintEmblem(p, false);
    p.end();
    return img.convertToFormat(QImage::Format_ARGB32);
}

// Square application icon. Large sizes keep the rim; from 32 px down the
// simpler form is drawn straight at the target size, not scaled down.
QImage makeIcon(int size)
{
    const bool small = size <= 32;
    const int ss = small ? 1 : 4;  // large sizes: draw bigger, then reduce once
    const int S = size * ss;
    QImage img(S, S, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    const double pad = small ? 0 : S * 0.02;
    const double scale = (S - 2 * pad) / GH;
    p.translate((S - GW * scale) / 2, pad);
    p.scale(scale, scale);
    paintEmblem(p, small);
    p.end();
    if (ss > 1)
        img = img.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return img.convertToFormat(QImage::Format_ARGB32);
}
