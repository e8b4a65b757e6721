// Background video frames: bundles of thin warm-grey strands that sway slowly
// on black. Every moving term is periodic over exactly FRAMES frames, so the
// clip loops without a jump (frame FRAMES would equal frame 0).
#include "paint.h"
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace {
const int W = 1280, H = 704, FRAMES = 241;
constexpr double TAU = 2 * std::numbers::pi;

// One edge of a ribbon: a fixed wave plus slowly breathing standing waves.
struct Edge {
    double y0, a1, k1, p1, a2, k2, p2, q2, a3, k3, p3, q3, sway;
    double at(double x, double t) const
    {
        const double ph = p1 + sway * std::sin(TAU * t + q3);
        return y0 + a1 * std::sin(k1 * x + ph) + a2 * std::sin(k2 * x + p2) * std::sin(TAU * t + q2) +
               a3 * std::cos(k3 * x + p3) * std::sin(TAU * t + q3 + 1.3);
    }
};

struct Ribbon { Edge a, b; int strands; double alpha; double width; };

std::vector<Ribbon> ribbons()
{
    Rng rng(0xC0FFEE);
    auto edge = [&](double y0) {
        Edge e;
        e.y0 = y0;
        e.a1 = rng.range(60, 120); e.k1 = TAU / rng.range(1500, 2300); e.p1 = rng.range(0, TAU);
        e.a2 = rng.range(40, 80);  e.k2 = TAU / rng.range(900, 1400);  e.p2 = rng.range(0, TAU); e.q2 = rng.range(0, TAU);
        e.a3 = rng.range(20, 45);  e.k3 = TAU / rng.range(600, 900);   e.p3 = rng.range(0, TAU); e.q3 = rng.range(0, TAU);
        e.sway = rng.range(0.15, 0.35);
        return e;
    };
    std::vector<Ribbon> r;
    r.push_back({edge(150), edge(300), 26, 0.70, 1.1});
    r.push_back({edge(380), edge(520), 30, 0.85, 1.2});
    r.push_back({edge(600), edge(700), 18, 0.50, 1.0});
    return r;
}

QImage frame(int i, const std::vector<Ribbon> &rs)
{
    const double t = double(i) / FRAMES;
    QImage img(W, H, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::black);
    QImage strands(W, H, QImage::Format_ARGB32_Premultiplied);
    strands.fill(Qt::transparent);
    {
        QPainter p(&strands);
        p.setRenderHint(QPainter::Antialiasing);
        // The whole pattern runs on a gentle diagonal.
        p.translate(W / 2.0, H / 2.0);
        p.rotate(-12);
        p.translate(-W / 2.0, -H / 2.0);
        for (const Ribbon &r : rs) {
            for (int s = 0; s < r.strands; ++s) {
                const double u = double(s) / (r.strands - 1);
                // Edges of a bundle read brighter than its middle, like light on silk.
                const double edgeLight = 0.45 + 0.55 * std::pow(std::abs(2 * u - 1), 1.5);
                QPainterPath path;
                for (int x = -260; x <= W + 260; x += 16) {
                    const double y = r.a.at(x, t) * (1 - u) + r.b.at(x, t) * u;
                    if (x == -260) path.moveTo(x, y); else path.lineTo(x, y);
                }
                QColor c(236, 226, 212);
                c.setAlphaF(float(r.alpha * edgeLight));
                p.setPen(QPen(c, r.width));
                p.setBrush(Qt::NoBrush);
                p.drawPath(path);
            }
        }
    }
    // Soft halo keeps the thin strands from looking digital.
    addInto(img, blurred(strands, 10), 0.9f);
    {
        QPainter p(&img);
        p.drawImage(0, 0, strands);
    }
    return img;
}
}  // namespace

int writeLines(FILE *out)
{
    const std::vector<Ribbon> rs = ribbons();
    for (int i = 0; i < FRAMES; ++i) {
        const QImage f = frame(i, rs).convertToFormat(QImage::Format_RGB888);
        for (int y = 0; y < H; ++y)
            if (fwrite(f.constScanLine(y), 1, size_t(W) * 3, out) != size_t(W) * 3) return 1;
    }
    return fflush(out) == 0 ? 0 : 1;
}
