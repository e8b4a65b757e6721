// Psychotype pictures: one luminous emblem per client type on a dark field,
// lit in the type's colour. The emblem sits in the upper middle because the
// app crops these pictures at the sides and lays a caption over the bottom.
#include "paint.h"
#include <QPainter>
#include <QPainterPath>
#include <QLinearGradient>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

namespace {
// The drawing code below uses plain pixel distances from C rather than fractions of W and H, so
// changing the picture size moves the background but does not rescale the emblems or rings.
const int W = 1376, H = 768;
const QPointF C(688, 300);  // emblem centre

QColor mix(const QColor &a, const QColor &b, double t)
{
    // Runs from a at t = 0 to b at t = 1. The alpha of both inputs is ignored and the result is
    // opaque, so transparency has to be applied after mixing, as alpha(mix(...), n).
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}
QColor alpha(QColor c, int a) { c.setAlpha(a); return c; }

// Dark field with a coloured halo behind the emblem and a faint pedestal of light under it.
QImage background(const QColor &col, uint64_t seed)
{
    const RGBf base = rgbf(QColor(0x07, 0x08, 0x0C));
    const RGBf tint = rgbf(col);
    FloatCanvas c(W, H, base);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            // The half pixel samples pixel centres. The offsets are fractions of width and height,
            // so equal falloff in them gives a glow stretched sideways on this wide picture.
            const double fx = (x + 0.5 - C.x()) / W, fy = (y + 0.5 - C.y()) / H;
            const double halo = 0.26 * std::exp(-9.0 * (fx * fx * 2.2 + fy * fy * 1.1));
            const double wide = 0.07 * std::exp(-2.5 * (fx * fx + fy * fy));
            // Divided by its own reach, the pedestal drops to 1/e about 275 px sideways and 27 px
            // up or down from (688, 540). At that point halo, wide and pedestal add up to about
            // 0.10 + 0.05 + 0.16 of the tint.
            const double px = (x + 0.5 - C.x()) / (W * 0.20), py = (y + 0.5 - 540) / (H * 0.035);
            const double pedestal = 0.16 * std::exp(-(px * px + py * py));
            const double k = halo + wide + pedestal;
            // Edges and the caption zone sink towards black.
            const double vx = (x + 0.5) / W - 0.5, vy = (y + 0.5) / H - 0.42;
            // Distance is taken from a point 42% down the picture, so the bottom corners (0.77
            // away) lie further out than the top ones (0.65).
            const double vig = 1.0 - 0.55 * smooth01(0.18f, 0.75f, float(std::sqrt(vx * vx + vy * vy)));
            RGBf &p = c.at(x, y);
            p.r = float((base.r + tint.r * k) * vig);
            p.g = float((base.g + tint.g * k) * vig);
            p.b = float((base.b + tint.b * k) * vig);
        }
    }
    // The float field is quantised here, once. addInto later needs premultiplied ARGB, hence the
    // conversion.
    return c.toImage(seed, 1.6).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Thin orbit rings, a dotted ring and drifting specks around the emblem.
