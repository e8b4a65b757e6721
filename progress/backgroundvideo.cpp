#include "backgroundvideo.h"

#include "resourcetable.h"

#include <QBuffer>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QUrl>

namespace kovena {

BackgroundVideo::BackgroundVideo(QObject *parent)
    : QObject(parent)
{
}

BackgroundVideo::~BackgroundVideo()
{
    // The player goes before the buffer it reads from.
    if (m_player)
        m_player->disconnect(this);
    delete m_player;
    delete m_buffer;
}

void BackgroundVideo::setSource(const QString &source)
{
    if (source == m_source)
        return;
    m_source = source;
    Q_EMIT sourceChanged();
    unload();
    load();
}

void BackgroundVideo::setVideoSink(QVideoSink *sink)
{
    if (sink == m_sink)
        return;
    m_sink = sink;
    Q_EMIT videoSinkChanged();
    if (m_player)
        m_player->setVideoSink(m_sink.data());
}

void BackgroundVideo::setRunning(bool running)
{
    if (running == m_running)
        return;
    m_running = running;
    Q_EMIT runningChanged();
    follow();
}

bool BackgroundVideo::playing() const
{
    return m_player && m_player->playbackState() == QMediaPlayer::PlayingState;
}

void BackgroundVideo::componentComplete()
{
    m_complete = true;
    // Starting the media pipeline takes longer than drawing the whole screen: the screen's
    // first frame goes out before it, and the clip shows once its own frames arrive.
    // The item showing the frames owns its sink (a VideoOutput's, a FadedVideo's).
    const auto *output = m_sink ? qobject_cast<const QQuickItem *>(m_sink->parent()) : nullptr;
    if (QQuickWindow *window = output ? output->window() : nullptr) {
        connect(window, &QQuickWindow::frameSwapped, this, &BackgroundVideo::load,
                static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
        return;
    }
    load();
}

void BackgroundVideo::load()
{
    if (!m_complete || m_player || m_source.isEmpty())
        return;
    const auto bytes = ResourceTable::builtIn().read(m_source);
    if (!bytes) {
        fail();
        return;
    }
    m_buffer = new QBuffer(this);
    m_buffer->setData(*bytes);
    m_buffer->open(QIODevice::ReadOnly);
    m_player = new QMediaPlayer(this);
    // No audio output is attached: the clip is silent by construction.
    m_player->setLoops(QMediaPlayer::Infinite);
    m_player->setVideoSink(m_sink.data());
    connect(m_player, &QMediaPlayer::playbackStateChanged, this, &BackgroundVideo::playingChanged);
    connect(m_player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error error) {
        if (error != QMediaPlayer::NoError)
            fail();
    });
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::InvalidMedia)
            fail();
    });
    // The name only tells the backend the container; the bytes come from the buffer.
    m_player->setSourceDevice(m_buffer, QUrl(QFileInfo(m_source).fileName()));
    follow();
}

void BackgroundVideo::unload()
{
    if (m_player) {
        m_player->disconnect(this);
        m_player->stop();
        delete m_player;
        m_player = nullptr;
    }
    delete m_buffer;
    m_buffer = nullptr;
    if (m_failed) {
        m_failed = false;
        Q_EMIT failedChanged();
    }
}

void BackgroundVideo::follow()
{
    if (!m_player || m_failed)
        return;
    if (m_running)
        m_player->play();
    else
        m_player->pause();
}

void BackgroundVideo::fail()
{
    if (m_player)
        m_player->stop();
    if (!m_failed) {
        m_failed = true;
        Q_EMIT failedChanged();
        Q_EMIT playingChanged();
    }
}

} // namespace kovena
