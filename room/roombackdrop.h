#pragma once

#include "composedpicture.h"

#include <QColor>
#include <QImage>
#include <QQmlEngine>

namespace kovena {

/**
 * What lies behind the room's content, drawn as one opaque picture composed on the processor at
 * the size shown, again only when the size, the colours or the panel change: the background, the
 * glow from the middle of the top edge (an ellipse of 60 % of the width and 45 % of the height in
 * radius, fading out at 70 % of it), and while a panel is shown, its soft shadow in a colour of
 * its own and its fill. Drawn as separate items these are four passes of blending every frame,
 * which a software rasterizer pays for in full.
 */
class RoomBackdrop : public ComposedPicture
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor background MEMBER m_background WRITE setBackground NOTIFY lookChanged)
    Q_PROPERTY(QColor glow MEMBER m_glow WRITE setGlow NOTIFY lookChanged)
    /** The panel's place in the item's coordinates; empty while none is shown. */
    Q_PROPERTY(QRectF panel MEMBER m_panel WRITE setPanel NOTIFY lookChanged)
    Q_PROPERTY(qreal panelRadius MEMBER m_panelRadius WRITE setPanelRadius NOTIFY lookChanged)
    Q_PROPERTY(QColor panelFill MEMBER m_panelFill WRITE setPanelFill NOTIFY lookChanged)
    /** The panel's shadow: no offset, a 60-px blur, −30 px of spread. */
    Q_PROPERTY(QColor shadow MEMBER m_shadow WRITE setShadow NOTIFY lookChanged)

public:
    explicit RoomBackdrop(QQuickItem *parent = nullptr);

    void setBackground(const QColor &colour) { change(m_background, colour); }
    void setGlow(const QColor &colour) { change(m_glow, colour); }
    void setPanel(const QRectF &panel) { change(m_panel, panel); }
    void setPanelRadius(qreal radius) { change(m_panelRadius, radius); }
    void setPanelFill(const QColor &colour) { change(m_panelFill, colour); }
    void setShadow(const QColor &colour) { change(m_shadow, colour); }

    /** The picture at @p pixels device pixels, @p ratio of them to a unit. */
    [[nodiscard]] QImage compose(QSize pixels, qreal ratio) const;

Q_SIGNALS:
    void lookChanged();

protected:
    [[nodiscard]] QImage composePicture(QSize pixels, qreal ratio) const override { return compose(pixels, ratio); }

private:
    template<typename T>
    void change(T &field, const T &value)
    {
        if (field == value)
            return;
        field = value;
        Q_EMIT lookChanged();
        recompose();
    }

    QColor m_background = Qt::black;
    QColor m_glow = Qt::transparent;
    QRectF m_panel;
    qreal m_panelRadius = 0;
    QColor m_panelFill = Qt::transparent;
    QColor m_shadow = Qt::transparent;
};

} // namespace kovena
