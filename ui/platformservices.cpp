#include "platformservices.h"

#include "singletoninstance.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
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

QList<QUrl> TextClipboard::pastedFiles()
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    const QMimeData *data = clipboard ? clipboard->mimeData(QClipboard::Clipboard) : nullptr;
    if (!data)
        return {};
    QList<QUrl> files;
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile())
            files.append(url);
    }
    return files;
}

PastedPicture TextClipboard::pastedPicture()
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    const QMimeData *data = clipboard ? clipboard->mimeData(QClipboard::Clipboard) : nullptr;
    if (!data)
        return {};
    // The bytes as the owner offers them: decoding a camera-sized picture takes seconds, which
    // imageData() would spend on this thread.
    static constexpr const char *encodedTypes[] = {"image/png", "image/jpeg", "image/webp", "image/gif"};
    for (const char *type : encodedTypes) {
        const QString name = QString::fromLatin1(type);
        if (!data->hasFormat(name))
            continue;
        const QByteArray bytes = data->data(name);
        if (!bytes.isEmpty())
            return {bytes, {}};
    }
    // A picture this program put there is held decoded already; another kind is converted by Qt.
    if (!data->hasImage())
        return {};
    return {{}, qvariant_cast<QImage>(data->imageData())};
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
