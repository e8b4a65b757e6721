#pragma once

#include "backdropcomposer.h"
#include "composedpicture.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSize>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

namespace kovena {

/**
 * A picture laid faintly over a screen's flat background and faded out vertically, drawn as one
 * opaque texture composed on the processor at the size shown (BackdropComposer). It stands for a
 * picture with an opacity under a gradient of the background, which would cost several full
 * passes of blending every frame. Subclasses say where the picture comes from.
 */
class FadedBackdrop : public ComposedPicture
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QColor background READ background WRITE setBackground NOTIFY blendChanged)
    Q_PROPERTY(double strength READ strength WRITE setStrength NOTIFY blendChanged)
    Q_PROPERTY(double fadeTop READ fadeTop WRITE setFadeTop NOTIFY blendChanged)
    Q_PROPERTY(double fadeBottom READ fadeBottom WRITE setFadeBottom NOTIFY blendChanged)

public:
    explicit FadedBackdrop(QQuickItem *parent = nullptr);

    /** The flat colour the picture lies on; it must be the colour around the item. */
    [[nodiscard]] QColor background() const { return m_blend.background; }
    void setBackground(const QColor &colour) { change(&BackdropBlend::background, colour); }
    /** The picture's opacity over the background. */
    [[nodiscard]] double strength() const { return m_blend.strength; }
    void setStrength(double strength) { change(&BackdropBlend::strength, strength); }
    /** The share of the strength at the top edge; it changes linearly to fadeBottom. */
    [[nodiscard]] double fadeTop() const { return m_blend.fadeTop; }
    void setFadeTop(double share) { change(&BackdropBlend::fadeTop, share); }
    [[nodiscard]] double fadeBottom() const { return m_blend.fadeBottom; }
    void setFadeBottom(double share) { change(&BackdropBlend::fadeBottom, share); }

Q_SIGNALS:
    void blendChanged();

protected:
    /** The picture for @p blend at @p size device pixels; null when there is none to show. */
    [[nodiscard]] virtual QImage compose(const QSize &size, const BackdropBlend &blend) const = 0;
    [[nodiscard]] QImage composePicture(QSize pixels, qreal ratio) const override;

private:
    template<typename T>
    void change(T BackdropBlend::*field, const T &value)
    {
        if (m_blend.*field == value)
            return;
        m_blend.*field = value;
        Q_EMIT blendChanged();
        recompose();
    }

    BackdropBlend m_blend;
};

/**
 * The frames of a video as a faded backdrop. A player delivers into videoSink(), which it owns,
 * as a VideoOutput owns its own. A frame is composed only when
 * the item is visible; an empty frame, as a stopped or failed player sends, leaves it empty.
 *
 * With frameStride n it shows every n-th frame the player delivers, for a window drawn without a
 * GPU, where each shown frame means the whole window drawn again on the processor.
 */
class FadedVideo : public FadedBackdrop
{
    Q_OBJECT
    QML_ELEMENT
    /** Where a player delivers the frames, as into a VideoOutput's. */
    Q_PROPERTY(QVideoSink *videoSink READ videoSink CONSTANT)
    Q_PROPERTY(QSize frameSize READ frameSize NOTIFY frameSizeChanged)
    Q_PROPERTY(int frameStride READ frameStride WRITE setFrameStride NOTIFY frameStrideChanged)
    Q_PROPERTY(bool softwareRasterized READ softwareRasterized NOTIFY softwareRasterizedChanged)

public:
    explicit FadedVideo(QQuickItem *parent = nullptr);

    [[nodiscard]] QVideoSink *videoSink() const { return m_sink; }
    /** The size of the frame on view; empty while there is none. */
    [[nodiscard]] QSize frameSize() const { return m_frame.isValid() ? m_frame.size() : QSize(0, 0); }
    /** Shows one frame in this many; 1, all of them, unless set. */
    [[nodiscard]] int frameStride() const { return m_frameStride; }
    void setFrameStride(int stride);
    /** Frames shown since the item was made, for what waits on them. */
    [[nodiscard]] int framesShown() const { return m_framesShown; }
    /**
     * Whether the window is drawn by a software rasterizer; known once the item has been drawn,
     * false until then.
     */
    [[nodiscard]] bool softwareRasterized() const { return m_softwareRasterized; }

    /** Whether an OpenGL renderer string names a rasterizer that runs on the processor. */
    [[nodiscard]] static bool isSoftwareRenderer(const QByteArray &renderer);

Q_SIGNALS:
    void frameSizeChanged();
    void frameStrideChanged();
    void softwareRasterizedChanged();

protected:
    [[nodiscard]] QImage compose(const QSize &size, const BackdropBlend &blend) const override;
    QSGNode *updatePaintNode(QSGNode *node, UpdatePaintNodeData *data) override;

private:
    void setFrame(const QVideoFrame &frame);

    QVideoSink *m_sink;
    QVideoFrame m_frame;
    int m_frameStride = 1;
    int m_framesDelivered = 0;
    int m_framesShown = 0;
    bool m_rendererKnown = false;
    bool m_softwareRasterized = false;
};

/**
 * A picture from one of the engine's image providers ("image://provider/id") as a faded
 * backdrop. It loads away from the interface thread, as an asynchronous Image does, and reports
 * the same status values, so whatever waits for a screen's pictures waits for it too.
 */
class FadedPicture : public FadedBackdrop
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QSize sourceSize READ sourceSize WRITE setSourceSize NOTIFY sourceSizeChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)

public:
    /** The values of Image.Status. */
    enum Status { Null, Ready, Loading, Error };
    Q_ENUM(Status)

    explicit FadedPicture(QQuickItem *parent = nullptr);
    ~FadedPicture() override;

    [[nodiscard]] QUrl source() const { return m_source; }
    void setSource(const QUrl &source);
    /** The size asked of the provider, as Image.sourceSize. */
    [[nodiscard]] QSize sourceSize() const { return m_sourceSize; }
    void setSourceSize(const QSize &size);
    [[nodiscard]] Status status() const { return m_status; }

    void componentComplete() override;

Q_SIGNALS:
    void sourceChanged();
    void sourceSizeChanged();
    void statusChanged();

protected:
    [[nodiscard]] QImage compose(const QSize &size, const BackdropBlend &blend) const override;

private:
    void load();
    void setStatus(Status status);

    QUrl m_source;
    QSize m_sourceSize;
    Status m_status = Null;
    QImage m_picture;
    QFuture<QImage> m_loading;
    // Tells this item, on its thread, that the load ended; it goes with the item, so a load that
    // ends while the item is destroyed tells no one.
    QFutureWatcher<QImage> m_loaded;
    int m_generation = 0;
    int m_loadedGeneration = 0;
};

} // namespace kovena
