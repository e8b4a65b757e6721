#include "platformservices.h"

#include "singletoninstance.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTimer>

namespace kovena {

bool TextClipboard::writeText(const QString &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    clipboard->setText(text, QClipboard::Clipboard);
    // setText reports nothing; a clipboard that refused the text does not give it back.
    return clipboard->text(QClipboard::Clipboard) == text;
}

TextClipboard *TextClipboard::create(QQmlEngine *, QJSEngine *scriptEngine)
{
    return SingletonInstance<TextClipboard>::create(scriptEngine, QStringLiteral("Clipboard was not provided"));
}

void OneShotTimers::start(std::chrono::milliseconds delay, QObject *context, std::function<void()> expiry)
{
    QTimer::singleShot(delay, context, std::move(expiry));
}

void OneShotTimers::startOn(OneShotTimers *timers, std::chrono::milliseconds delay, QObject *context,
                            std::function<void()> expiry)
{
    if (timers)
        timers->start(delay, context, std::move(expiry));
    else
        QTimer::singleShot(delay, context, std::move(expiry));
}

OneShotTimers *OneShotTimers::create(QQmlEngine *, QJSEngine *scriptEngine)
{
    return SingletonInstance<OneShotTimers>::create(scriptEngine, QStringLiteral("Timers was not provided"));
}

} // namespace kovena