void decor(QPainter &p, const QColor &col, uint64_t seed, bool grid)
{
    p.save();
    p.translate(C);
    p.setBrush(Qt::NoBrush);
    if (grid) {
        // Blueprint grid that fades out away from the centre.
        for (int i = -14; i <= 14; ++i) {
            for (int j = -8; j <= 8; ++j) {
                // Rows count 1.3 times their distance, so the grid fades sooner vertically.
                // Opacity is 38 at the centre, 17 at i = 5 and 1 at i = 9 on the middle row; by i
                // = 10 it is gone, so the loop bounds reach past the visible part.
                const double d = std::hypot(i * 48.0, j * 48.0 * 1.3);
                const int a = int(std::max(0.0, 38 - d * 0.085));
                if (a <= 0) continue;
                p.setPen(QPen(alpha(col, a), 1));
                // Each cell draws only its top and left edges. Drawing all four would lay
                // neighbouring translucent lines twice and make them brighter.
                p.drawLine(QPointF(i * 48, j * 48), QPointF(i * 48 + 48, j * 48));
                p.drawLine(QPointF(i * 48, j * 48), QPointF(i * 48, j * 48 + 48));
            }
        }
    }
    p.setPen(QPen(alpha(col, 46), 1.5));
    p.drawEllipse(QPointF(0, 0), 262, 262);
    p.setPen(QPen(alpha(col, 26), 1.2));
    p.drawEllipse(QPointF(0, 0), 345, 345);
    p.setPen(Qt::NoPen);
    p.setBrush(alpha(mix(col, Qt::white, 0.3), 80));
    for (int i = 0; i < 120; ++i) {
        const double a = i * 2 * std::numbers::pi / 120;
        p.drawEllipse(QPointF(302 * std::cos(a), 302 * std::sin(a)), 1.6, 1.6);
    }
    // Each speck takes four numbers from the generator, in the order angle, radius, size, opacity.
    // Adding, removing or reordering a draw changes the specks that follow.
    Rng rng(seed);
    for (int i = 0; i < 140; ++i) {
        const double a = rng.range(0, 2 * std::numbers::pi);
        // The power pulls specks towards the emblem: a middling draw of 0.5 gives 0.33 and a
        // radius of about 291, where an even spread would give 380.
        const double r = 120 + 520 * std::pow(rng.uni(), 1.6);
        const double s = rng.range(0.8, 2.6);
        // Specks dim with distance, down to a floor of 0.15 that takes over beyond radius 595 and
        // keeps the outermost ones from vanishing.
        const int al = int(rng.range(30, 150) * std::max(0.15, 1.0 - r / 700));
        p.setBrush(alpha(mix(col, Qt::white, 0.5), al));
        p.drawEllipse(QPointF(r * std::cos(a) * 1.25, r * std::sin(a) * 0.8), s, s);
    }
    p.restore();
}

QLinearGradient vfill(const QColor &col, double y0, double y1, int a0, int a1)
{
    // The gradient lives in the painter's coordinates, not the shape's, so y0 and y1 have to match
    // the top and bottom of what is filled. Outside them the end colours simply continue.
    QLinearGradient g(0, y0, 0, y1);
    g.setColorAt(0, alpha(col, a0));
    g.setColorAt(1, alpha(col, a1));
    return g;
}

