/*
 * Draws a linear gradient with blurred glows over it as opaque vertex-coloured triangles, and
 * answers what colour a point has. A glow holds its look and works out coverage by distance; the
 * backdrop keeps a snapshot of where the glows stand in m_placed and mixes colours from it.
 * refresh() replaces the snapshot when glows move, invalidate() also re-aims the gradient. Both
 * raise the version and ask for a frame, in which updatePaintNode() rebuilds what the two dirty
 * flags call for.
 */
#include "glowbackdrop.h"

#include "motionclock.h"

#include <QQuickWindow>
#include <QSGGeometryNode>
#include <QSGVertexColorMaterial>

#include <algorithm>
#include <array>
#include <cmath>

namespace kovena {

namespace {

// A Gaussian reaches nothing worth a colour level beyond four deviations.
constexpr qreal reach = 4;
// A glow's disc reaches this many deviations of its blur beyond its gradient: what lies further
// adds well under a colour level.
constexpr qreal discReach = 3;
// Its rings and the points around each: a straight line between rings some 20 px apart, or
// along a 20-sided ring, stays under half a colour level from the blurred curve, and every
// triangle costs a software renderer time of its own.
constexpr int rings = 12;
constexpr int segments = 20;

/** Vertex colours drawn without blending: the mesh covers everything behind it. */
class OpaqueVertexColorMaterial : public QSGVertexColorMaterial
{
public:
    OpaqueVertexColorMaterial() { setFlag(Blending, false); }
    [[nodiscard]] QSGMaterialType *type() const override
    {
        // The scene graph tells materials apart by this pointer, so the class needs one of its
        // own, shared by its instances.
        static QSGMaterialType type;
        return &type;
    }
};

// Gaussian weights every `step` px, the centre at index `half`: sigma 8 and step 0.5 give a half
// of 64 and 129 weights. They are scaled to a sum of 1, so that blurring neither brightens nor
// dims.
std::vector<double> gaussian(qreal sigma, qreal step)
{
    const int half = int(std::ceil(reach * sigma / step));
    std::vector<double> weights(2 * half + 1);
    double sum = 0;
    for (int i = -half; i <= half; ++i) {
        const double x = i * step;
        weights[i + half] = std::exp(-x * x / (2 * sigma * sigma));
        sum += weights[i + half];
    }
    for (double &w : weights)
        w /= sum;
    return weights;
}

} // namespace

BackdropGlow::BackdropGlow(QQuickItem *parent)
    : QQuickItem(parent)
{
}

// Finds the falloff by width, blur and spread or computes it; a changed property simply matches no
// older entry. The reference holds only until the next call, which may erase from the vector or
// grow it.
const BackdropGlow::Profile &BackdropGlow::profile(qreal sigma) const
{
    const qreal size = width();
    for (const Profile &p : m_profiles) {
        if (p.size == size && p.sigma == sigma && p.spread == m_spread)
            return p;
    }
    if (m_profiles.size() >= 4)
        m_profiles.erase(m_profiles.begin());

    Profile p;
    p.size = size;
    p.sigma = sigma;
    p.spread = m_spread;
    // Radius at which the unblurred gradient reaches zero: width 200 and spread 0.5 give 50, and
    // cone(25) is then 0.5.
    const qreal core = std::max<qreal>(0, m_spread * size / 2);
    auto cone = [core](qreal r) { return core > 0 ? std::max<qreal>(0, 1 - r / core) : 0; };
    // A blur under half a pixel is left out: the plain cone is stored, up to one step past its
    // edge so that it ends at zero.
    if (sigma < 0.5) {
        p.step = 0.5;
        for (qreal r = 0; r <= core + p.step; r += p.step)
            p.values.push_back(float(cone(r)));
        m_profiles.push_back(std::move(p));
        return m_profiles.back();
    }
    // The blurred disc along a line through its centre, by separability of the Gaussian:
    // first every column summed across the line, then those sums along it.
    p.step = std::clamp<qreal>(sigma / 16, 0.25, 1);
    const std::vector<double> kernel = gaussian(sigma, p.step);
    const int half = int(kernel.size() / 2);
    // Beyond the core there is nothing to sum, so a core of 50 at step 0.5 needs 100 columns on
    // each side.
    const int columns = int(std::ceil(core / p.step));
    std::vector<double> across(2 * columns + 1, 0);
    for (int i = -columns; i <= columns; ++i) {
        double sum = 0;
        for (int j = -half; j <= half; ++j)
            sum += cone(std::hypot(i * p.step, j * p.step)) * kernel[j + half];
        across[i + columns] = sum;
    }
    // From the centre outwards only, as the falloff is symmetrical, to where the blur ends: (50 +
    // 4 * 8) / 0.5 gives 164 steps and 165 values.
    const int samples = int(std::ceil((core + reach * sigma) / p.step)) + 1;
    p.values.resize(samples);
    for (int k = 0; k < samples; ++k) {
        double sum = 0;
        for (int j = -half; j <= half; ++j) {
            const int i = k - j;
            if (i >= -columns && i <= columns)
                sum += across[i + columns] * kernel[j + half];
        }
        p.values[k] = float(sum);
    }
    m_profiles.push_back(std::move(p));
    return m_profiles.back();
}

qreal BackdropGlow::coverage(qreal distance, qreal extraBlur) const
{
    // Two Gaussian blurs in a row equal one whose variances add: 30 and then 40 give 50.
    const Profile &p = profile(std::sqrt(m_blur * m_blur + extraBlur * extraBlur));
    const qreal at = distance / p.step;
    const auto below = std::size_t(at);
    if (below + 1 >= p.values.size())
        return 0;
    // Distance 10.3 at step 0.5 lies at 20.6, which takes 0.4 of value 20 and 0.6 of value 21.
    const qreal t = at - qreal(below);
    return p.values[below] * (1 - t) + p.values[below + 1] * t;
}

GlowBackdrop::GlowBackdrop(QQuickItem *parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    connect(&MotionTicker::instance(), &MotionTicker::stepped, this, &GlowBackdrop::refresh);
}

void GlowBackdrop::setAngle(qreal angle)
{
    if (angle == m_angle)
        return;
    m_angle = angle;
    Q_EMIT lookChanged();
    invalidate();
}

void GlowBackdrop::setStops(const QVariantList &stops)
{
    m_stopList = stops;
    m_stops.clear();
    for (const QVariant &entry : stops) {
        const QVariantMap stop = entry.toMap();
        const auto colour = stop.value(QStringLiteral("color")).value<QColor>();
        m_stops.push_back({stop.value(QStringLiteral("position")).toReal(), colour,
                           {float(colour.redF()), float(colour.greenF()), float(colour.blueF())}});
    }
    // Both gradientRgb() and cutGradient() rely on ascending positions. Stable, so stops at the
    // same position stay in the order given.
    std::stable_sort(m_stops.begin(), m_stops.end(), [](const Stop &a, const Stop &b) { return a.position < b.position; });
    Q_EMIT lookChanged();
    invalidate();
}

// Prepares m_direction and m_offset so that a dot product and a sum place a point along the
// gradient, 0 at its start and 1 at its end. At 180° in a box 300 high the direction is (0, 1/300)
// and the offset 0, so y = 75 gives 0.25. Without a size the direction is zero and every point
// lies at 0.5.
void GlowBackdrop::aim()
{
    const qreal radians = qDegreesToRadians(m_angle);
    const QPointF direction(std::sin(radians), -std::cos(radians));
    const qreal span = std::abs(width() * direction.x()) + std::abs(height() * direction.y());
    m_direction = span > 0 ? direction / span : QPointF();
    m_offset = 0.5 - QPointF::dotProduct(QPointF(width() / 2, height() / 2), m_direction);
}

// Mixes the two stops around the point; before the first and after the last, their own colour
// holds. With stops at 0.2 and 0.6, a point at 0.3 goes a quarter of the way to the second. No
// stops give black.
GlowBackdrop::Rgb GlowBackdrop::gradientRgb(QPointF point) const
{
    if (m_stops.empty())
        return {0, 0, 0};
    const qreal along = QPointF::dotProduct(point, m_direction) + m_offset;
    const Stop *below = &m_stops.front();
    if (along <= below->position)
        return {below->rgb[0], below->rgb[1], below->rgb[2]};
    for (const Stop &above : m_stops) {
        if (along <= above.position) {
            const auto t = float(above.position > below->position ? (along - below->position) / (above.position - below->position) : 1);
            return {below->rgb[0] + (above.rgb[0] - below->rgb[0]) * t, below->rgb[1] + (above.rgb[1] - below->rgb[1]) * t,
                    below->rgb[2] + (above.rgb[2] - below->rgb[2]) * t};
        }
        below = &above;
    }
    return {below->rgb[0], below->rgb[1], below->rgb[2]};
}

QColor GlowBackdrop::gradientAt(QPointF point) const
{
    const Rgb c = gradientRgb(point);
    return QColor::fromRgbF(c.r, c.g, c.b);
}

QColor GlowBackdrop::colourAt(QPointF point, qreal extraBlur) const
{
    // A linear gradient is its own blur; only the glows widen.
    Rgb c = gradientRgb(point);
    // Later glows lie over earlier ones. A glow destroyed since the snapshot was taken is null
    // here and skipped.
    for (const Placed &placed : m_placed) {
        const BackdropGlow *glow = placed.glow.data();
        if (!glow || !placed.visible || placed.opacity <= 0)
            continue;
        const QPointF local = placed.toGlow.map(point);
        const qreal distance = std::hypot(local.x() - placed.size / 2, local.y() - placed.size / 2);
        const auto amount = float(glow->coverage(distance, extraBlur) * placed.opacity * glow->color().alphaF());
        if (amount <= 0)
            continue;
        const QColor over = glow->color();
        // Each channel goes `amount` of the way to the glow's: 0.2 under a glow of 1 at 0.25
        // becomes 0.4.
        c = {c.r + (float(over.redF()) - c.r) * amount, c.g + (float(over.greenF()) - c.g) * amount,
             c.b + (float(over.blueF()) - c.b) * amount};
    }
    return QColor::fromRgbF(c.r, c.g, c.b);
}

// Child order is kept, as it decides which glow lies on top. A glow flattened by its transform, as
// at scale 0, cannot be mapped to its own coordinates and is left out.
QList<GlowBackdrop::Placed> GlowBackdrop::placeGlows() const
{
    QList<Placed> placed;
    const auto children = childItems();
    for (QQuickItem *child : children) {
        auto *glow = qobject_cast<BackdropGlow *>(child);
        if (!glow)
            continue;
        bool invertible = false;
        const QTransform toGlow = itemTransform(glow, &invertible);
        if (invertible)
            placed.append({glow, toGlow, glow->width(), glow->opacity(), glow->isVisible()});
    }
    return placed;
}

// Runs on every tick and before each frame, mostly with nothing moved: an equal snapshot ends it,
// without a repaint or a signal.
void GlowBackdrop::refresh()
{
    QList<Placed> placed = placeGlows();
    if (placed == m_placed)
        return;
    m_placed = std::move(placed);
    m_discsDirty = true;
    ++m_version;
    update();
    Q_EMIT changed();
}

// Does not compare first, as refresh() does. m_meshDirty has the discs reshaped too, so
// m_discsDirty can stay as it is. changed() comes last, so that listeners already read the new
// colours.
void GlowBackdrop::invalidate()
{
    aim();
    m_placed = placeGlows();
    m_meshDirty = true;
    ++m_version;
    update();
    Q_EMIT changed();
}

void GlowBackdrop::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        invalidate();
}

