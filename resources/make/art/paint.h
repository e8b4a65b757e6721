// Shared helpers of the asset tool: a seeded noise source, a float canvas that
// dithers on the way to 8 bits, a cheap Gaussian-like blur and file writers.
#pragma once
#include <QColor>
#include <QImage>
#include <QString>
#include <cstdint>
#include <vector>

// Fixed, portable generator so every run yields the same bytes.
struct Rng {
    uint64_t s;
    explicit Rng(uint64_t seed) : s(seed) {}
    uint64_t next() {
        uint64_t z = (s += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double uni() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
    double range(double a, double b) { return a + (b - a) * uni(); }
    // Triangular noise in (-1, 1): the usual dither shape.
    double tri() { return uni() - uni(); }
};

struct RGBf { float r = 0, g = 0, b = 0; };

RGBf rgbf(const QColor &c, float scale = 1.f);

// Linear-light float picture; smooth gradients are built here and only
// quantised once, with dither, so they show no steps.
struct FloatCanvas {
    int w, h;
    std::vector<RGBf> px;
    FloatCanvas(int w_, int h_, RGBf fill) : w(w_), h(h_), px(size_t(w_) * h_, fill) {}
    RGBf &at(int x, int y) { return px[size_t(y) * w + x]; }
    QImage toImage(uint64_t seed, double noiseAmp) const;  // noiseAmp in 8-bit steps
};

float smooth01(float e0, float e1, float x);

// Three box passes approximate a Gaussian of the given radius.
QImage blurred(const QImage &src, int radius);

// Adds src onto dst (both premultiplied ARGB), scaled by k.
void addInto(QImage &dst, const QImage &src, float k);

// Fine film grain over an opaque picture, to hide quantisation steps left by blurs.
void grain(QImage &img, uint64_t seed, double amp);

bool savePng(const QImage &img, const QString &path);
bool saveJpeg(const QImage &img, const QString &path, int quality);