QPen line(const QColor &c, double w)
{
    QPen pen(c, w);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

// Four-point sparkle.
QPainterPath sparkle(QPointF c, double r)
{
    QPainterPath s;
    s.moveTo(c.x(), c.y() - r);
    // With the centre as control point of each quarter, the sides bend inwards between the four
    // tips; straight lines would give a plain diamond.
    s.quadTo(c.x(), c.y(), c.x() + r, c.y());
    s.quadTo(c.x(), c.y(), c.x(), c.y() + r);
    s.quadTo(c.x(), c.y(), c.x() - r, c.y());
    s.quadTo(c.x(), c.y(), c.x(), c.y() - r);
    return s;
}

// Dominant: a crown under a fan of rays.
void drawVlastny(QPainter &p, const QColor &col, const QColor &light)
{
    p.setPen(Qt::NoPen);
    for (int i = 0; i <= 24; ++i) {
        // Because y grows downwards, angles from π to 2π cover the upper half: i = 0 points left,
        // 12 straight up, 24 right. Even rays are the long bright ones, so the fan begins and ends
        // with one.
        const double a = std::numbers::pi * (1.0 + i / 24.0);
        const double r0 = 205, r1 = (i % 2) ? 235 : 268;
        p.setPen(QPen(alpha(light, (i % 2) ? 70 : 120), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(r0 * std::cos(a), r0 * std::sin(a) - 10), QPointF(r1 * std::cos(a), r1 * std::sin(a) - 10));
    }
    QPainterPath crown;
    crown.moveTo(-150, 70);
    crown.lineTo(-175, -95);
    crown.lineTo(-82, -8);
    crown.lineTo(0, -150);
    crown.lineTo(82, -8);
    crown.lineTo(175, -95);
    crown.lineTo(150, 70);
    crown.closeSubpath();
    p.setBrush(vfill(col, -150, 70, 150, 40));
    p.setPen(line(light, 7));
    p.drawPath(crown);
    QPainterPath band;
    band.addRoundedRect(QRectF(-156, 92, 312, 38), 10, 10);
    // Only the brush changes here; the band is outlined with the pen left over from the crown.
    p.setBrush(vfill(col, 92, 130, 170, 90));
    p.drawPath(band);
    p.setPen(Qt::NoPen);
    p.setBrush(light);
    // These centres repeat the crown's three tips, so move them together with the path above.
    for (QPointF j : {QPointF(-175, -95), QPointF(0, -150), QPointF(175, -95)}) p.drawEllipse(j, 14, 14);
    QPainterPath gem;
    gem.moveTo(0, -4); gem.lineTo(24, 30); gem.lineTo(0, 64); gem.lineTo(-24, 30); gem.closeSubpath();
    p.drawPath(gem);
    for (int x : {-92, 92}) p.drawEllipse(QPointF(x, 111), 7, 7);
}

// Achiever: rising bars crossed by a climbing arrow.
void drawDostigator(QPainter &p, const QColor &col, const QColor &light)
{
    p.setPen(QPen(alpha(light, 110), 3));
    p.drawLine(QPointF(-225, 150), QPointF(225, 150));
    // Left edges and heights of the bars. A step of 88 with a width of 64 leaves gaps of 24, and
    // the bars share a base at y = 132, so the tallest tops out at -148.
    const double xs[] = {-170, -82, 6, 94}, hs[] = {80, 140, 205, 280};
    for (int i = 0; i < 4; ++i) {
        QPainterPath bar;
        bar.addRoundedRect(QRectF(xs[i], 132 - hs[i], 64, hs[i]), 10, 10);
        p.setBrush(vfill(col, 132 - hs[i], 132, 190, 50));
        p.setPen(line(alpha(light, 220), 5));
        p.drawPath(bar);
    }
    QPainterPath arrow;
    arrow.moveTo(-225, 95);
    arrow.cubicTo(-90, 90, 40, -10, 178, -178);
    p.setBrush(Qt::NoBrush);
    p.setPen(line(QColor(255, 245, 235), 9));
    p.drawPath(arrow);
    // Head along the end tangent.
    const QPointF tip(196, -200), dir = QPointF(178, -178) - QPointF(40, -10);
    const double len = std::hypot(dir.x(), dir.y());
    const QPointF u(dir.x() / len, dir.y() / len), n(-u.y(), u.x());
    QPainterPath head;
    head.moveTo(tip + u * 10);
    // The head reaches 46 back from the tip while the shaft ends about 28 behind it, so the
    // shaft's round end is hidden inside the head.
    head.lineTo(tip - u * 46 + n * 30);
    head.lineTo(tip - u * 46 - n * 30);
    head.closeSubpath();
    p.setPen(line(QColor(255, 245, 235), 4));
    p.setBrush(QColor(255, 245, 235));
    p.drawPath(head);
    p.setPen(Qt::NoPen);
    p.setBrush(light);
    p.drawPath(sparkle(QPointF(-150, -150), 30));
    p.drawPath(sparkle(QPointF(-100, -205), 14));
}

// Systematic: a cube inside a hexagon, wired out to nodes like a circuit.
void drawSistemny(QPainter &p, const QColor &col, const QColor &light)
{
    const double R = 175;
    QPointF v[6];
    for (int k = 0; k < 6; ++k) {
        // Corners go clockwise from the top: 0 top, 1 upper right, 2 lower right, 3 bottom, 4
        // lower left, 5 upper left. The faces and spokes below rely on this numbering.
        const double a = (-90 + 60 * k) * std::numbers::pi / 180;
        v[k] = QPointF(R * std::cos(a), R * std::sin(a));
    }
    const QPointF o(0, 0);
    auto face = [&](QPointF a, QPointF b, QPointF c, int al) {
        QPainterPath f;
        // Three neighbouring corners plus the centre make one rhombus, and three of those tile the
        // hexagon. They meet along the lines from the centre to corners 1, 3 and 5, the very
        // spokes drawn later.
        f.moveTo(o); f.lineTo(a); f.lineTo(b); f.lineTo(c); f.closeSubpath();
        p.setBrush(alpha(col, al));
        p.drawPath(f);
    };
    p.setPen(Qt::NoPen);
    face(v[5], v[0], v[1], 150);  // top face, brightest
    face(v[1], v[2], v[3], 85);
    face(v[3], v[4], v[5], 45);
    // Circuit traces from every corner.
    p.setBrush(Qt::NoBrush);
    for (int k = 0; k < 6; ++k) {
        const QPointF d = v[k] / R;
        const QPointF a = v[k] + d * 55;
        const QPointF b = a + QPointF(d.x() >= 0 ? 48 : -48, 0);
        p.setPen(line(alpha(light, 150), 3));
        QPainterPath t;
        t.moveTo(v[k]); t.lineTo(a); t.lineTo(b);
        p.drawPath(t);
        p.setPen(line(alpha(light, 200), 3));
        // The node sits 8 beyond the trace's end with a radius of 8, so the line stops at its rim
        // and does not cross the unfilled circle.
        p.drawEllipse(b + QPointF(d.x() >= 0 ? 8 : -8, 0), 8, 8);
    }
    p.setPen(line(light, 6));
    QPainterPath hex;
    hex.moveTo(v[0]);
    for (int k = 1; k < 6; ++k) hex.lineTo(v[k]);
    hex.closeSubpath();
    p.drawPath(hex);
    p.setPen(line(alpha(light, 230), 4));
    for (int k : {1, 3, 5}) p.drawLine(o, v[k]);
    // Inner small hexagon: detail within structure.
    p.setPen(line(alpha(light, 120), 2));
    QPainterPath ih;
    for (int k = 0; k < 6; ++k) {
        const QPointF q = v[k] * 0.42;
        if (k == 0) ih.moveTo(q); else ih.lineTo(q);
    }
    ih.closeSubpath();
    p.drawPath(ih);
    p.setPen(line(light, 3.5));
    // Opaque discs drawn after the outline, spokes and traces cover the places where these meet at
    // the corners.
    p.setBrush(QColor(0x0B, 0x0D, 0x14));
    for (int k = 0; k < 6; ++k) p.drawEllipse(v[k], 11, 11);
    p.setBrush(light);
    p.drawEllipse(o, 10, 10);
}

// Keeper: a heart held in two cupped hands.
void drawHranitel(QPainter &p, const QColor &col, const QColor &light)
{
    QPainterPath heart;
    heart.moveTo(0, -55);
    heart.cubicTo(30, -118, 122, -118, 122, -40);
    heart.cubicTo(122, 20, 45, 62, 0, 100);
    heart.cubicTo(-45, 62, -122, 20, -122, -40);
    heart.cubicTo(-122, -118, -30, -118, 0, -55);
    // The gradient's centre lies up and left of the heart's middle, which makes the fill look lit
    // from that side.
    QRadialGradient g(QPointF(-20, -40), 170);
    g.setColorAt(0, alpha(mix(col, Qt::white, 0.55), 235));
    g.setColorAt(0.6, alpha(col, 170));
    g.setColorAt(1, alpha(col, 80));
    p.setBrush(g);
    p.setPen(line(light, 6));
    p.drawPath(heart);
    p.setBrush(Qt::NoBrush);
    // Each x is multiplied by side, so one set of curves gives both hands as mirror images.
    for (int side : {-1, 1}) {
        QPainterPath palm;
        palm.moveTo(side * 30, 190);
        palm.cubicTo(side * 170, 185, side * 235, 70, side * 200, -60);
        p.setPen(line(light, 9));
        p.drawPath(palm);
        QPainterPath finger;
        finger.moveTo(side * 80, 160);
        finger.cubicTo(side * 165, 150, side * 205, 80, side * 190, 5);
        p.setPen(line(alpha(light, 130), 4));
        p.drawPath(finger);
        QPainterPath thumb;
        thumb.moveTo(side * 200, -60);
        thumb.cubicTo(side * 192, -110, side * 175, -140, side * 150, -165);
        p.setPen(line(alpha(light, 200), 7));
        p.drawPath(thumb);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(light);
    p.drawPath(sparkle(QPointF(-60, -170), 16));
    p.drawPath(sparkle(QPointF(85, -190), 10));
}

// Survivor: a double-walled shield with a keyhole inside a guarded perimeter.
void drawVyzhiv(QPainter &p, const QColor &col, const QColor &light)
{
    // Scaling is about the emblem centre, so the 0.86 copy sits inside the full one with a gap of
    // 21 at the sides and about 26 at the top.
    auto shieldPath = [](double s) {
        QPainterPath sp;
        sp.moveTo(0, -185 * s);
        sp.cubicTo(55 * s, -150 * s, 110 * s, -140 * s, 150 * s, -140 * s);
        sp.lineTo(150 * s, 0);
        sp.cubicTo(150 * s, 95 * s, 70 * s, 160 * s, 0, 195 * s);
        sp.cubicTo(-70 * s, 160 * s, -150 * s, 95 * s, -150 * s, 0);
        sp.lineTo(-150 * s, -140 * s);
        sp.cubicTo(-110 * s, -140 * s, -55 * s, -150 * s, 0, -185 * s);
        sp.closeSubpath();
        return sp;
    };
    QPen dash(alpha(light, 150), 3, Qt::CustomDashLine, Qt::RoundCap);
    // Dash lengths count in pen widths: at width 3 this means 18 px on and 15 px off, before the
    // round caps lengthen each dash by 3.
    dash.setDashPattern({6, 5});
    p.setPen(dash);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(0, 0), 238, 238);
    p.setPen(line(alpha(light, 180), 4));
    for (int k = 0; k < 4; ++k) {
        const double a = k * std::numbers::pi / 2;
        p.drawLine(QPointF(222 * std::cos(a), 222 * std::sin(a)), QPointF(254 * std::cos(a), 254 * std::sin(a)));
    }
    p.setBrush(vfill(col, -185, 195, 140, 30));
    p.setPen(line(light, 7));
    p.drawPath(shieldPath(1.0));
    p.setBrush(Qt::NoBrush);
    p.setPen(line(alpha(light, 120), 2.5));
    p.drawPath(shieldPath(0.86));
    QPainterPath key;
    key.addEllipse(QPointF(0, -25), 36, 36);
    QPainterPath stem;
    stem.moveTo(-14, -5); stem.lineTo(14, -5); stem.lineTo(24, 80); stem.lineTo(-24, 80); stem.closeSubpath();
    // Circle and stem overlap between y = -5 and 11. Put into one path without uniting, the
    // default odd-even fill would leave that overlap empty.
    key = key.united(stem);
    p.setPen(Qt::NoPen);
    p.setBrush(mix(light, Qt::white, 0.3));
    p.drawPath(key);
}

// A draw function gets a painter whose origin is already the emblem centre, and has to set its own
// pen and brush. The seed feeds three noise streams in makePsy: 11 gives 11 for the background, 78
// for the decor and 1446 for the grain.
struct Kind { const char *id; QColor col; uint64_t seed; void (*draw)(QPainter &, const QColor &, const QColor &); };
const Kind kinds[] = {
    {"vlastny", QColor(0xff, 0x4d, 0x4d), 11, drawVlastny},
    {"dostigator", QColor(0xff, 0x90, 0x40), 22, drawDostigator},
    {"sistemny", QColor(0x4d, 0x9f, 0xff), 33, drawSistemny},
    {"hranitel", QColor(0xa3, 0x7b, 0xff), 44, drawHranitel},
    {"vyzhiv", QColor(0xd9, 0xc3, 0xa0), 55, drawVyzhiv},
};
}  // namespace

QImage makePsy(const QString &id)
{
    const Kind *k = nullptr;
    for (const Kind &c : kinds)
        if (id == QLatin1String(c.id)) k = &c;
    // An unknown id yields a null image, which the caller has to check for.
    if (!k) return {};
    const QColor light = mix(k->col, Qt::white, 0.45);

    QImage img = background(k->col, k->seed);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        decor(p, k->col, k->seed * 7 + 1, id == "sistemny");
    }
    // The emblem gets its own transparent layer so that the blurs spread its light alone, not the
    // rings and specks already in img. A new QImage holds undefined pixels, hence the fill.
    QImage sym(W, H, QImage::Format_ARGB32_Premultiplied);
    sym.fill(Qt::transparent);
    {
        QPainter p(&sym);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(C);
        k->draw(p, k->col, light);
    }
    // Two-stage bloom: a wide soft aura and a tight halo around the strokes.
    addInto(img, blurred(sym, 70), 0.75f);
    addInto(img, blurred(sym, 16), 0.55f);
    {
        // The sharp emblem goes on after the glow; the other way round, the added light would wash
        // out its strokes.
        QPainter p(&img);
        p.drawImage(0, 0, sym);
    }
    grain(img, k->seed * 131 + 5, 2.6);
    return img.convertToFormat(QImage::Format_RGB32);
}