void GlowBackdrop::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange) {
        if (m_window)
            disconnect(m_window, nullptr, this, nullptr);
        m_window = value.window;
        // A glow's transform (its drift) changes without a signal. Drifts step on the motion
        // ticks: look right after each, in time for its frame. Anything else that moves a glow
        // has a frame drawn: look again before it too, for the panes' next frame.
        if (m_window)
            connect(m_window, &QQuickWindow::afterAnimating, this, &GlowBackdrop::refresh);
    } else if (change == ItemChildAddedChange) {
        if (auto *glow = qobject_cast<BackdropGlow *>(value.item)) {
            for (auto signal : {&QQuickItem::xChanged, &QQuickItem::yChanged, &QQuickItem::widthChanged,
                                &QQuickItem::heightChanged})
                connect(glow, signal, this, &GlowBackdrop::refresh);
            connect(glow, &QQuickItem::opacityChanged, this, &GlowBackdrop::refresh);
            connect(glow, &QQuickItem::visibleChanged, this, &GlowBackdrop::refresh);
            // Colour, spread and blur are not part of Placed, so refresh() would see no
            // difference.
            connect(glow, &BackdropGlow::lookChanged, this, &GlowBackdrop::invalidate);
            refresh();
        }
    } else if (change == ItemChildRemovedChange) {
        // A glow given to another parent must no longer reach this one.
        disconnect(value.item, nullptr, this, nullptr);
        refresh();
    }
}

