#pragma once

#include <QString>

#include <chrono>
#include <functional>

class QObject;
class QQmlEngine;

namespace kovena {

/** Writes plain text to a clipboard; tells whether the text arrived. */
class TextClipboard {
public:
    virtual ~TextClipboard() = default;
    [[nodiscard]] virtual bool writeText(const QString &text) = 0;
};

/** One-shot timers; an expiry is dropped when its context object is gone. */
class OneShotTimers {
public:
    virtual ~OneShotTimers() = default;
    virtual void start(std::chrono::milliseconds delay, QObject *context, std::function<void()> expiry) = 0;
};

/** The platform's text clipboard; a write counts when the clipboard then holds the text. */
class SystemClipboard final : public TextClipboard {
public:
    [[nodiscard]] bool writeText(const QString &text) override;
};

/** Qt's single-shot timers on the calling thread's event loop. */
class QtTimers final : public OneShotTimers {
public:
    void start(std::chrono::milliseconds delay, QObject *context, std::function<void()> expiry) override;
};

/**
 * The clipboard and the timers the knowledge screens of a QML engine use. Nothing needs to be
 * installed: without it the system clipboard and Qt's timers serve. Tests install their own.
 */
namespace knowledgeServices {
void install(QQmlEngine *engine, TextClipboard *clipboard, OneShotTimers *timers);
[[nodiscard]] TextClipboard &clipboard(const QQmlEngine *engine);
[[nodiscard]] OneShotTimers &timers(const QQmlEngine *engine);
} // namespace knowledgeServices

} // namespace kovena
