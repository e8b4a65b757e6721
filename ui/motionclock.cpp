/*
 * Steps slow decorations on one shared timer and turns text cursors along with it. A change to a
 * clock's running flag, its item's window or its QML loading ends in follow(), which adds the
 * clock to the ticker or takes it out. Each tick() steps the clocks due and then emits stepped(),
 * on which a waiting CursorBlink turns.
 */
#include "motionclock.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QStyleHints>

#include <algorithm>
#include <cmath>

namespace kovena {

MotionTicker &MotionTicker::instance()
{
    static MotionTicker ticker;
    return ticker;
}

MotionTicker::MotionTicker()
{
    m_since.start();
    // Precise: steps evenly spaced, each on its own frame.
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(1000 / MotionClock::ticksPerSecond);
    connect(&m_timer, &QTimer::timeout, this, &MotionTicker::tick);
}

qint64 MotionTicker::now() const
{
    return m_since.elapsed();
}

void MotionTicker::add(MotionClock *clock)
{
    if (!m_clocks.contains(clock))
        m_clocks.append(clock);
    if (!m_timer.isActive())
        m_timer.start();
}

void MotionTicker::remove(MotionClock *clock)
{
    m_clocks.removeAll(clock);
    if (m_clocks.isEmpty())
        m_timer.stop();
}

// The time is read once, so clocks stepped together agree on it. Strides count the shared m_tick:
// two clocks of stride 3 both step on ticks 3, 6 and 9, in one frame.
void MotionTicker::tick()
{
    ++m_tick;
    const qint64 at = now();
    // A step may stop a clock, which leaves the list.
    const auto clocks = m_clocks;
    for (MotionClock *clock : clocks) {
        // A clock destroyed by an earlier step has removed itself from m_clocks, but its pointer
        // is still in the copy.
        if (m_clocks.contains(clock) && m_tick % clock->stride() == 0)
            clock->step(at);
    }
    Q_EMIT stepped();
}

MotionClock::MotionClock(QObject *parent)
    : QObject(parent)
    , m_easing(QEasingCurve::Linear)
{
}

MotionClock::~MotionClock()
{
    MotionTicker::instance().remove(this);
}

void MotionClock::setItem(QQuickItem *item)
{
    if (item == m_item)
        return;
    if (m_item)
        disconnect(m_item, nullptr, this, nullptr);
    m_item = item;
    if (m_item)
        connect(m_item, &QQuickItem::windowChanged, this, &MotionClock::watchWindow);
    // windowChanged tells only of later changes, so the present window is taken here.
    watchWindow(m_item ? m_item->window() : nullptr);
    Q_EMIT itemChanged();
}

void MotionClock::setDuration(int duration)
{
    // At least 1, as valueAt() divides by it.
    duration = std::max(1, duration);
    if (duration == m_duration)
        return;
    m_duration = duration;
    Q_EMIT durationChanged();
}

void MotionClock::setLoops(int loops)
{
    if (loops == m_loops)
        return;
    m_loops = loops;
    Q_EMIT loopsChanged();
}

void MotionClock::setEasing(const QEasingCurve &easing)
{
    if (easing == m_easing)
        return;
    m_easing = easing;
    Q_EMIT easingChanged();
}

void MotionClock::setOutAndBack(bool outAndBack)
{
    if (outAndBack == m_outAndBack)
        return;
    m_outAndBack = outAndBack;
    Q_EMIT outAndBackChanged();
}

void MotionClock::setStride(int stride)
{
    stride = std::max(1, stride);
    if (stride == m_stride)
        return;
    m_stride = stride;
    Q_EMIT strideChanged();
}

void MotionClock::setTravel(qreal travel)
{
    if (travel == m_travel)
        return;
    m_travel = travel;
    Q_EMIT travelChanged();
}

void MotionClock::setRunning(bool running)
{
    if (running == m_running)
        return;
    m_running = running;
    // Set before follow(), which may step at once and measures from it.
    if (m_running)
        m_startMs = MotionTicker::instance().now();
    else
        setValue(0);
    Q_EMIT runningChanged();
    follow();
}

void MotionClock::componentComplete()
{
    m_complete = true;
    follow();
}

// After its last loop a motion rests at 1, or at 0 if it comes back or has no loops. Out and back
// with linear easing, a duration of 1000 gives 0.5 at 250 ms and again at 750. The product is
// 64-bit, as an int could overflow.
qreal MotionClock::valueAt(qint64 elapsedMs) const
{
    if (m_loops >= 0 && elapsedMs >= qint64(m_loops) * m_duration)
        return m_loops == 0 || m_outAndBack ? 0 : 1;
    const qreal phase = qreal(elapsedMs % m_duration) / m_duration;
    if (!m_outAndBack)
        return m_easing.valueForProgress(phase);
    return phase < 0.5 ? m_easing.valueForProgress(phase * 2) : 1 - m_easing.valueForProgress(phase * 2 - 1);
}

void MotionClock::watchWindow(QQuickWindow *window)
{
    if (window == m_window)
        return;
    if (m_window)
        disconnect(m_window, nullptr, this, nullptr);
    m_window = window;
    if (m_window)
        connect(m_window, &QWindow::visibilityChanged, this, &MotionClock::follow);
    follow();
}

// Acts only when the answer changes, so repeated calls do no harm. m_startMs is left alone while
// hidden: a clock shown again steps to where it would have been.
void MotionClock::follow()
{
    const QWindow::Visibility shown = m_window ? m_window->visibility() : QWindow::Hidden;
    const bool ticking = m_complete && m_running && shown != QWindow::Hidden && shown != QWindow::Minimized;
    if (ticking == m_ticking)
        return;
    m_ticking = ticking;
    if (m_ticking) {
        // Added before the step, which takes the clock out again if its loops are already done.
        MotionTicker::instance().add(this);
        step(MotionTicker::instance().now());
    } else {
        MotionTicker::instance().remove(this);
    }
}

void MotionClock::step(qint64 nowMs)
{
    const qint64 elapsed = nowMs - m_startMs;
    const bool done = m_loops >= 0 && elapsed >= qint64(m_loops) * m_duration;
    const qreal value = valueAt(elapsed);
    // Compared with the last value set, so small moves add up: with a travel of 40, a change of
    // 0.01 is 0.4 px and waits, 0.02 goes through. The end is set however near it is.
    if (done || m_travel <= 0 || std::abs(value - m_value) * m_travel >= 0.5)
        setValue(value);
    // A motion with its loops done holds its end and needs no more ticks.
    if (done) {
        m_ticking = false;
        MotionTicker::instance().remove(this);
    }
}

void MotionClock::setValue(qreal value)
{
    if (value == m_value)
        return;
    m_value = value;
    Q_EMIT valueChanged();
}

// The flash time covers lit and unlit together: 1000 ms give 500 a turn.
CursorBlink::CursorBlink(QObject *parent)
    : QObject(parent)
    , m_interval(std::max(QGuiApplication::styleHints()->cursorFlashTime() / 2, 0))
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &CursorBlink::due);
}

