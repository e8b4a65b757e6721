#include "softshapes.h"

#include <QSGGeometryNode>
#include <QSGVertexColorMaterial>

#include <QtMath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kovena {

namespace {

// A Gaussian adds well under a colour level beyond three deviations.
constexpr qreal reach = 3;

QSGGeometry::ColoredPoint2D vertex(QPointF at, const QColor &colour, qreal share)
{
    // The material takes premultiplied colours.
    const qreal alpha = std::clamp(colour.alphaF() * share, 0.0, 1.0);
    const auto level = [alpha](qreal channel) { return uchar(std::lround(channel * alpha * 255)); };
    QSGGeometry::ColoredPoint2D v;
    v.set(float(at.x()), float(at.y()), level(colour.redF()), level(colour.greenF()), level(colour.blueF()),
          uchar(std::lround(alpha * 255)));
    return v;
}

QSGGeometryNode *meshNode(QSGNode *old)
{
    auto *node = static_cast<QSGGeometryNode *>(old);
    if (!node) {
        node = new QSGGeometryNode;
        node->setMaterial(new QSGVertexColorMaterial);
        node->setFlag(QSGNode::OwnsMaterial);
        node->setFlag(QSGNode::OwnsGeometry);
    }
    return node;
}

void setTriangles(QSGGeometryNode *node, const std::vector<QSGGeometry::ColoredPoint2D> &vertices,
                  const std::vector<quint32> &indices)
{
    auto *geometry = new QSGGeometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), int(vertices.size()),
                                     int(indices.size()), QSGGeometry::UnsignedIntType);
    geometry->setDrawingMode(QSGGeometry::DrawTriangles);
    std::copy(vertices.begin(), vertices.end(), geometry->vertexDataAsColoredPoint2D());
    std::copy(indices.begin(), indices.end(), geometry->indexDataAsUInt());
    node->setGeometry(geometry);
    node->markDirty(QSGNode::DirtyGeometry);
}

// Points from @p from to @p to: every @p step where the colour bends, else only the ends.
void lines(std::vector<qreal> &out, qreal from, qreal to, qreal step)
{
    if (to <= from)
        return;
    const int n = std::max(1, qCeil((to - from) / step));
    for (int i = 0; i <= n; ++i)
        out.push_back(from + (to - from) * i / n);
}

void tidy(std::vector<qreal> &values, qreal low, qreal high)
{
    std::erase_if(values, [=](qreal v) { return v < low || v > high; });
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end(), [](qreal a, qreal b) { return b - a < 0.01; }),
                 values.end());
}

// The share of a Gaussian of deviation @p sigma along one axis that falls within [a, b], seen from x.
qreal within(qreal x, qreal a, qreal b, qreal sigma)
{
    if (sigma <= 0)
        return x >= a && x <= b ? 1 : 0;
    const qreal k = 1 / (sigma * M_SQRT2);
    return 0.5 * (std::erf((x - a) * k) - std::erf((x - b) * k));
}

} // namespace

BoxShadow::BoxShadow(QQuickItem *parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

void BoxShadow::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        update();
}

qreal BoxShadow::coverage(QPointF point) const
{
    const QRectF shadow = QRectF(m_offsetX, m_offsetY, width(), height()).adjusted(-m_spread, -m_spread, m_spread, m_spread);
    if (shadow.isEmpty())
        return 0;
    const qreal sigma = std::max<qreal>(0, m_blur / 2);
    const qreal corner = std::clamp(m_radius > 0 ? m_radius + m_spread : 0, 0.0,
                                    std::min(shadow.width(), shadow.height()) / 2);
    if (corner <= 0)
        return within(point.x(), shadow.left(), shadow.right(), sigma)
               * within(point.y(), shadow.top(), shadow.bottom(), sigma);
    // A rounded box blurred: exactly across each row, whose ends the corners pull in, weighed by
    // the Gaussian's share of the rows; only the rows of the corners need cutting into slices.
    const auto row = [&](qreal y) {
        const qreal off = std::max<qreal>(0, std::max(shadow.top() + corner - y, y - (shadow.bottom() - corner)));
        const qreal inset = corner - std::sqrt(std::max<qreal>(0, corner * corner - off * off));
        return within(point.x(), shadow.left() + inset, shadow.right() - inset, sigma);
    };
    if (sigma <= 0)
        return point.y() >= shadow.top() && point.y() <= shadow.bottom() ? row(point.y()) : 0;
    const qreal k = 1 / (sigma * M_SQRT2);
    const auto share = [&](qreal from, qreal to) { return 0.5 * (std::erf((to - point.y()) * k) - std::erf((from - point.y()) * k)); };
    qreal sum = share(shadow.top() + corner, shadow.bottom() - corner) * row(shadow.center().y());
    constexpr int slices = 16;
    for (const qreal from : {shadow.top(), shadow.bottom() - corner}) {
        for (int i = 0; i < slices; ++i) {
            const qreal a = from + corner * i / slices;
            const qreal b = from + corner * (i + 1) / slices;
            sum += share(a, b) * row((a + b) / 2);
        }
    }
    return sum;
}

