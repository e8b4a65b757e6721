#pragma once

#include "platformservices.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <algorithm>

/** Timers on a clock the test moves: nothing runs out until advance() passes its moment. */
class ManualTimers final : public kovena::OneShotTimers {
public:
    ManualTimers()
        : OneShotTimers(nullptr)
    {
    }

    void start(std::chrono::milliseconds delay, QObject *context, std::function<void()> expiry) override
    {
        m_pending.append({m_now + delay.count(), m_sequence++, context, context != nullptr, std::move(expiry)});
    }

    /** Moves the clock on by @p ms, running every expiry due on the way in the order of its moment. */
    void advance(qint64 ms)
    {
        const qint64 until = m_now + ms;
        for (;;) {
            const auto next
                = std::min_element(m_pending.begin(), m_pending.end(), [](const Pending &a, const Pending &b) {
                      return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
                  });
            if (next == m_pending.end() || next->due > until)
                break;
            const Pending due = *next;
            m_pending.erase(next);
            m_now = due.due;
            if (due.context)
                due.expiry();
        }
        m_now = until;
    }

    [[nodiscard]] qint64 now() const { return m_now; }
    [[nodiscard]] int pending() const { return int(m_pending.size()); }
    /** Whether pending timer @p i was started with a context object. */
    [[nodiscard]] bool hasContext(int i) const { return m_pending.at(i).hadContext; }
    /** The context of pending timer @p i while that object lives, otherwise null. */
    [[nodiscard]] QObject *context(int i) const { return m_pending.at(i).context; }

private:
    struct Pending {
        qint64 due;
        int sequence;
        QPointer<QObject> context;
        bool hadContext;
        std::function<void()> expiry;
    };

    qint64 m_now = 0;
    int m_sequence = 0;
    QList<Pending> m_pending;
};

/** A clipboard that keeps what it was given, or refuses everything. */
class RecordingClipboard final : public kovena::TextClipboard {
public:
    RecordingClipboard()
        : TextClipboard(nullptr)
    {
    }

    bool writeText(const QString &text) override
    {
        if (refuse)
            return false;
        written.append(text);
        return true;
    }

    QList<QUrl> pastedFiles() override { return offered; }
    kovena::PastedPicture pastedPicture() override { return picture; }

    bool refuse = false;
    QStringList written;
    /** What a paste finds: files the test put on the clipboard, or a picture. */
    QList<QUrl> offered;
    kovena::PastedPicture picture;
};
