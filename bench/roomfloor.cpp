// The floor of the room bench: the simplest honest program doing the room's visible work with the
// same long conversation. It asks the same loopback service for the same answer, parses it whole,
// and shows the lines in a plain ListView where the room's list is (bubbles of rounded rectangles
// with the text, a photo from its data URL decoded off the interface thread at the width shown),
// then scrolls it to the end by keyboard, a page a press, as the room bench does. It prints the
// same figures line. Run through scripts/bench, which passes the room list's place.
#include "roombench.h"
#include "scriptedserver.h"

#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickView>
#include <QTimer>

#include <cstdio>

using namespace roombench;

namespace {

// The two side margins of 19 make the 38 taken off each width: in a list 858 wide a row is 820 and
// text wraps at 858 × 0.8 - 38 = 648.4. A line with no photo gives an empty source, so the image
// shrinks to 0 × 0 and the bubble fits the text alone. Page Down sets contentY directly, with no
// animation, so the next frame already shows the move: 511.2 for a height of 568, clamped to the
// end, where atYEnd turns true and scrollToEnd stops.
const char list[] = R"(
import QtQuick
ListView {
    id: list
    objectName: "messageList"
    clip: true
    spacing: 11
    topMargin: 15
    bottomMargin: 15
    leftMargin: 19
    rightMargin: 19
    cacheBuffer: 1200
    reuseItems: true
    boundsBehavior: Flickable.StopAtBounds
    Keys.onPressed: event => {
        if (event.key === Qt.Key_PageDown) {
            list.contentY = Math.min(list.originY + list.contentHeight - list.height + list.bottomMargin,
                                     list.contentY + list.height * 0.9);
            event.accepted = true;
        }
    }
    delegate: Item {
        id: line
        required property var modelData
        readonly property real widest: list.width * 0.8 - 38
        width: list.width - 38
        height: bubble.height
        Rectangle {
            id: bubble
            x: line.modelData.mine ? line.width - width : 0
            width: Math.max(text.width, photo.width) + 28
            height: photo.height + text.height + 16
            radius: 15
            color: line.modelData.mine ? "#2B1712" : "#14161B"
            border.color: line.modelData.mine ? "#FF5C38" : "#22252B"
            Image {
                id: photo
                x: 1
                y: 1
                width: line.modelData.photo ? Math.min(line.widest, 300) : 0
                height: line.modelData.photo ? width * 0.75 : 0
                source: line.modelData.photo
                asynchronous: true
                sourceSize.width: width
                fillMode: Image.PreserveAspectCrop
                clip: true
            }
            Text {
                id: text
                x: 14
                y: photo.height + 8
                width: Math.min(implicitWidth, line.widest)
                text: line.modelData.text
                color: "#ECEDEF"
                font.pixelSize: 15
                wrapMode: Text.Wrap
            }
        }
    }
}
)";

} // namespace

