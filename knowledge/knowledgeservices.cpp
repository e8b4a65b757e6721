/*
 * Lets each QML engine carry its own clipboard and timers as pointers in dynamic properties, and
 * falls back to shared static ones when the engine is null or has none. install() takes no
 * ownership, so what it is given must outlive its use through that engine.
 */
#include "knowledgeservices.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QTimer>
#include <QVariant>

namespace kovena {

bool SystemClipboard::writeText(const QString &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    clipboard->setText(text, QClipboard::Clipboard);
    // setText reports nothing; a clipboard that refused the text does not give it back.
    return clipboard->text(QClipboard::Clipboard) == text;
}

void QtTimers::start(std::chrono::milliseconds delay, QObject *context, std::function<void()> expiry)
{
    QTimer::singleShot(delay, context, std::move(expiry));
}

namespace knowledgeServices {

namespace {
constexpr char clipboardProperty[] = "kovena.knowledgeClipboard";
constexpr char timersProperty[] = "kovena.knowledgeTimers";

template<typename T> T *lookup(const QQmlEngine *engine, const char *name)
{
    // An unset property and an installed null both read as 0, so either leads to the default. T
    // must be the same interface type that install() cast from, as the number carries no type to
    // check.
    return engine ? reinterpret_cast<T *>(engine->property(name).value<quintptr>()) : nullptr;
}
} // namespace

void install(QQmlEngine *engine, TextClipboard *clipboard, OneShotTimers *timers)
{
    engine->setProperty(clipboardProperty, QVariant::fromValue(reinterpret_cast<quintptr>(clipboard)));
    engine->setProperty(timersProperty, QVariant::fromValue(reinterpret_cast<quintptr>(timers)));
}

TextClipboard &clipboard(const QQmlEngine *engine)
{
    static SystemClipboard system;
    TextClipboard *installed = lookup<TextClipboard>(engine, clipboardProperty);
    return installed ? *installed : system;
}

OneShotTimers &timers(const QQmlEngine *engine)
{
    static QtTimers qt;
    OneShotTimers *installed = lookup<OneShotTimers>(engine, timersProperty);
    return installed ? *installed : qt;
}

} // namespace knowledgeServices

} // namespace kovena
