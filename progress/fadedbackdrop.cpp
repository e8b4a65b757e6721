#include "fadedbackdrop.h"

#include "progresslogging.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickImageProvider>
#include <QQuickWindow>
#include <QVideoSink>
#include <QtConcurrentRun>

#include <algorithm>
#include <cmath>

namespace kovena {

FadedBackdrop::FadedBackdrop(QQuickItem *parent)
    : ComposedPicture(parent)
{
}

QImage FadedBackdrop::composePicture(QSize pixels, qreal) const
{
    return compose(pixels, m_blend);
}

FadedVideo::FadedVideo(QQuickItem *parent)
    : FadedBackdrop(parent)
    , m_sink(new QVideoSink(this))
{
    connect(m_sink, &QVideoSink::videoFrameChanged, this, &FadedVideo::setFrame);
}

void FadedVideo::setFrameStride(int stride)
{
    stride = std::max(stride, 1);
    if (stride == m_frameStride)
        return;
    m_frameStride = stride;
    Q_EMIT frameStrideChanged();
}

bool FadedVideo::isSoftwareRenderer(const QByteArray &renderer)
{
    // Mesa's llvmpipe, softpipe and classic swrast, and Windows' own OpenGL 1.1 and WARP.
    static const char *const software[] = {"llvmpipe", "softpipe", "software rasterizer", "gdi generic",
                                           "microsoft basic render driver"};
    const QByteArray name = renderer.toLower();
    return std::any_of(std::begin(software), std::end(software),
                       [&](const char *word) { return name.contains(word); });
}

QSGNode *FadedVideo::updatePaintNode(QSGNode *node, UpdatePaintNodeData *data)
{
    // The render thread, with the window's context current, while the interface thread waits.
    if (!m_rendererKnown) {
        QOpenGLContext *context = QOpenGLContext::currentContext();
        if (context) {
            m_rendererKnown = true;
            const auto *name = reinterpret_cast<const char *>(context->functions()->glGetString(GL_RENDERER));
            const bool software = isSoftwareRenderer(QByteArray(name ? name : ""));
            if (software != m_softwareRasterized) {
                m_softwareRasterized = software;
                QMetaObject::invokeMethod(this, &FadedVideo::softwareRasterizedChanged, Qt::QueuedConnection);
            }
        }
    }
    return ComposedPicture::updatePaintNode(node, data);
}

void FadedVideo::setFrame(const QVideoFrame &frame)
{
    // An empty frame (the player stopped or failed) always clears what is shown.
    if (frame.isValid() && m_framesDelivered++ % m_frameStride != 0)
        return;
    if (frame.isValid())
        ++m_framesShown;
    const QSize before = frameSize();
    m_frame = frame;
    if (frameSize() != before)
        Q_EMIT frameSizeChanged();
    recompose();
}

QImage FadedVideo::compose(const QSize &size, const BackdropBlend &blend) const
{
    return BackdropComposer::compose(m_frame, size, blend);
}

FadedPicture::FadedPicture(QQuickItem *parent)
    : FadedBackdrop(parent)
{
    connect(&m_loaded, &QFutureWatcherBase::finished, this, [this] {
        // A load of a source asked before the current one is dropped.
        if (m_loadedGeneration != m_generation)
            return;
        const QImage picture = m_loaded.future().result();
        m_picture = picture;
        if (picture.isNull())
            qCWarning(lcProgress) << "FadedPicture: cannot load" << m_source;
        setStatus(picture.isNull() ? Error : Ready);
        recompose();
    });
}

FadedPicture::~FadedPicture()
{
    // The provider belongs to the engine, which outlives the items: let a load finish with it.
    m_loading.waitForFinished();
}

void FadedPicture::setSource(const QUrl &source)
{
    if (source == m_source)
        return;
    m_source = source;
    Q_EMIT sourceChanged();
    load();
}

void FadedPicture::setSourceSize(const QSize &size)
{
    if (size == m_sourceSize)
        return;
    m_sourceSize = size;
    Q_EMIT sourceSizeChanged();
    load();
}

void FadedPicture::componentComplete()
{
    FadedBackdrop::componentComplete();
    load();
}

void FadedPicture::setStatus(Status status)
{
    if (status == m_status)
        return;
    m_status = status;
    Q_EMIT statusChanged();
}

void FadedPicture::load()
{
    if (!isComponentComplete())
        return;
    // A load still running reads what was asked before: its result is dropped.
    ++m_generation;
    m_picture = QImage();
    recompose();
    if (m_source.isEmpty()) {
        setStatus(Null);
        return;
    }
    QQmlEngine *engine = qmlEngine(this);
    auto *provider = engine && m_source.scheme() == QLatin1String("image")
        ? dynamic_cast<QQuickImageProvider *>(engine->imageProvider(m_source.host()))
        : nullptr;
    if (!provider || provider->imageType() != QQmlImageProviderBase::Image) {
        qCWarning(lcProgress) << "FadedPicture: no image provider for" << m_source;
        setStatus(Error);
        return;
    }
    setStatus(Loading);
    // One load at a time, so the destructor has only one to wait for; a second one only follows
    // a change of source.
    m_loading.waitForFinished();
    const QString id = m_source.path().mid(1);
    m_loading = QtConcurrent::run([provider, id, requested = m_sourceSize] {
        QSize size;
        return provider->requestImage(id, &size, requested);
    });
    // Not a continuation with this item as its context: Qt 6.4 runs one on the loading thread
    // even when the item is being destroyed, and then calls into nothing.
    m_loadedGeneration = m_generation;
    m_loaded.setFuture(m_loading);
}

QImage FadedPicture::compose(const QSize &size, const BackdropBlend &blend) const
{
    return BackdropComposer::compose(m_picture, size, blend);
}

} // namespace kovena
