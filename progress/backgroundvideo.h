#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QString>
#include <QVideoSink>

class QBuffer;
class QMediaPlayer;

namespace kovena {

/**
 * A silent clip from the resource table playing in a loop into a video sink, straight from
 * memory. It plays while `running` holds; a clip that is missing or cannot be played leaves
 * the output empty and sets `failed`, and nothing else happens.
 */
class BackgroundVideo : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
    /** Where the frames go: a VideoOutput's or a FadedVideo's videoSink(). */
    Q_PROPERTY(QVideoSink *videoSink READ videoSink WRITE setVideoSink NOTIFY videoSinkChanged)
    Q_PROPERTY(bool running READ running WRITE setRunning NOTIFY runningChanged)
    Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY failedChanged)

public:
    explicit BackgroundVideo(QObject *parent = nullptr);
    ~BackgroundVideo() override;

    /** A path in the resource table, "/media/…". */
    [[nodiscard]] QString source() const { return m_source; }
    void setSource(const QString &source);
    [[nodiscard]] QVideoSink *videoSink() const { return m_sink; }
    void setVideoSink(QVideoSink *sink);
    [[nodiscard]] bool running() const { return m_running; }
    void setRunning(bool running);
    [[nodiscard]] bool playing() const;
    [[nodiscard]] bool failed() const { return m_failed; }

    void classBegin() override { m_complete = false; }
    void componentComplete() override;

Q_SIGNALS:
    void sourceChanged();
    void videoSinkChanged();
    void runningChanged();
    void playingChanged();
    void failedChanged();

private:
    void load();
    void unload();
    void follow();
    void fail();

    bool m_complete = true;
    QString m_source;
    QPointer<QVideoSink> m_sink;
    bool m_running = true;
    bool m_failed = false;
    QMediaPlayer *m_player = nullptr;
    QBuffer *m_buffer = nullptr;
};

} // namespace kovena
