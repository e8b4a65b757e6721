#pragma once

#include <QColor>
#include <QImage>
#include <QQmlEngine>
#include <QQuickPaintedItem>
#include <QString>

namespace kovena {

/**
 * The picture panel of a psychotype: a rounded panel with a soft glow of the type's colour,
 * covered by the type's picture aligned to its top edge. Painted in one piece, so the rounded
 * outline clips the picture on every scene graph backend.
 */
class TypePicture : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    /** Resource path of the picture. */
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QColor background READ background WRITE setBackground NOTIFY looksChanged)
    /** The glow's colour at its centre; it fades out towards 70 % of its radii. */
    Q_PROPERTY(QColor glow READ glow WRITE setGlow NOTIFY looksChanged)
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY looksChanged)
    Q_PROPERTY(double pictureOpacity READ pictureOpacity WRITE setPictureOpacity NOTIFY looksChanged)
    Q_PROPERTY(bool ready READ ready NOTIFY sourceChanged)

public:
    explicit TypePicture(QQuickItem *parent = nullptr);

    [[nodiscard]] QString source() const { return m_source; }
    void setSource(const QString &source);
    [[nodiscard]] QColor background() const { return m_background; }
    void setBackground(const QColor &colour);
    [[nodiscard]] QColor glow() const { return m_glow; }
    void setGlow(const QColor &colour);
    [[nodiscard]] double radius() const { return m_radius; }
    void setRadius(double radius);
    [[nodiscard]] double pictureOpacity() const { return m_pictureOpacity; }
    void setPictureOpacity(double opacity);
    [[nodiscard]] bool ready() const { return !m_picture.isNull(); }

    /** Where a picture of @p picture size lies to cover @p area, aligned to the top and centred across. */
    [[nodiscard]] static QRectF coverTop(const QSizeF &picture, const QRectF &area);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void sourceChanged();
    void looksChanged();

private:
    QString m_source;
    QImage m_picture;
    QColor m_background{Qt::transparent};
    QColor m_glow{Qt::transparent};
    double m_radius = 0;
    double m_pictureOpacity = 1;
};

} // namespace kovena