QSGNode *BoxShadow::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    const QRectF box(0, 0, width(), height());
    const qreal sigma = std::max<qreal>(0, m_blur / 2);
    const QRectF shadow = box.translated(m_offsetX, m_offsetY).adjusted(-m_spread, -m_spread, m_spread, m_spread);
    const qreal far = reach * sigma;
    const QRectF drawn = shadow.adjusted(-far, -far, far, far);
    if (box.isEmpty() || shadow.isEmpty() || m_color.alpha() == 0 || box.contains(drawn)) {
        delete old;
        return nullptr;
    }
    QSGGeometryNode *node = meshNode(old);

    // A grid over what the shadow reaches: close lines where its edges fade, the box's own edges
    // and corners, and nothing in between where the colour does not change.
    const qreal step = std::clamp(sigma / 4, 1.0, 8.0);
    const qreal corner = std::clamp(m_radius, 0.0, std::min(box.width(), box.height()) / 2);
    const auto axis = [&](qreal low, qreal high, qreal boxLow, qreal boxHigh) {
        std::vector<qreal> out{low, high, boxLow, boxHigh, boxLow + corner, boxHigh - corner};
        const qreal curve = far + std::max<qreal>(0, m_radius + m_spread);
        if (low + 2 * (far + curve) >= high) {
            lines(out, low, high, step);
        } else {
            lines(out, low, low + far + curve, step);
            lines(out, high - far - curve, high, step);
        }
        tidy(out, low, high);
        return out;
    };
    const std::vector<qreal> xs = axis(drawn.left(), drawn.right(), box.left(), box.right());
    const std::vector<qreal> ys = axis(drawn.top(), drawn.bottom(), box.top(), box.bottom());

    std::vector<QSGGeometry::ColoredPoint2D> vertices;
    std::vector<quint32> indices;
    vertices.reserve(xs.size() * ys.size());
    for (const qreal y : ys) {
        for (const qreal x : xs)
            vertices.push_back(vertex({x, y}, m_color, coverage({x, y})));
    }
    const auto at = [&](std::size_t i, std::size_t j) { return quint32(j * xs.size() + i); };
    for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
        for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
            // Never under the box: a cell inside its bounds is left out, its corners below. Nor
            // where the shadow has faded to nothing: a cell no colour reaches costs a blend a pixel.
            const QPointF middle((xs[i] + xs[i + 1]) / 2, (ys[j] + ys[j + 1]) / 2);
            if (box.contains(middle))
                continue;
            const auto clear = [&](quint32 k) { return vertices[k].a == 0; };
            if (clear(at(i, j)) && clear(at(i + 1, j)) && clear(at(i, j + 1)) && clear(at(i + 1, j + 1)))
                continue;
            indices.insert(indices.end(), {at(i, j), at(i + 1, j), at(i, j + 1), at(i, j + 1), at(i + 1, j), at(i + 1, j + 1)});
        }
    }
    // What the rounded corners leave of the box's bounds: a fan from each bounding corner.
    if (corner > 0) {
        const int segments = std::clamp(qCeil(corner * M_PI_2 / 3), 2, 16);
        const struct {
            QPointF tip;
            QPointF centre;
            qreal fromDegrees;
        } corners[] = {{box.topLeft(), {corner, corner}, 180},
                       {box.topRight(), {box.right() - corner, corner}, 270},
                       {box.bottomRight(), {box.right() - corner, box.bottom() - corner}, 0},
                       {box.bottomLeft(), {corner, box.bottom() - corner}, 90}};
        for (const auto &c : corners) {
            const auto tip = quint32(vertices.size());
            vertices.push_back(vertex(c.tip, m_color, coverage(c.tip)));
            for (int s = 0; s <= segments; ++s) {
                const qreal angle = qDegreesToRadians(c.fromDegrees + 90.0 * s / segments);
                const QPointF on(c.centre.x() + corner * std::cos(angle), c.centre.y() + corner * std::sin(angle));
                vertices.push_back(vertex(on, m_color, coverage(on)));
                if (s > 0)
                    indices.insert(indices.end(), {tip, quint32(vertices.size() - 2), quint32(vertices.size() - 1)});
            }
        }
    }
    setTriangles(node, vertices, indices);
    return node;
}

