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
#include "roombench.h"
#include "scriptedserver.h"
#include "trainingroom.h"

#include <QGuiApplication>
#include <QPointer>
#include <QQuickStyle>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

using namespace kovena;
using namespace roombench;

int main(int argc, char **argv)
{
    ApplicationHost::returnLargeBlocks(); // as the program's own start-up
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
    const Scroll scroll = scrollToEnd(window, list, swaps);
    if (scroll.gone) {
        std::fprintf(stderr, "room: the chat closed while scrolling\n");
        return 1;
    }
    const QList<double> &frames = scroll.frames;
    const double cpu = scroll.cpuMs;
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
    std::printf("  CPU of the scroll: %.0f ms\n", cpu);
    const QRectF shown = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
    // For scripts/bench, which sets these beside the floor's.
    std::printf("figures first=%lld median=%.2f p99=%.2f growth=%.1f cpu=%.0f pages=%lld list=%.0f,%.0f,%.0f,%.0f\n",
                static_cast<long long>(firstFrameAt - answeredAt), percentile(frames, 0.5), percentile(frames, 0.99),
                peak - before, cpu, static_cast<long long>(frames.size()), shown.x(), shown.y(), shown.width(),
                shown.height());
    return 0;
}
