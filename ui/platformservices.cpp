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
    if (!files.isEmpty() || !data->hasImage())
        return files;
    const QImage picture = qvariant_cast<QImage>(data->imageData());
    if (picture.isNull())
        return {};
    if (!m_pictures)
        m_pictures = std::make_unique<QTemporaryDir>();
    const QString path = m_pictures->filePath(QStringLiteral("pasted-%1.png").arg(++m_pictureCount));
    if (!m_pictures->isValid() || !picture.save(path, "PNG"))
        return {};
    return {QUrl::fromLocalFile(path)};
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
