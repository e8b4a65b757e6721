#pragma once

#include <QColor>
#include <QQuickPaintedItem>

namespace kovena {

/**
 * The quota card's face: a 150° gradient from the accent to its darker shade inside the
 * rounded outline, with a soft white highlight in the top right corner, clipped to the outline.
 */
class QuotaCardBackground : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor accent READ accent WRITE setAccent NOTIFY accentChanged)
    Q_PROPERTY(double cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY cornerRadiusChanged)
    Q_PROPERTY(double unit READ unit WRITE setUnit NOTIFY unitChanged)

public:
    static constexpr double angleDegrees = 150;

    explicit QuotaCardBackground(QQuickItem *parent = nullptr);

    [[nodiscard]] QColor accent() const { return m_accent; }
    void setAccent(const QColor &accent);
    [[nodiscard]] double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius);
    [[nodiscard]] double unit() const { return m_unit; }
    void setUnit(double unit);

    /** 62 % of @p accent mixed with 38 % black, channel by channel in sRGB. */
    [[nodiscard]] static QColor darkerAccent(const QColor &accent);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void accentChanged();
    void cornerRadiusChanged();
    void unitChanged();

private:
    QColor m_accent = QColor(0xFF, 0x5C, 0x38);
    double m_cornerRadius = 24;
    double m_unit = 15;
};

} // namespace kovena
