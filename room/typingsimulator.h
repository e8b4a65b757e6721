#pragma once

#include "platformservices.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

namespace kovena {

/**
 * Reveals the buyer's messages one after another, each behind its own typing pause, so a reply
 * reads as if it were being written.
 */
class TypingSimulator : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool typing READ isTyping NOTIFY typingChanged)

public:
    explicit TypingSimulator(QObject *parent = nullptr);

    /** The pause before @p text shows: 450 ms plus 16 ms per UTF-16 unit, at most 1700 ms. */
    [[nodiscard]] static int pauseMs(const QString &text);

    /** The timers to use instead of Qt's own; not owned. */
    void setTimers(OneShotTimers *timers) { m_timers = timers; }

    [[nodiscard]] bool isTyping() const { return m_typing; }
    [[nodiscard]] bool isRunning() const { return m_running; }

    /** Reveals @p texts in order; finished() follows the last one (at once for none). */
    void reveal(const QStringList &texts);
    /** Drops the rest of a reveal without revealing or finishing it. */
    void cancel();

Q_SIGNALS:
    void typingChanged();
    void revealed(const QString &text);
    void finished();

private:
    void next();
    void setTyping(bool typing);

    QPointer<OneShotTimers> m_timers;
    // Owns the pending pause: deleting it drops the pause's expiry.
    QObject *m_pause = nullptr;
    QStringList m_queue;
    bool m_typing = false;
    bool m_running = false;
};

} // namespace kovena
