// What the room bench and its floor share: the same long conversation answered by a loopback
// service, and the same clocks (memory peaks, CPU time, key press to frame).
#pragma once

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRandomGenerator>

#include <sys/resource.h>

#include <algorithm>
#include <functional>

namespace roombench {

/** A peak of the process's resident memory so far, in MiB (VmHWM). */
inline double peakMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
}

/** A photo-like JPEG of about 150 kB: a gradient under noise, different for each seed. */
inline QString photo(int seed)
{
    QImage image(960, 720, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 960, 720);
    sky.setColorAt(0, QColor::fromHsv(seed * 37 % 360, 120, 230));
    sky.setColorAt(1, QColor::fromHsv((seed * 37 + 90) % 360, 160, 90));
    painter.fillRect(image.rect(), sky);
    painter.end();
    QRandomGenerator noise(quint32(seed) + 1);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grain = int(noise.bounded(28)) - 14;
            const QRgb p = line[x];
            line[x] = qRgb(std::clamp(qRed(p) + grain, 0, 255), std::clamp(qGreen(p) + grain, 0, 255),
                           std::clamp(qBlue(p) + grain, 0, 255));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 78);
    return QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(bytes.toBase64());
}

/** The service's answer to "me": signed in, a conversation of @p lines after @p turns turns. */
inline QByteArray meAnswer(const QJsonArray &lines, int turns)
{
    const QJsonObject me{{QStringLiteral("authorized"), true},
                         {QStringLiteral("used"), 3},
                         {QStringLiteral("limit"), 20},
                         {QStringLiteral("active"), QJsonObject{{QStringLiteral("state"), QStringLiteral("active")},
                                                                {QStringLiteral("turns"), turns},
                                                                {QStringLiteral("transcript"), lines}}}};
    return QJsonDocument(me).toJson(QJsonDocument::Compact);
}

inline QByteArray longConversation(double *photoKiB)
{
    QJsonArray lines;
    qint64 photoChars = 0;
    int photos = 0;
    for (int i = 0; i < 500; ++i) {
        QJsonObject line;
        const bool mine = i % 2 == 1;
        line.insert(QStringLiteral("role"), mine ? QStringLiteral("manager") : QStringLiteral("buyer"));
        QString text = QStringLiteral("Реплика %1. ").arg(i + 1);
        for (int w = 0; w < 1 + i % 7; ++w)
            text += QStringLiteral("Давайте посчитаем, во что вам обходятся очереди в час пик 🙂 ");
        line.insert(QStringLiteral("text"), text);
        if (i % 5 == 2) {
            const QString picture = photo(photos++);
            photoChars += picture.size();
            line.insert(QStringLiteral("images"), QJsonArray{picture});
        }
        lines.append(line);
    }
    *photoKiB = double(photoChars) / photos / 1024;
    return meAnswer(lines, 250);
}

/** One buyer line of ten million characters: one unbroken word, or words. */
inline QByteArray longLine(bool words)
{
    QString text;
    if (words) {
        text.reserve(10'000'000 + 8);
        while (text.size() < 10'000'000)
            text += QStringLiteral("слово ");
    } else {
        text = QString(10'000'000, QChar(0x44B)); // ы
    }
    return meAnswer({QJsonObject{{QStringLiteral("role"), QStringLiteral("buyer")}, {QStringLiteral("text"), text}}}, 1);
}

inline QQuickItem *find(QQuickItem *root, const char *name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == QLatin1String(name))
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = find(child, name))
            return found;
    }
    return nullptr;
}

inline bool waitFor(const std::function<bool()> &done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

inline double percentile(QList<double> values, double p)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    return values.at(std::min<qsizetype>(values.size() - 1, qsizetype(p * (values.size() - 1) + 0.5)));
}

/** The time from a key's press to the frame that shows it, in ms; negative when no frame came. */
inline double keyToFrame(QQuickWindow &window, int &swaps, Qt::Key key, const QString &text)
{
    const int seen = swaps;
    QElapsedTimer clock;
    clock.start();
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&window, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&window, &up);
    if (!waitFor([&] { return swaps > seen; }, 30000))
        return -1;
    return double(clock.nsecsElapsed()) / 1e6;
}

struct Scroll {
    /** From each press to the frame that shows it, in ms. */
    QList<double> frames;
    /** The CPU the whole scroll took, the photos decoding behind it included. */
    double cpuMs = 0;
    /** The list went away halfway. */
    bool gone = false;
};

inline double cpuMs();

/** From the top of @p list to its end by keyboard, a page a press, as a reader would go. */
inline Scroll scrollToEnd(QQuickWindow &window, QPointer<QQuickItem> list, int &swaps)
{
    Scroll scroll;
    list->forceActiveFocus();
    QMetaObject::invokeMethod(list, "positionViewAtBeginning");
    waitFor([] { return false; }, 300);
    const double before = cpuMs();
    for (int press = 0; press < 1000; ++press) {
        if (!list) {
            scroll.gone = true;
            return scroll;
        }
        if (list->property("atYEnd").toBool())
            break;
        const double ms = keyToFrame(window, swaps, Qt::Key_PageDown, QString());
        if (ms < 0)
            break;
        scroll.frames.append(ms);
    }
    // Photos decoding behind the scroll settle before the last readings of memory and CPU.
    waitFor([] { return false; }, 1500);
    scroll.cpuMs = cpuMs() - before;
    return scroll;
}

/** CPU time the process has used so far, user and system, every thread, in ms. */
inline double cpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

} // namespace roombench