void GlowBackdrop::componentComplete()
{
    QQuickItem::componentComplete();
    invalidate();
}

namespace {

// Takes ownership of `geometry`: the flags have the node delete it and the material along with
// itself.
QSGGeometryNode *meshNode(QSGGeometry *geometry)
{
    auto *node = new QSGGeometryNode;
    geometry->setDrawingMode(QSGGeometry::DrawTriangles);
    node->setGeometry(geometry);
    node->setFlag(QSGNode::OwnsGeometry);
    node->setMaterial(new OpaqueVertexColorMaterial);
    node->setFlag(QSGNode::OwnsMaterial);
    return node;
}

void setVertex(QSGGeometry::ColoredPoint2D *vertex, QPointF at, const QColor &colour)
{
    vertex->set(float(at.x()), float(at.y()), uchar(colour.red()), uchar(colour.green()), uchar(colour.blue()), 255);
}

} // namespace

// Called while the scene graph syncs and the GUI thread is held, so members can be read and flags
// cleared without a lock. The root node carries the gradient, its child i the disc of m_placed[i].
QSGNode *GlowBackdrop::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    if (width() <= 0 || height() <= 0 || m_stops.empty()) {
        delete oldNode;
        return nullptr;
    }
    auto *node = static_cast<QSGGeometryNode *>(oldNode);
    if (!node) {
        node = meshNode(new QSGGeometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), 0));
        m_meshDirty = true;
    }
    if (m_meshDirty)
        cutGradient(node->geometry());
    // Every glow is an opaque disc coloured with everything under it, so each pixel is shaded
    // once and nothing is blended: the gradient under a disc is never drawn.
    while (node->childCount() > m_placed.size())
        delete node->lastChild();
    for (qsizetype i = 0; i < m_placed.size(); ++i) {
        auto *disc = static_cast<QSGGeometryNode *>(i < node->childCount() ? node->childAtIndex(int(i)) : nullptr);
        if (!disc) {
            // A centre and 12 rings of 20 points make 241 vertices, few enough for 16-bit indices.
            // The indices are written once: 20 triangles inside the first ring and 40 in each of
            // the 11 gaps between rings. Later only the vertices change.
            disc = meshNode(new QSGGeometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), 1 + rings * segments,
                                            segments * 3 + (rings - 1) * segments * 6, QSGGeometry::UnsignedShortType));
            quint16 *index = disc->geometry()->indexDataAsUShort();
            // The remainder closes the ring: at(1, 20) is vertex 1 again, as at(1, 0) is.
            auto at = [](int ring, int segment) { return quint16(1 + (ring - 1) * segments + segment % segments); };
            for (int s = 0; s < segments; ++s) {
                *index++ = 0;
                *index++ = at(1, s);
                *index++ = at(1, s + 1);
            }
            for (int r = 1; r < rings; ++r) {
                for (int s = 0; s < segments; ++s) {
                    *index++ = at(r, s);
                    *index++ = at(r + 1, s);
                    *index++ = at(r, s + 1);
                    *index++ = at(r, s + 1);
                    *index++ = at(r + 1, s);
                    *index++ = at(r + 1, s + 1);
                }
            }
            node->appendChildNode(disc);
            // The new disc's vertices are still unset; this has shapeDisc() fill them below.
            m_meshDirty = true;
        }
        if (m_meshDirty || m_discsDirty)
            shapeDisc(disc->geometry(), m_placed[i]);
        disc->markDirty(QSGNode::DirtyGeometry);
    }
    if (m_meshDirty)
        node->markDirty(QSGNode::DirtyGeometry);
    m_meshDirty = false;
    m_discsDirty = false;
    return node;
}

