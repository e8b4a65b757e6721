/*
 * Draws a soft box shadow as a mesh of coloured triangles, computing the blur per vertex instead
 * of rendering it. BlurredBox holds the maths: ofShadow() turns style values into a moved, grown
 * shape with a deviation, and coverage() tells how much colour reaches a point.
 * BoxShadow::updatePaintNode() samples that coverage on a grid that is dense only where the colour
 * changes, leaves out the cells under the item, fills the gaps at its rounded corners and hands
 * the triangles to the scene graph. Property and size changes schedule a repaint through update(),
 * and each repaint builds the geometry anew on the reused node.
 */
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

// Half-opaque red at a share of 0.5 gives alpha 0.25, so red and alpha are both stored as 64
// (63.75 rounded) and the other channels as 0.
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

// The cast holds because updatePaintNode() returns no other kind of node. The ownership flags make
// the node free its material and geometry when it is deleted, and free the previous geometry when
// setTriangles() sets a new one.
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
    // A new QSGGeometry defaults to triangle strips, while the indices here list separate
    // triangles, three to each.
    geometry->setDrawingMode(QSGGeometry::DrawTriangles);
    std::copy(vertices.begin(), vertices.end(), geometry->vertexDataAsColoredPoint2D());
    std::copy(indices.begin(), indices.end(), geometry->indexDataAsUInt());
    node->setGeometry(geometry);
    // Without the dirty mark the renderer may go on drawing the old vertices.
    node->markDirty(QSGNode::DirtyGeometry);
}

// Points from @p from to @p to: every @p step where the colour bends, else only the ends.
void lines(std::vector<qreal> &out, qreal from, qreal to, qreal step)
{
    if (to <= from)
        return;
    // Rounding up keeps the spacing even and no wider than the step: from 0 to 10 with step 4
    // gives three intervals and the points 0, 3.33, 6.67 and 10.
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

} // namespace

BoxShadow::BoxShadow(QQuickItem *parent)
    : QQuickItem(parent)
{
    // Without this flag the scene graph never calls updatePaintNode().
    setFlag(ItemHasContents);
}

void BoxShadow::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A mere move needs no new mesh, as the vertices are in the item's own coordinates.
    if (newGeometry.size() != oldGeometry.size())
        update();
}

// The difference of two error functions is the Gaussian's area between the ends. On the edge of a
// box much wider than sigma it is 0.5. A zero sigma would divide by zero, so it becomes a hard
// step.
qreal BlurredBox::within(qreal x, qreal from, qreal to, qreal sigma)
{
    if (sigma <= 0)
        return x >= from && x <= to ? 1 : 0;
    const qreal k = 1 / (sigma * M_SQRT2);
    return 0.5 * (std::erf((x - from) * k) - std::erf((x - to) * k));
}

// A 100 by 40 box with radius 12, spread -4 and blur 24 becomes 92 by 32 with corner 8 and sigma
// 12. A square corner stays square whatever the spread. The empty case is split off because
// std::clamp needs its upper bound to be no lower than its lower one.
BlurredBox BlurredBox::ofShadow(const QRectF &box, qreal radius, qreal blur, qreal spread, QPointF offset)
{
    const QRectF shape = box.translated(offset).adjusted(-spread, -spread, spread, spread);
    const qreal corner = shape.isEmpty() ? 0
                                         : std::clamp(radius > 0 ? radius + spread : 0, 0.0,
                                                      std::min(shape.width(), shape.height()) / 2);
    return {shape, corner, std::max<qreal>(0, blur / 2)};
}

