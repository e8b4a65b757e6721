/*
 * Plays a list of texts as a timed sequence. reveal() fills the queue and next() takes one text at
 * a time, starting a timer whose expiry emits revealed() and calls next() again until the queue is
 * empty. The pause object stands for the one pending step, so cancel() stops everything by
 * deleting it.
 */
#include "typingsimulator.h"

#include "roomtexts.h"


#include <algorithm>

namespace kovena {

TypingSimulator::TypingSimulator(QObject *parent)
    : QObject(parent)
{
}

int TypingSimulator::pauseMs(const QString &text)
{
    // With 450 + 16 per unit, 20 units wait 770 ms; from 79 units on the 1700 ms cap applies.
    const qsizetype units = text.size(); // QString counts UTF-16 code units
    const qsizetype pause = roomText::typingBaseMs + roomText::typingPerUnitMs * units;
    return int(std::min<qsizetype>(roomText::typingMaxMs, pause));
}

void TypingSimulator::reveal(const QStringList &texts)
{
    cancel();
    m_queue = texts;
    m_running = true;
    next();
}

void TypingSimulator::cancel()
{
    delete m_pause;
    m_pause = nullptr;
    m_queue.clear();
    m_running = false;
    setTyping(false);
}

void TypingSimulator::next()
{
    if (m_queue.isEmpty()) {
        // Cleared before the signal, so a receiver of finished() sees an idle simulator and can
        // start another reveal.
        m_running = false;
        Q_EMIT finished();
        return;
    }
    const QString text = m_queue.takeFirst();
    setTyping(true);
    m_pause = new QObject(this);
    const auto expiry = [this, text] {
        // Deleted later because this expiry runs on behalf of that object; the pointer is cleared
        // now so that a cancel() from a receiver finds no pause.
        m_pause->deleteLater();
        m_pause = nullptr;
        setTyping(false);
        Q_EMIT revealed(text);
        if (m_running) // a receiver may have cancelled the rest
            next();
    };
    const std::chrono::milliseconds delay(pauseMs(text));
    OneShotTimers::startOn(m_timers, delay, m_pause, expiry);
}

void TypingSimulator::setTyping(bool typing)
{
    if (m_typing == typing)
        return;
    m_typing = typing;
    Q_EMIT typingChanged();
}

} // namespace kovena
