// Background glow: red-to-orange light rising from the bottom edge over near-black.
// Computed per pixel in float and dithered once, so the wide gradient has no bands.
#include "paint.h"
#include <cmath>

namespace {
struct Lobe { double cx, cy, rx, ry; RGBf col; double power; };
}

QImage glowImage(int W, int H, uint64_t seed)
{
    const RGBf base = rgbf(QColor(0x07, 0x08, 0x0C));
    // Positions in fractions of the frame; centres sit below the bottom edge so the light rises.
    const Lobe lobes[] = {
        {0.50, 1.10, 0.78, 0.80, {0.55f, 0.03f, 0.05f}, 0.80},  // wide crimson haze
        {0.28, 1.05, 0.38, 0.50, {0.80f, 0.08f, 0.06f}, 0.55},  // red lobe, left
        {0.72, 1.07, 0.40, 0.52, {0.85f, 0.16f, 0.04f}, 0.50},  // red-orange lobe, right
        {0.52, 1.12, 0.40, 0.46, {1.00f, 0.34f, 0.10f}, 0.85},  // orange core
        {0.52, 1.17, 0.20, 0.24, {1.00f, 0.55f, 0.22f}, 0.45},  // hot centre
    };
    FloatCanvas c(W, H, base);
    for (int y = 0; y < H; ++y) {
        const double fy = (y + 0.5) / H;
        for (int x = 0; x < W; ++x) {
            const double fx = (x + 0.5) / W;
            double r = 0, g = 0, b = 0;
            for (const Lobe &l : lobes) {
                const double dx = (fx - l.cx) / l.rx, dy = (fy - l.cy) / l.ry;
                const double d2 = dx * dx + dy * dy;
                const double k = l.power * std::exp(-2.6 * d2);
                r += l.col.r * k; g += l.col.g * k; b += l.col.b * k;
            }
            // Soft shoulder instead of clipping keeps the core from flattening out.
            auto tone = [](double v) { return 1.0 - std::exp(-1.25 * v); };
            RGBf &p = c.at(x, y);
            p.r = float(base.r + tone(r));
            p.g = float(base.g + tone(g));
            p.b = float(base.b + tone(b));
        }
    }
    return c.toImage(seed, 2.0);
}

QImage makeGlow() { return glowImage(2838, 1504, 0x6C0A11); }