qreal BlurredBox::coverage(QPointF point) const
{
    if (box.isEmpty())
        return 0;
    // With square corners the blur separates into the product of its two axes, so no slicing is
    // needed.
    if (corner <= 0)
        return within(point.x(), box.left(), box.right(), sigma) * within(point.y(), box.top(), box.bottom(), sigma);
    // Exactly across each row, whose ends the corners pull in, weighed by the Gaussian's share
    // of the rows; only the rows of the corners need cutting into slices.
    const auto row = [&](qreal y) {
        // Counts how far the row lies into a corner's band, 0 between the bands. With corner 10, a
        // row 4 below the top has off 6 and is pulled in by 10 - sqrt(100 - 36) = 2 at each end.
        const qreal off = std::max<qreal>(0, std::max(box.top() + corner - y, y - (box.bottom() - corner)));
        const qreal inset = corner - std::sqrt(std::max<qreal>(0, corner * corner - off * off));
        return within(point.x(), box.left() + inset, box.right() - inset, sigma);
    };
    if (sigma <= 0)
        return point.y() >= box.top() && point.y() <= box.bottom() ? row(point.y()) : 0;
    const qreal k = 1 / (sigma * M_SQRT2);
    const auto share = [&](qreal from, qreal to) { return 0.5 * (std::erf((to - point.y()) * k) - std::erf((from - point.y()) * k)); };
    // Rows between the corner bands all have the full width, so one row weighted by the whole
    // band's share is exact.
    qreal sum = share(box.top() + corner, box.bottom() - corner) * row(box.center().y());
    constexpr int slices = 16;
    // Each corner band is cut into 16 slices, and the row at a slice's middle stands for the whole
    // slice.
    for (const qreal from : {box.top(), box.bottom() - corner}) {
        for (int i = 0; i < slices; ++i) {
            const qreal a = from + corner * i / slices;
            const qreal b = from + corner * (i + 1) / slices;
            sum += share(a, b) * row((a + b) / 2);
        }
    }
    return sum;
}

qreal BoxShadow::coverage(QPointF point) const
{
    return BlurredBox::ofShadow(QRectF(0, 0, width(), height()), m_radius, m_blur, m_spread, {m_offsetX, m_offsetY})
        .coverage(point);
}

QSGNode *BoxShadow::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    const QRectF box(0, 0, width(), height());
    const qreal sigma = std::max<qreal>(0, m_blur / 2);
    const QRectF shadow = box.translated(m_offsetX, m_offsetY).adjusted(-m_spread, -m_spread, m_spread, m_spread);
    const qreal far = reach * sigma;
    const QRectF drawn = shadow.adjusted(-far, -far, far, far);
    // Nothing would show in these cases, including a shadow that lies wholly under the box. The
    // old node must be deleted here, since returning null does not free it.
    if (box.isEmpty() || shadow.isEmpty() || m_color.alpha() == 0 || box.contains(drawn)) {
        delete old;
        return nullptr;
    }
    QSGGeometryNode *node = meshNode(old);
    const BlurredBox shape = BlurredBox::ofShadow(box, m_radius, m_blur, m_spread, {m_offsetX, m_offsetY});
    const auto coverage = [&shape](QPointF p) { return shape.coverage(p); };

    // A grid over what the shadow reaches: close lines where its edges fade, the box's own edges
    // and corners, and nothing in between where the colour does not change.
    const qreal step = std::clamp(sigma / 4, 1.0, 8.0);
    // This is the item's own corner, without the spread, because it shapes the cut-out and not the
    // shadow.
    const qreal corner = std::clamp(m_radius, 0.0, std::min(box.width(), box.height()) / 2);
    const auto axis = [&](qreal low, qreal high, qreal boxLow, qreal boxHigh) {
        std::vector<qreal> out{low, high, boxLow, boxHigh, boxLow + corner, boxHigh - corner};
        // Fine lines run from the outer limit across the fade on both sides of the edge and past
        // the corner's curve. With far 36 and radius plus spread 8, each band is 80 wide; a drawn
        // width up to 160 gets one continuous run instead of two.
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
    // Vertices are stored row by row, in the order of the loops above.
    const auto at = [&](std::size_t i, std::size_t j) { return quint32(j * xs.size() + i); };
    for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
        for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
            // Never under the box: a cell inside its bounds is left out, its corners below. Nor
            // where the shadow has faded to nothing: a cell no colour reaches costs a blend a pixel.
            const QPointF middle((xs[i] + xs[i + 1]) / 2, (ys[j] + ys[j + 1]) / 2);
            // The box's edges are grid lines themselves, so the middle of a cell decides for the
            // whole cell.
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
        // Aims at about 3 units of arc per segment: a corner of 12 has a quarter arc of 18.85 and
        // gets 7.
        const int segments = std::clamp(qCeil(corner * M_PI_2 / 3), 2, 16);
        const struct {
            QPointF tip;
            QPointF centre;
            qreal fromDegrees;
        } corners[] = {{box.topLeft(), {corner, corner}, 180},
                       {box.topRight(), {box.right() - corner, corner}, 270},
                       {box.bottomRight(), {box.right() - corner, box.bottom() - corner}, 0},
                       {box.bottomLeft(), {corner, box.bottom() - corner}, 90}};
        // Angles grow clockwise as y points down, so 180 to 270 degrees runs from the left edge to
        // the top one. Each triangle joins the tip to two neighbouring arc points, hence none at
        // the first point.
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

} // namespace kovena
