#pragma once

// Photos offered to the room's composer, from files the test writes.
#include "photofixtures.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QUrl>

using namespace Qt::StringLiterals;

/**
 * Files to offer the room: photos "p1" … "p5" of sizes that tell them apart, a text document
 * named like a photo and a file that does not exist.
 */
struct PhotoFiles {
    PhotoFiles()
    {
        const QList<QSize> sizes{{40, 30}, {30, 40}, {20, 20}, {50, 10}, {10, 50}};
        for (int i = 0; i < sizes.size(); ++i) {
            QImage image(sizes[i], QImage::Format_RGB32);
            image.fill(Qt::darkCyan);
            write(u"p%1.png"_s.arg(i + 1), photofixture::png(image));
        }
        write(u"text.jpg"_s, "Список вопросов клиенту");
    }

    void write(const QString &name, const QByteArray &bytes)
    {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write a photo");
    }

    /** "p1" … "p5", "text" or "missing" as the picker would hand it over. */
    [[nodiscard]] QUrl url(const QString &name) const
    {
        return QUrl::fromLocalFile(dir.filePath(name == u"text"_s ? u"text.jpg"_s : name + u".png"_s));
    }

    [[nodiscard]] QList<QUrl> urls(const QStringList &names) const
    {
        QList<QUrl> out;
        for (const QString &name : names)
            out.append(url(name));
        return out;
    }

    QTemporaryDir dir;
};

/** The attachments as the sizes of their images, "WxH"; what is no JPEG image text reads "x". */
inline QStringList sizesOf(const QStringList &attachments)
{
    QStringList out;
    const QString prefix = u"data:image/jpeg;base64,"_s;
    for (const QString &attachment : attachments) {
        const QImage image = attachment.startsWith(prefix)
            ? QImage::fromData(QByteArray::fromBase64(attachment.mid(prefix.size()).toLatin1()), "JPEG")
            : QImage();
        out.append(image.isNull() ? u"x"_s : u"%1x%2"_s.arg(image.width()).arg(image.height()));
    }
    return out;
}

inline QString tookOnly(int taken)
{
    return u"Взял только %1 — больше 3 за раз нельзя"_s.arg(taken);
}

inline const QString trayFull = u"Больше 3 фото за раз клиент не посмотрит"_s;

