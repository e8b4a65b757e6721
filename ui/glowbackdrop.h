#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTransform>
#include <QSGGeometry>
#include <QVariantList>

#include <vector>

namespace kovena {

/**
 * A blurred round glow inside a `GlowBackdrop`: a radial gradient from `color` at the centre to
 * transparent at `spread` of the radius, blurred by `blur` px (a Gaussian of that deviation, as
 * CSS blur()). Its box is the item's square (width across); moving, scaling or transforming the
 * item moves the glow. Its `GlowBackdrop` draws it, and the item's opacity is the glow's.
 */
class BackdropGlow : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color MEMBER m_color NOTIFY lookChanged)
    Q_PROPERTY(qreal spread MEMBER m_spread NOTIFY lookChanged)
    Q_PROPERTY(qreal blur MEMBER m_blur NOTIFY lookChanged)

public:
    explicit BackdropGlow(QQuickItem *parent = nullptr);

    [[nodiscard]] QColor color() const { return m_color; }
    [[nodiscard]] qreal spread() const { return m_spread; }
    [[nodiscard]] qreal blur() const { return m_blur; }

    /**
     * Coverage (0 to 1) at `distance` px from the centre in the glow's own coordinates, blurred
     * by `blur` and then by `extraBlur` more. Profiles are computed once per size and blur.
     */
    [[nodiscard]] qreal coverage(qreal distance, qreal extraBlur = 0) const;

Q_SIGNALS:
    void lookChanged();

private:
    struct Profile
    {
        qreal size = -1;
        qreal sigma = -1;
        qreal spread = -1;
        qreal step = 1;
        std::vector<float> values;
    };
    const Profile &profile(qreal sigma) const;

    QColor m_color = Qt::white;
    qreal m_spread = 1;
    qreal m_blur = 0;
    mutable std::vector<Profile> m_profiles;
};

/**
 * A background of a linear gradient at a compass angle (as CSS linear-gradient: 0° upwards,
 * clockwise, the gradient line just reaching the farthest corners) under the `BackdropGlow`s
 * among its children, drawn as opaque triangles with vertex colours: the gradient cut into one
 * band between each two stops, each glow a disc of rings. Under a software renderer this costs
 * about a flat fill per frame, where blurred textures of this size cost several times that.
 * Glows moving costs a few hundred vertex colours. `BackdropBlur` reads the same colours,
 * blurred, for frosted surfaces over it.
 */
class GlowBackdrop : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal angle READ angle WRITE setAngle NOTIFY lookChanged)
    /** [{ position: 0, color: "#F1662E" }, …] in ascending positions. */
    Q_PROPERTY(QVariantList stops READ stops WRITE setStops NOTIFY lookChanged)

public:
    explicit GlowBackdrop(QQuickItem *parent = nullptr);

    [[nodiscard]] qreal angle() const { return m_angle; }
    void setAngle(qreal angle);
    [[nodiscard]] QVariantList stops() const { return m_stopList; }
    void setStops(const QVariantList &stops);

    /** The colour at `point` (own coordinates), seen through a blur of `extraBlur` px. */
    [[nodiscard]] QColor colourAt(QPointF point, qreal extraBlur = 0) const;

    /** Counts every change of what is drawn. */
    [[nodiscard]] quint64 version() const { return m_version; }

Q_SIGNALS:
    void lookChanged();
    /** What is drawn changed: frosted surfaces over it paint again. */
    void changed();

protected:
    QSGNode *updatePaintNode(QSGNode *node, UpdatePaintNodeData *data) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void componentComplete() override;

private:
    struct Stop
    {
        qreal position;
        QColor color;
        float rgb[3];
    };
    struct Rgb
    {
        float r, g, b;
    };
    [[nodiscard]] Rgb gradientRgb(QPointF point) const;
    struct Placed
    {
        QPointer<BackdropGlow> glow;
        QTransform toGlow; // own coordinates → the glow's
        qreal size = 0;
        qreal opacity = 1;
        bool visible = true;
        bool operator==(const Placed &other) const = default;
    };

    [[nodiscard]] QColor gradientAt(QPointF point) const;
    void cutGradient(QSGGeometry *geometry) const;
    void shapeDisc(QSGGeometry *geometry, const Placed &placed) const;
    [[nodiscard]] QList<Placed> placeGlows() const;
    void refresh();
    void invalidate();

    void aim();

    qreal m_angle = 180;
    QPointF m_direction; // along the gradient line, divided by its length
    qreal m_offset = 0;
    QVariantList m_stopList;
    std::vector<Stop> m_stops;
    QList<Placed> m_placed;
    QPointer<QQuickWindow> m_window;
    quint64 m_version = 0;
    bool m_meshDirty = true;
    bool m_discsDirty = true;
};

} // namespace kovena
