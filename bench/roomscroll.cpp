// The room with a long conversation: a 500-line transcript with 100 photos (generated JPEGs of
// about 150 kB as data URLs) restored from a loopback service, then scrolled from top to bottom by
// keyboard. Prints the time from the service's answer to the first frame of the restored chat,
// the frame times while scrolling (median, 99th percentile, worst) and the memory the whole
// transcript took. With --long-line, a conversation of one 10 MB buyer line instead (one word, then
// words), and how long the window takes to show each key typed into the answer field after it.
// Figures only: the goals are printed beside them. Run through scripts/bench.
#include "appcontext.h"
#include "applicationhost.h"
#include "fontregistry.h"
#include "kovenamain.h"
#include "resourcetable.h"
#include "scriptedserver.h"
#include "trainingroom.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickView>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

using namespace kovena;

namespace {

/** A peak of the process's resident memory so far, in MiB (VmHWM). */
double peakMiB()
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
QString photo(int seed)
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
QByteArray meAnswer(const QJsonArray &lines, int turns)
{
    const QJsonObject me{{QStringLiteral("authorized"), true},
                         {QStringLiteral("used"), 3},
                         {QStringLiteral("limit"), 20},
                         {QStringLiteral("active"), QJsonObject{{QStringLiteral("state"), QStringLiteral("active")},
                                                                {QStringLiteral("turns"), turns},
                                                                {QStringLiteral("transcript"), lines}}}};
    return QJsonDocument(me).toJson(QJsonDocument::Compact);
}

QByteArray longConversation(double *photoKiB)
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
QByteArray longLine(bool words)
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

QQuickItem *find(QQuickItem *root, const char *name)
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

bool waitFor(const std::function<bool()> &done, int ms)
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

double percentile(QList<double> values, double p)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    return values.at(std::min<qsizetype>(values.size() - 1, qsizetype(p * (values.size() - 1) + 0.5)));
}

/** The time from a key's press to the frame that shows it, in ms; negative when no frame came. */
double keyToFrame(QQuickWindow &window, int &swaps, Qt::Key key, const QString &text)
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

} // namespace

int main(int argc, char **argv)
{
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QGuiApplication app(argc, argv);
    fonts::registerAll(ResourceTable::builtIn());
    (void)interfaceUrl(); // links the program's QML modules
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const bool oneLongLine = mode == QLatin1String("--long-line") || mode == QLatin1String("--long-word");

    double photoKiB = 0;
    const QByteArray answer = oneLongLine ? longLine(mode == QLatin1String("--long-line")) : longConversation(&photoKiB);
    ScriptedServer server;
    // The first answer restores the conversation; the rest answer the polls that focus and
    // visibility changes start, as the service would.
    server.setFallback({200, answer});

    QTemporaryDir data;
    AppContext context(data.path(), server.base());
    ApplicationHost host(ResourceTable::builtIn());
    QQuickView &window = host.createMainWindow();
    context.install(window);
    window.resize(1280, 840);

    QElapsedTimer clock;
    clock.start();
    qint64 answeredAt = -1;
    qint64 firstFrameAt = -1;
    // The answer leaves the server in one write; the clock starts when it has.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (answeredAt < 0 && server.answered > 0)
            answeredAt = clock.elapsed();
    });
    watch.start(0);

    const double before = peakMiB();
    if (const auto error = host.load(QUrl(QStringLiteral("qrc:/Kovena/Room/RoomScreen.qml")))) {
        std::fprintf(stderr, "room: %s\n", qPrintable(*error));
        return 1;
    }
    window.show();
    auto *room = window.rootObject()->property("room").value<TrainingRoom *>();
    QObject::connect(&window, &QQuickWindow::frameSwapped, [&] {
        if (firstFrameAt < 0 && room && room->view() == TrainingRoom::Chat && find(window.contentItem(), "messageList"))
            firstFrameAt = clock.elapsed();
    });
    if (!waitFor([&] { return firstFrameAt >= 0; }, 60000)) {
        std::fprintf(stderr, "room: the restored chat never showed\n");
        return 1;
    }
    watch.stop();
    QPointer<QQuickItem> list = find(window.contentItem(), "messageList");
    const double restored = peakMiB();
    int swaps = 0;
    QObject::connect(&window, &QQuickWindow::frameSwapped, [&] { ++swaps; });

    if (oneLongLine) {
        // Keys typed into the answer field, which has the focus when the conversation opens.
        waitFor([] { return false; }, 300);
        QList<double> keys;
        for (const QChar letter : QStringLiteral("добрыйдень")) {
            const double ms = keyToFrame(window, swaps, Qt::Key_unknown, QString(letter));
            if (ms < 0) {
                std::fprintf(stderr, "room: a key typed after the long line showed no frame\n");
                return 1;
            }
            keys.append(ms);
        }
        const bool typed = room && room->composer()->text() == QStringLiteral("добрыйдень");
        std::printf("Room with one buyer line of 10,000,000 characters (%s)\n",
                    mode == QLatin1String("--long-line") ? "words" : "one word");
        std::printf("  first frame of the restored chat: %lld ms after the answer\n",
                    static_cast<long long>(firstFrameAt - answeredAt));
        std::printf("  a key typed into the answer field to its frame: median %.1f ms, worst %.1f ms%s"
                    "  (goal ≤ 100 ms)\n",
                    percentile(keys, 0.5), percentile(keys, 1.0), typed ? "" : " — the text did not arrive");
        std::printf("  memory: %.0f MiB before, %.0f MiB peak restored: growth %.0f MiB\n", before, restored,
                    restored - before);
        return typed ? 0 : 1;
    }

    // Top to bottom by keyboard, one page a key press; each frame's time is from the press to the
    // frame that shows it.
    list->forceActiveFocus();
    QMetaObject::invokeMethod(list, "positionViewAtBeginning");
    waitFor([] { return false; }, 300);
    QList<double> frames;
    for (int press = 0; press < 1000; ++press) {
        if (!list) {
            std::fprintf(stderr, "room: the chat closed while scrolling\n");
            return 1;
        }
        if (list->property("atYEnd").toBool())
            break;
        const double ms = keyToFrame(window, swaps, Qt::Key_PageDown, QString());
        if (ms < 0)
            break;
        frames.append(ms);
    }
    // Photos decoding behind the scroll settle before the last reading of memory.
    waitFor([] { return false; }, 1500);
    const double peak = peakMiB();

    std::printf("Room with a long conversation: 500 lines, 100 photos of %.0f KiB each as data URLs\n", photoKiB);
    std::printf("  first frame of the restored chat: %lld ms after the answer  (goal ≤ 300 ms)\n",
                static_cast<long long>(firstFrameAt - answeredAt));
    std::printf("  scrolling top to bottom by keyboard: %lld pages, frame median %.1f ms, p99 %.1f ms, worst %.1f ms"
                "  (goal p99 ≤ 33 ms)\n",
                static_cast<long long>(frames.size()), percentile(frames, 0.5), percentile(frames, 0.99),
                percentile(frames, 1.0));
    std::printf("  memory: %.0f MiB before, %.0f MiB restored, %.0f MiB peak after scrolling: growth %.0f MiB"
                "  (goal < 200 MiB)\n",
                before, restored, peak, peak - before);
    return 0;
}
