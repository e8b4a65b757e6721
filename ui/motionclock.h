#pragma once

#include <QEasingCurve>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QTimer>

namespace kovena {

class MotionClock;

/**
 * The one timer every running `MotionClock` steps on, running only while some clock does.
 * `stepped` follows each tick, once every clock due has moved its items: whatever depends on
 * where they are (frosted panes) looks then, within the same frame.
 */
class MotionTicker : public QObject
{
    Q_OBJECT

public:
    static MotionTicker &instance();

    [[nodiscard]] qint64 now() const;
    void add(MotionClock *clock);
    void remove(MotionClock *clock);
    /** Whether some clock is stepping, so that a tick, and its frame, is at most one step away. */
    [[nodiscard]] bool running() const { return m_timer.isActive(); }

Q_SIGNALS:
    void stepped();

private:
    MotionTicker();
    void tick();

    QElapsedTimer m_since;
    QTimer m_timer;
    QList<MotionClock *> m_clocks;
    quint64 m_tick = 0;
};

/**
 * The clock of a slow, endless decoration (a drifting glow, a hovering tile, a sweeping band),
 * stepped on a shared tick of a few times a second instead of on every frame. Such motions move
 * a pixel or less between steps, so they look the same; a moving animation would have the whole
 * window drawn at the display's rate, which under a software renderer keeps a core busy. All
 * clocks step on the same ticks, so several decorations moving together cost one frame, not one
 * each. A clock holds still while its item's window is hidden or minimised.
 */
class MotionClock : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    /** The item the motion moves; its window decides whether anybody can see the motion. */
    Q_PROPERTY(QQuickItem *item READ item WRITE setItem NOTIFY itemChanged)
    /** Milliseconds per cycle. */
    Q_PROPERTY(int duration READ duration WRITE setDuration NOTIFY durationChanged)
    /** Cycles to run; Animation.Infinite (or any negative number) for endless. */
    Q_PROPERTY(int loops READ loops WRITE setLoops NOTIFY loopsChanged)
    /** Applied to each stretch of the cycle: the whole cycle, or its way out and its way back. */
    Q_PROPERTY(QEasingCurve easing READ easing WRITE setEasing NOTIFY easingChanged)
    /** Each cycle goes out to `value` 1 at half time and comes back to 0 at its end. */
    Q_PROPERTY(bool outAndBack READ outAndBack WRITE setOutAndBack NOTIFY outAndBackChanged)
    /** Shared ticks between steps: 1 steps on every tick, 3 on every third. */
    Q_PROPERTY(int stride READ stride WRITE setStride NOTIFY strideChanged)
    /**
     * Px the motion covers from `value` 0 to 1. With it, a step that would move less than half a
     * pixel is left out, and with it a frame: the slow ends of an eased sweep need few.
     */
    Q_PROPERTY(qreal travel READ travel WRITE setTravel NOTIFY travelChanged)
    /** Asked to run. Stopping returns `value` to 0; a hidden window only pauses it. */
    Q_PROPERTY(bool running READ running WRITE setRunning NOTIFY runningChanged)
    /** Where the motion stands, eased: from 0 (at rest) to 1. */
    Q_PROPERTY(qreal value READ value NOTIFY valueChanged)

public:
    /** Shared ticks per second. */
    static constexpr int ticksPerSecond = 10;

    explicit MotionClock(QObject *parent = nullptr);
    ~MotionClock() override;

    [[nodiscard]] QQuickItem *item() const { return m_item; }
    void setItem(QQuickItem *item);
    [[nodiscard]] int duration() const { return m_duration; }
    void setDuration(int duration);
    [[nodiscard]] int loops() const { return m_loops; }
    void setLoops(int loops);
    [[nodiscard]] QEasingCurve easing() const { return m_easing; }
    void setEasing(const QEasingCurve &easing);
    [[nodiscard]] bool outAndBack() const { return m_outAndBack; }
    void setOutAndBack(bool outAndBack);
    [[nodiscard]] int stride() const { return m_stride; }
    void setStride(int stride);
    [[nodiscard]] qreal travel() const { return m_travel; }
    void setTravel(qreal travel);
    [[nodiscard]] bool running() const { return m_running; }
    void setRunning(bool running);
    [[nodiscard]] qreal value() const { return m_value; }

    /** `value` after `elapsedMs` of running, from the properties alone. */
    [[nodiscard]] qreal valueAt(qint64 elapsedMs) const;

    void classBegin() override { m_complete = false; }
    void componentComplete() override;

Q_SIGNALS:
    void itemChanged();
    void durationChanged();
    void loopsChanged();
    void easingChanged();
    void outAndBackChanged();
    void strideChanged();
    void travelChanged();
    void runningChanged();
    void valueChanged();

private:
    friend class MotionTicker;

    void follow();
    void watchWindow(QQuickWindow *window);
    void step(qint64 nowMs);
    void setValue(qreal value);

    QPointer<QQuickItem> m_item;
    QPointer<QQuickWindow> m_window;
    int m_duration = 1000;
    int m_loops = 1;
    QEasingCurve m_easing;
    bool m_outAndBack = false;
    int m_stride = 1;
    qreal m_travel = 0;
    bool m_running = false;
    bool m_complete = true;
    bool m_ticking = false;
    qint64 m_startMs = 0;
    qreal m_value = 0;
};

/**
 * The blink of a text cursor that its field's delegate draws. It turns at the system's flash
 * rate; while decorations step on the shared tick, a turn waits for the next tick, so that the
 * blink is drawn in their frames and costs none of its own.
 */
class CursorBlink : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    /** Whether the cursor is shown at all (its field has the focus); off, it is never lit. */
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    /** Ms between turns; 0 never turns, the cursor stays lit. The system's half flash time unless set. */
    Q_PROPERTY(int interval READ interval WRITE setInterval NOTIFY intervalChanged)
    /** Whether the cursor is to be drawn now. */
    Q_PROPERTY(bool lit READ lit NOTIFY litChanged)

public:
    explicit CursorBlink(QObject *parent = nullptr);

    [[nodiscard]] bool active() const { return m_active; }
    void setActive(bool active);
    [[nodiscard]] int interval() const { return m_interval; }
    void setInterval(int interval);
    [[nodiscard]] bool lit() const { return m_lit; }

    /** Lit at once, the next turn a whole interval away: the cursor moved or the text changed. */
    Q_INVOKABLE void restart();

Q_SIGNALS:
    void activeChanged();
    void intervalChanged();
    void litChanged();

private:
    void due();
    void turn();
    void stopWaiting();
    void setLit(bool lit);

    QTimer m_timer;
    QMetaObject::Connection m_waiting;
    bool m_waitingForTick = false;
    int m_interval;
    bool m_active = false;
    bool m_lit = false;
};

} // namespace kovena