void GlowBackdrop::cutGradient(QSGGeometry *geometry) const
{
    // The rectangle cut along the lines through the stops, across the gradient: within each
    // piece the colour is linear, which is what a triangle's vertex colours give.
    auto along = [this](QPointF p) { return QPointF::dotProduct(p, m_direction) + m_offset; };
    // Keeps the part of a convex polygon on one side of the line at `at`. Corners on the line are
    // kept, and an edge crossing it gets a new point: da = 3 and db = -1 put that 0.75 of the way
    // from a to b.
    auto clip = [&](const QList<QPointF> &polygon, qreal at, bool keepAbove) {
        QList<QPointF> kept;
        for (qsizetype i = 0; i < polygon.size(); ++i) {
            const QPointF a = polygon[i];
            const QPointF b = polygon[(i + 1) % polygon.size()];
            const qreal da = (along(a) - at) * (keepAbove ? 1 : -1);
            const qreal db = (along(b) - at) * (keepAbove ? 1 : -1);
            if (da >= 0)
                kept.append(a);
            if ((da < 0) != (db < 0))
                kept.append(a + (b - a) * (da / (da - db)));
        }
        return kept;
    };
    const QList<QPointF> box{{0, 0}, {width(), 0}, {width(), height()}, {0, height()}};
    std::vector<QPointF> triangles;
    // One piece before the first stop, one between each two and one after the last: 3 stops give
    // 4. A piece outside the box comes out empty and adds no triangles.
    for (std::size_t i = 0; i <= m_stops.size(); ++i) {
        QList<QPointF> piece = box;
        if (i > 0)
            piece = clip(piece, m_stops[i - 1].position, true);
        if (i < m_stops.size())
            piece = clip(piece, m_stops[i].position, false);
        // A fan from the first corner works because a box cut by straight lines stays convex: 4
        // corners give 2 triangles.
        for (qsizetype k = 1; k + 1 < piece.size(); ++k) {
            triangles.push_back(piece[0]);
            triangles.push_back(piece[k]);
            triangles.push_back(piece[k + 1]);
        }
    }
    geometry->allocate(int(triangles.size()));
    QSGGeometry::ColoredPoint2D *vertex = geometry->vertexDataAsColoredPoint2D();
    // Beyond the discs the glows add nothing.
    for (const QPointF &p : triangles)
        setVertex(vertex++, p, gradientAt(p));
}