void CursorBlink::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    Q_EMIT activeChanged();
    if (active) {
        restart();
    } else {
        stopWaiting();
        m_timer.stop();
        setLit(false);
    }
}

void CursorBlink::setInterval(int interval)
{
    interval = std::max(interval, 0);
    if (interval == m_interval)
        return;
    m_interval = interval;
    Q_EMIT intervalChanged();
    if (m_active)
        restart();
}

void CursorBlink::restart()
{
    if (!m_active)
        return;
    // Otherwise a turn already waiting would put the cursor out on the next tick.
    stopWaiting();
    setLit(true);
    if (m_interval > 0)
        m_timer.start(m_interval);
    else
        m_timer.stop();
}

// While the ticker runs, the turn waits for stepped(), and the timer is set again for 200 ms, two
// ticks, in case none comes.
void CursorBlink::due()
{
    // Still waiting: the tick did not come (its clocks stopped), so turn without it.
    if (m_waitingForTick || !MotionTicker::instance().running()) {
        turn();
        return;
    }
    m_waitingForTick = true;
    m_waiting = connect(&MotionTicker::instance(), &MotionTicker::stepped, this, &CursorBlink::turn);
    m_timer.start(2 * 1000 / MotionClock::ticksPerSecond);
}

// Reached by tick or by timer. Disconnecting first makes it one turn per wait, and starting the
// timer replaces the pending 200 ms.
void CursorBlink::turn()
{
    stopWaiting();
    setLit(!m_lit);
    m_timer.start(m_interval);
}

void CursorBlink::stopWaiting()
{
    if (m_waitingForTick)
        disconnect(m_waiting);
    m_waitingForTick = false;
}

void CursorBlink::setLit(bool lit)
{
    if (lit == m_lit)
        return;
    m_lit = lit;
    Q_EMIT litChanged();
}

} // namespace kovena