// Measures in a fixed order: memory baseline, request, first frame with lines, then the scroll.
// Returns 2 for a malformed place, 1 when the list cannot be created or no line shows in time.
int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    // The room list's place in a 1280 × 840 window: x, y, width, height.
    const QStringList place = (argc > 1 ? QString::fromLatin1(argv[1]) : QStringLiteral("212,139,858,568")).split(u',');
    if (place.size() != 4) {
        std::fprintf(stderr, "floor: the place is x,y,width,height\n");
        return 2;
    }

    double photoKiB = 0;
    ScriptedServer server;
    server.setFallback({200, longConversation(&photoKiB)});

    QQuickView window;
    window.setColor(QColor(0x07, 0x08, 0x0C));
    window.resize(1280, 840);
    QQmlComponent component(window.engine());
    component.setData(list, QUrl());
    // A QPointer turns null if the item is destroyed, which scrollToEnd checks before each press.
    QPointer<QQuickItem> view = qobject_cast<QQuickItem *>(component.create());
    if (!view) {
        std::fprintf(stderr, "floor: %s\n", qPrintable(component.errorString()));
        return 1;
    }
    // The component's object has no visual parent of its own; until it gets one here, the window
    // does not draw it.
    view->setParentItem(window.contentItem());
    view->setX(place[0].toDouble());
    view->setY(place[1].toDouble());
    view->setSize({place[2].toDouble(), place[3].toDouble()});

    // VmHWM is a high-water mark, so the baseline already holds the cost of generating the photos.
    // Growth counts only what rises above that mark, and is 0 if later work stays below it.
    const double before = peakMiB();
    window.show();
    // Waiting for exposure keeps the window's own appearance out of the first-frame time.
    waitFor([&] { return window.isExposed(); }, 10000);

    QElapsedTimer clock;
    clock.start();
    // Both times are read from the one clock, and -1 means not yet happened.
    qint64 answeredAt = -1;
    qint64 firstFrameAt = -1;
    QNetworkAccessManager network;
    QNetworkReply *reply = network.get(QNetworkRequest(QUrl(server.base() + QStringLiteral("/api/room/me"))));
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (answeredAt < 0 && server.answered > 0)
            answeredAt = clock.elapsed();
    });
    // An interval of 0 fires on each pass of the event loop, so the answer is noted soon after the
    // server counts it.
    watch.start(0);
    QObject::connect(reply, &QNetworkReply::finished, [&] {
        QVariantList lines;
        const QJsonArray transcript = QJsonDocument::fromJson(reply->readAll())
                                          .object()
                                          .value(QStringLiteral("active"))
                                          .toObject()
                                          .value(QStringLiteral("transcript"))
                                          .toArray();
        // A line without images yields an undefined value at index 0, which becomes an empty
        // string and hides the photo.
        for (const QJsonValue &entry : transcript) {
            const QJsonObject line = entry.toObject();
            lines.append(QVariantMap{
                {QStringLiteral("mine"), line.value(QStringLiteral("role")).toString() == QLatin1String("manager")},
                {QStringLiteral("text"), line.value(QStringLiteral("text")).toString()},
                {QStringLiteral("photo"), line.value(QStringLiteral("images")).toArray().at(0).toString()}});
        }
        view->setProperty("model", lines);
        reply->deleteLater();
    });
    QObject::connect(&window, &QQuickWindow::frameSwapped, [&] {
        // Frames of the still empty list are passed over. Photos load asynchronously, so this
        // frame need not contain them.
        if (firstFrameAt < 0 && view && view->property("count").toInt() > 0)
            firstFrameAt = clock.elapsed();
    });
    if (!waitFor([&] { return firstFrameAt >= 0; }, 60000)) {
        std::fprintf(stderr, "floor: the conversation never showed\n");
        return 1;
    }
    // Left running, the timer would add its wake-ups to the scroll's CPU figure.
    watch.stop();
    // keyToFrame waits for this count to rise past its value at the press, so it must be connected
    // before scrolling starts.
    int swaps = 0;
    QObject::connect(&window, &QQuickWindow::frameSwapped, [&] { ++swaps; });

    const Scroll scroll = scrollToEnd(window, view, swaps);
    const QList<double> &frames = scroll.frames;
    const double cpu = scroll.cpuMs;
    // Read after scrollToEnd's closing pause, so that late photo decoding is included.
    const double peak = peakMiB();
    std::printf("Floor: a plain ListView of the same 500 lines and 100 photos of %.0f KiB\n", photoKiB);
    // "first" runs from the noted answer to the first frame with lines, parsing included. For 100
    // presses p99 takes index int(0.99 × 99 + 0.5) = 98, the second slowest.
    std::printf("figures first=%lld median=%.2f p99=%.2f growth=%.1f cpu=%.0f pages=%lld\n",
                static_cast<long long>(firstFrameAt - answeredAt), percentile(frames, 0.5), percentile(frames, 0.99),
                peak - before, cpu, static_cast<long long>(frames.size()));
    return 0;
}