RadialGlow::RadialGlow(QQuickItem *parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

void RadialGlow::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        update();
}

qreal RadialGlow::strength(QPointF point) const
{
    if (m_radiusX <= 0 || m_radiusY <= 0 || m_reach <= 0)
        return 0;
    const qreal t = std::hypot((point.x() - m_centerX) / m_radiusX, (point.y() - m_centerY) / m_radiusY);
    return std::max<qreal>(0, 1 - t / m_reach);
}

QSGNode *RadialGlow::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    const QRectF box(0, 0, width(), height());
    if (box.isEmpty() || m_color.alpha() == 0 || m_radiusX <= 0 || m_radiusY <= 0 || m_reach <= 0) {
        delete old;
        return nullptr;
    }
    QSGGeometryNode *node = meshNode(old);
    // Along each ray from the centre the colour falls in a straight line, which is what a fan of
    // triangles gives; each triangle is cut to the item.
    constexpr int segments = 96;
    const QPointF centre(m_centerX, m_centerY);
    std::vector<QSGGeometry::ColoredPoint2D> vertices;
    std::vector<quint32> indices;
    const auto cut = [](const std::vector<QPointF> &polygon, auto inside, auto cross) {
        std::vector<QPointF> kept;
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const QPointF a = polygon[i];
            const QPointF b = polygon[(i + 1) % polygon.size()];
            if (inside(a))
                kept.push_back(a);
            if (inside(a) != inside(b))
                kept.push_back(cross(a, b));
        }
        return kept;
    };
    const auto atX = [](qreal x) {
        return [x](QPointF a, QPointF b) { return a + (b - a) * ((x - a.x()) / (b.x() - a.x())); };
    };
    const auto atY = [](qreal y) {
        return [y](QPointF a, QPointF b) { return a + (b - a) * ((y - a.y()) / (b.y() - a.y())); };
    };
    for (int s = 0; s < segments; ++s) {
        const auto rim = [&](int k) {
            const qreal angle = 2 * M_PI * k / segments;
            return QPointF(m_centerX + m_radiusX * m_reach * std::cos(angle), m_centerY + m_radiusY * m_reach * std::sin(angle));
        };
        std::vector<QPointF> piece{centre, rim(s), rim(s + 1)};
        piece = cut(piece, [&](QPointF p) { return p.x() >= box.left(); }, atX(box.left()));
        piece = cut(piece, [&](QPointF p) { return p.x() <= box.right(); }, atX(box.right()));
        piece = cut(piece, [&](QPointF p) { return p.y() >= box.top(); }, atY(box.top()));
        piece = cut(piece, [&](QPointF p) { return p.y() <= box.bottom(); }, atY(box.bottom()));
        if (piece.size() < 3)
            continue;
        const auto first = quint32(vertices.size());
        for (const QPointF &p : piece)
            vertices.push_back(vertex(p, m_color, strength(p)));
        for (std::size_t k = 1; k + 1 < piece.size(); ++k)
            indices.insert(indices.end(), {first, first + quint32(k), first + quint32(k + 1)});
    }
    setTriangles(node, vertices, indices);
    return node;
}

} // namespace kovena