// Writes the vertices in the order the indices expect: the centre, then the rings from the inside
// out. Their colours come from colourAt(), which mixes in the other glows too, so a disc on top
// still shows those beneath it.
void GlowBackdrop::shapeDisc(QSGGeometry *geometry, const Placed &placed) const
{
    const BackdropGlow *glow = placed.glow.data();
    bool invertible = false;
    const QTransform fromGlow = placed.toGlow.inverted(&invertible);
    const qreal centre = placed.size / 2;
    // Width 200, spread 0.5 and blur 10 give 50 + 30 = 80 px. For a destroyed glow it is 0, which
    // folds the disc into a single point that covers nothing.
    const qreal outer = glow && invertible ? glow->spread() * centre + discReach * glow->blur() : 0;
    QSGGeometry::ColoredPoint2D *vertex = geometry->vertexDataAsColoredPoint2D();
    auto place = [&](QPointF local) {
        const QPointF at = fromGlow.map(local);
        setVertex(vertex++, at, colourAt(at));
    };
    place({centre, centre});
    for (int r = 1; r <= rings; ++r) {
        const qreal radius = outer * r / rings;
        for (int s = 0; s < segments; ++s) {
            const qreal angle = 2 * M_PI * s / segments;
            place({centre + radius * std::cos(angle), centre + radius * std::sin(angle)});
        }
    }
}

} // namespace kovena
