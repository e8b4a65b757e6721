#include "cornerbox.h"

#include <QSGGeometryNode>
#include <QSGVertexColorMaterial>

#include <QtMath>

#include <algorithm>
#include <array>
#include <vector>

namespace kovena {

namespace {

struct Radii
{
    qreal topLeft;
    qreal topRight;
    qreal bottomRight;
    qreal bottomLeft;
};

// Points per quarter circle: enough that the outline reads as round at the radii the house uses,
// and the same on every ring of one box so that neighbouring rings pair up point for point.
int arcSegments(qreal radius)
{
    return radius <= 0 ? 0 : std::clamp(qCeil(radius * M_PI_2 / 3), 2, 16);
}

struct Ring
{
    std::vector<QPointF> points;
};

// The outline moved @p inset pixels inwards (outwards when negative): a rounded box's parallel
// curve is again a rounded box, with each radius shortened by the inset.
Ring ring(const QRectF &box, const Radii &radii, const std::array<int, 4> &segments, qreal inset)
{
    const qreal halfWidth = box.width() / 2;
    const qreal halfHeight = box.height() / 2;
    const qreal dx = std::min(inset, halfWidth);
    const qreal dy = std::min(inset, halfHeight);
    const QRectF r = box.adjusted(dx, dy, -dx, -dy);
    const auto shrink = [inset](qreal radius) { return radius > 0 ? std::max(qreal(0), radius - inset) : 0; };
    struct Corner
    {
        QPointF centre;
        qreal radius;
        qreal fromDegrees;
    };
    const qreal tl = shrink(radii.topLeft), tr = shrink(radii.topRight);
    const qreal br = shrink(radii.bottomRight), bl = shrink(radii.bottomLeft);
    const std::array<Corner, 4> corners = {{
        {{r.left() + tl, r.top() + tl}, tl, 180},
        {{r.right() - tr, r.top() + tr}, tr, 270},
        {{r.right() - br, r.bottom() - br}, br, 0},
        {{r.left() + bl, r.bottom() - bl}, bl, 90},
    }};
    Ring out;
    for (std::size_t c = 0; c < corners.size(); ++c) {
        const Corner &corner = corners[c];
        const int n = segments[c];
        for (int i = 0; i <= n; ++i) {
            const qreal angle = qDegreesToRadians(corner.fromDegrees + (n == 0 ? 0 : 90.0 * i / n));
            out.points.emplace_back(corner.centre.x() + corner.radius * std::cos(angle),
                                    corner.centre.y() + corner.radius * std::sin(angle));
        }
    }
    return out;
}

QSGGeometry::ColoredPoint2D vertex(QPointF at, QColor colour)
{
    // The material takes premultiplied colours.
    const QRgb premultiplied = qPremultiply(colour.rgba());
    QSGGeometry::ColoredPoint2D v;
    v.set(float(at.x()), float(at.y()), uchar(qRed(premultiplied)), uchar(qGreen(premultiplied)),
          uchar(qBlue(premultiplied)), uchar(qAlpha(premultiplied)));
    return v;
}

// Triangles between two rings of the same length, coloured from one to the other.
void band(std::vector<QSGGeometry::ColoredPoint2D> &out, const Ring &outer, QColor outerColour, const Ring &inner,
          QColor innerColour)
{
    const std::size_t n = outer.points.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        const auto a = vertex(outer.points[i], outerColour), b = vertex(outer.points[j], outerColour);
        const auto c = vertex(inner.points[i], innerColour), d = vertex(inner.points[j], innerColour);
        out.insert(out.end(), {a, b, c, c, b, d});
    }
}

// The inside of a ring: convex, so a fan from its first point.
void fan(std::vector<QSGGeometry::ColoredPoint2D> &out, const Ring &ring, QColor colour)
{
    const std::size_t n = ring.points.size();
    for (std::size_t i = 1; i + 1 < n; ++i)
        out.insert(out.end(), {vertex(ring.points[0], colour), vertex(ring.points[i], colour),
                               vertex(ring.points[i + 1], colour)});
}

} // namespace

CornerBox::CornerBox(QQuickItem *parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

void CornerBox::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        QQuickItem::update();
}

QSGNode *CornerBox::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    const QRectF box(0, 0, width(), height());
    if (box.isEmpty() || (m_fill.alpha() == 0 && m_border.alpha() == 0)) {
        delete old;
        return nullptr;
    }
    auto *node = static_cast<QSGGeometryNode *>(old);
    if (!node) {
        node = new QSGGeometryNode;
        node->setMaterial(new QSGVertexColorMaterial);
        node->setFlag(QSGNode::OwnsMaterial);
        node->setFlag(QSGNode::OwnsGeometry);
    }

    const qreal limit = std::min(box.width(), box.height()) / 2;
    const auto clamp = [limit](qreal r) { return std::clamp(r, qreal(0), limit); };
    const Radii radii{clamp(m_topLeft), clamp(m_topRight), clamp(m_bottomRight), clamp(m_bottomLeft)};
    const std::array<int, 4> segments = {arcSegments(radii.topLeft), arcSegments(radii.topRight),
                                         arcSegments(radii.bottomRight), arcSegments(radii.bottomLeft)};

    // The edge is smoothed by a pixel-wide band that fades to nothing outside the outline; the
    // border is the pixel inside it. The bands never overlap, so translucent colours never add up.
    const QColor clear(0, 0, 0, 0);
    const Ring outside = ring(box, radii, segments, -0.5);
    const Ring edge = ring(box, radii, segments, 0.5);
    std::vector<QSGGeometry::ColoredPoint2D> vertices;
    if (m_border.alpha() == 0) {
        band(vertices, outside, clear, edge, m_fill);
        fan(vertices, edge, m_fill);
    } else {
        const Ring inside = ring(box, radii, segments, 1.5);
        band(vertices, outside, clear, edge, m_border);
        band(vertices, edge, m_border, inside, m_fill);
        fan(vertices, inside, m_fill);
    }

    QSGGeometry *geometry = node->geometry();
    if (!geometry || geometry->vertexCount() != int(vertices.size())) {
        geometry = new QSGGeometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), int(vertices.size()));
        geometry->setDrawingMode(QSGGeometry::DrawTriangles);
        node->setGeometry(geometry);
    }
    std::copy(vertices.begin(), vertices.end(), geometry->vertexDataAsColoredPoint2D());
    node->markDirty(QSGNode::DirtyGeometry);
    return node;
}

} // namespace kovena
