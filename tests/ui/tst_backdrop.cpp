// The welcome screen's background pieces: the motion clock and its shared tick, the glow's blur
// against a brute-force one, the backdrop's colours as drawn by the renderer, and the frosted
// pane and the glass face painted over it.
#include "backdropblur.h"
#include "glassface.h"
#include "glowbackdrop.h"
#include "motionclock.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <memory>

Q_IMPORT_QML_PLUGIN(Kovena_UiPlugin)

using namespace kovena;

namespace {

// The coverage of a cone (1 at the centre, 0 at `core`) blurred by a Gaussian of `sigma`, summed
// over the whole plane at `step`: slow, plain, and independent of the separable shortcut.
double bruteForce(double distance, double core, double sigma, double step = 0.5)
{
    double sum = 0;
    double weights = 0;
    const double reach = 4 * sigma;
    for (double y = -reach; y <= reach; y += step) {
        for (double x = -reach; x <= reach; x += step) {
            const double w = std::exp(-(x * x + y * y) / (2 * sigma * sigma));
            const double r = std::hypot(distance + x, y);
            sum += w * std::max(0.0, 1 - r / core);
            weights += w;
        }
    }
    return sum / weights;
}

int channelGap(const QColor &a, const QColor &b)
{
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

const char *scene = R"(
import QtQuick
import Kovena.Ui

Item {
    width: 400
    height: 300
    property alias backdrop: backdrop
    property alias glow: glow
    property alias pane: pane
    property alias face: face

    GlowBackdrop {
        id: backdrop
        anchors.fill: parent
        angle: 160
        stops: [{ position: 0, color: "#F1662E" }, { position: 0.55, color: "#E85320" }, { position: 1, color: "#D8481B" }]
        BackdropGlow {
            id: glow
            x: -40; y: 130; width: 200; height: 200
            color: "#FF8A4C"; spread: 0.6; blur: 30; opacity: 0.8
        }
    }
    BackdropBlur {
        id: pane
        x: 100; y: 200; width: 120; height: 60
        backdrop: backdrop; blur: 12; cornerRadius: 30
    }
    GlassFace {
        id: face
        x: 250; y: 150; width: 92; height: 92
        radius: 24
        color: Qt.rgba(1, 1, 1, 0.16)
        highlight: Qt.rgba(1, 1, 1, 0.3)
        bandColor: Qt.rgba(1, 1, 1, 0.25)
        bandWidth: 30; bandSkew: 0; bandOffset: 10
    }
}
)";

} // namespace

class TestBackdrop : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QQuickView> m_view;

    QQuickItem *root() const { return m_view->rootObject(); }
    template<typename T>
    T *part(const char *name) const
    {
        return qobject_cast<T *>(root()->property(name).value<QObject *>());
    }
    QImage frame()
    {
        // A grab renders the scene as it stands now, whatever the window last showed.
        return m_view->grabWindow();
    }

private Q_SLOTS:
    void init()
    {
        m_view = std::make_unique<QQuickView>();
        QQmlComponent component(m_view->engine());
        component.setData(scene, QUrl(QStringLiteral("qrc:/scene.qml")));
        auto *item = qobject_cast<QQuickItem *>(component.create());
        QVERIFY2(item, qPrintable(component.errorString()));
        m_view->setContent(QUrl(), nullptr, item);
        m_view->resize(400, 300);
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    }

    void cleanup() { m_view.reset(); }

    void valueAlongACycle_data()
    {
        QTest::addColumn<bool>("outAndBack");
        QTest::addColumn<int>("loops");
        QTest::addColumn<int>("elapsed");
        QTest::addColumn<double>("value");
        // 1000 ms a cycle, linear: easy to read.
        QTest::newRow("sweep, start") << false << -2 << 0 << 0.0;
        QTest::newRow("sweep, quarter") << false << -2 << 250 << 0.25;
        QTest::newRow("sweep, next cycle") << false << -2 << 1750 << 0.75;
        QTest::newRow("sweep, one loop done holds its end") << false << 1 << 1200 << 1.0;
        QTest::newRow("out and back, quarter") << true << -2 << 250 << 0.5;
        QTest::newRow("out and back, half") << true << -2 << 500 << 1.0;
        QTest::newRow("out and back, three quarters") << true << -2 << 750 << 0.5;
        QTest::newRow("out and back, done is back at rest") << true << 2 << 2500 << 0.0;
    }

    void valueAlongACycle()
    {
        QFETCH(bool, outAndBack);
        QFETCH(int, loops);
        QFETCH(int, elapsed);
        QFETCH(double, value);
        MotionClock clock;
        clock.setDuration(1000);
        clock.setLoops(loops);
        clock.setOutAndBack(outAndBack);
        QCOMPARE(clock.valueAt(elapsed), value);
    }

    void easingAppliesToEachStretch()
    {
        MotionClock clock;
        clock.setDuration(1000);
        clock.setLoops(-2);
        clock.setOutAndBack(true);
        QEasingCurve ease(QEasingCurve::BezierSpline);
        ease.addCubicBezierSegment({0.42, 0}, {0.58, 1}, {1, 1});
        clock.setEasing(ease);
        // A quarter of the way out and a quarter of the way back stand at the same place, and
        // the ease-in-out is slow at first: under the linear half-way.
        QCOMPARE(clock.valueAt(125), clock.valueAt(875));
        QVERIFY(clock.valueAt(125) < 0.25);
        QCOMPARE(clock.valueAt(250), 0.5);
    }

    // Clocks step together on the shared tick, a stride-2 clock on every other one, and a clock
    // in a hidden window holds still while the others go on.
    void clocksStepTogetherAndHoldWhileHidden()
    {
        auto makeClock = [this](int stride) {
            auto *clock = new MotionClock(root());
            clock->setItem(root());
            clock->setDuration(100000);
            clock->setLoops(-2);
            clock->setStride(stride);
            clock->setRunning(true);
            return clock;
        };
        MotionClock *every = makeClock(1);
        MotionClock *other = makeClock(2);
        QSignalSpy ticks(&MotionTicker::instance(), &MotionTicker::stepped);
        QSignalSpy everySteps(every, &MotionClock::valueChanged);
        QSignalSpy otherSteps(other, &MotionClock::valueChanged);
        QTRY_VERIFY(ticks.count() >= 6);
        QVERIFY(everySteps.count() >= ticks.count() - 1);
        QVERIFY(otherSteps.count() >= 2);
        QVERIFY(otherSteps.count() <= ticks.count() / 2 + 1);

        QQuickView elsewhere;
        elsewhere.resize(50, 50);
        elsewhere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&elsewhere));
        auto *watcher = new MotionClock(elsewhere.contentItem());
        watcher->setItem(elsewhere.contentItem());
        watcher->setDuration(100000);
        watcher->setLoops(-2);
        watcher->setRunning(true);

        m_view->hide();
        const qreal held = every->value();
        QSignalSpy watcherSteps(watcher, &MotionClock::valueChanged);
        QTRY_VERIFY(watcherSteps.count() >= 4);
        QCOMPARE(every->value(), held);

        m_view->show();
        QTRY_VERIFY(every->value() > held);
    }

    void travelLeavesOutStepsUnderHalfAPixel()
    {
        auto *clock = new MotionClock(root());
        clock->setItem(root());
        // 2 px over 2 s: a tick moves it 0.1 px, so only every fifth or so shows.
        clock->setDuration(2000);
        clock->setLoops(-2);
        clock->setTravel(2);
        QSignalSpy ticks(&MotionTicker::instance(), &MotionTicker::stepped);
        QList<qreal> values;
        connect(clock, &MotionClock::valueChanged, this, [&] { values.append(clock->value()); });
        clock->setRunning(true);
        QTRY_VERIFY(ticks.count() >= 12);
        QVERIFY(!values.isEmpty());
        QVERIFY2(values.size() < ticks.count() / 2, qPrintable(QString::number(values.size())));
        qreal last = 0;
        for (qreal v : values) {
            QVERIFY2(std::abs(v - last) * 2 >= 0.5 - 1e-9, qPrintable(QString::number(v - last)));
            last = v;
        }
    }

    // Alone, the cursor turns on its own timer; lit at once when it shows and when it moves.
    void cursorBlinksAndRelightsWhenMoved()
    {
        QVERIFY(!MotionTicker::instance().running());
        CursorBlink blink;
        blink.setInterval(60);
        QVERIFY(!blink.lit());
        QSignalSpy turns(&blink, &CursorBlink::litChanged);
        blink.setActive(true);
        QVERIFY(blink.lit());
        QVERIFY(turns.wait());
        QVERIFY(!blink.lit());
        QVERIFY(turns.wait());
        QVERIFY(blink.lit());
        QVERIFY(turns.wait());
        QVERIFY(!blink.lit());
        blink.restart();
        QVERIFY(blink.lit());
        blink.setActive(false);
        QVERIFY(!blink.lit());
    }

    // While decorations step, every turn of the cursor comes inside a tick, in its frame.
    void cursorTurnsOnTheDecorationsTicks()
    {
        auto *clock = new MotionClock(root());
        clock->setItem(root());
        clock->setDuration(100000);
        clock->setLoops(-2);
        clock->setRunning(true);
        QTRY_VERIFY(MotionTicker::instance().running());
        bool inTick = false;
        connect(&MotionTicker::instance(), &MotionTicker::stepped, this, [&] {
            inTick = true;
            // Cleared once the tick's own handlers are through.
            QTimer::singleShot(0, this, [&] { inTick = false; });
        });
        CursorBlink blink;
        // Not a multiple of the tick, so that the timer alone would fall between ticks.
        blink.setInterval(130);
        QList<bool> turnedInTick;
        connect(&blink, &CursorBlink::litChanged, this, [&] { turnedInTick.append(inTick); });
        blink.setActive(true);
        turnedInTick.clear();
        QTRY_VERIFY(turnedInTick.size() >= 4);
        QCOMPARE(turnedInTick, QList<bool>(turnedInTick.size(), true));
    }

    void glowBlurMatchesABruteForceBlur_data()
    {
        QTest::addColumn<double>("size");
        QTest::addColumn<double>("blur");
        QTest::addColumn<double>("extra");
        for (double blur : {0.0, 6.0, 12.0})
            QTest::addRow("size 80, blur %g", blur) << 80.0 << blur << 0.0;
        QTest::newRow("size 80, blur 6, seen through 8 more") << 80.0 << 6.0 << 8.0;
    }

    void glowBlurMatchesABruteForceBlur()
    {
        QFETCH(double, size);
        QFETCH(double, blur);
        QFETCH(double, extra);
        BackdropGlow glow;
        glow.setWidth(size);
        glow.setProperty("spread", 0.6);
        glow.setProperty("blur", blur);
        const double core = 0.6 * size / 2;
        const double sigma = std::hypot(blur, extra);
        for (double d : {0.0, 5.0, 12.0, 20.0, 24.0, 30.0, 40.0, 60.0}) {
            const double expected = sigma > 0 ? bruteForce(d, core, sigma) : std::max(0.0, 1 - d / core);
            QVERIFY2(std::abs(glow.coverage(d, extra) - expected) < 0.004,
                     qPrintable(QStringLiteral("at %1: %2, brute force %3").arg(d).arg(glow.coverage(d, extra)).arg(expected)));
        }
    }

    // What the renderer draws (gradient bands and glow discs) is what colourAt says, which is
    // also what the frosted panes read.
    void drawnBackdropMatchesItsColours()
    {
        auto *backdrop = part<GlowBackdrop>("backdrop");
        QCOMPARE(backdrop->colourAt({399.5, 299.5}).name(), QStringLiteral("#d8481b"));
        const QImage image = frame();
        for (const QPoint p : {QPoint(60, 230), QPoint(30, 200), QPoint(90, 270), QPoint(150, 130), QPoint(200, 150),
                               QPoint(380, 20), QPoint(10, 10), QPoint(390, 290), QPoint(150, 5)}) {
            if (part<BackdropBlur>("pane")->contains(part<BackdropBlur>("pane")->mapFromItem(root(), QPointF(p)))
                || part<GlassFace>("face")->contains(part<GlassFace>("face")->mapFromItem(root(), QPointF(p))))
                continue;
            const QColor expected = backdrop->colourAt(QPointF(p) + QPointF(0.5, 0.5));
            QVERIFY2(channelGap(image.pixelColor(p), expected) <= 2,
                     qPrintable(QStringLiteral("at %1,%2: drawn %3, expected %4")
                                    .arg(p.x()).arg(p.y()).arg(image.pixelColor(p).name(), expected.name())));
        }
        // The glow is there at all: its centre well above the bare gradient.
        auto *glow = part<BackdropGlow>("glow");
        glow->setVisible(false);
        const int bare = backdrop->colourAt({60.5, 230.5}).green();
        glow->setVisible(true);
        QVERIFY2(image.pixelColor(60, 230).green() >= bare + 8, qPrintable(QString::number(bare)));
    }

    void movingAGlowRepaintsWhatReadsIt()
    {
        auto *backdrop = part<GlowBackdrop>("backdrop");
        auto *glow = part<BackdropGlow>("glow");
        QSignalSpy changed(backdrop, &GlowBackdrop::changed);
        const QColor before = backdrop->colourAt({130.5, 230.5}, 12);
        const QColor paneBefore = frame().pixelColor(130, 230);
        glow->setX(40);
        QVERIFY(changed.count() >= 1);
        QVERIFY(channelGap(backdrop->colourAt({130.5, 230.5}, 12), before) >= 4);
        const QImage after = frame();
        QVERIFY(channelGap(after.pixelColor(130, 230), paneBefore) >= 4);
        QVERIFY2(channelGap(after.pixelColor(130, 230), backdrop->colourAt({130.5, 230.5}, 12)) <= 2,
                 qPrintable(after.pixelColor(130, 230).name()));
    }

    void paneShowsTheBlurredBackdropInsideItsRoundedShape()
    {
        auto *backdrop = part<GlowBackdrop>("backdrop");
        const QImage image = frame();
        // Inside: the backdrop through a 12-px blur (the pane is at 100,200, 120 × 60).
        for (const QPoint p : {QPoint(120, 230), QPoint(160, 230), QPoint(200, 215)}) {
            const QColor expected = backdrop->colourAt(QPointF(p) + QPointF(0.5, 0.5), 12);
            QVERIFY2(channelGap(image.pixelColor(p), expected) <= 2,
                     qPrintable(QStringLiteral("at %1,%2: %3, expected %4").arg(p.x()).arg(p.y()).arg(image.pixelColor(p).name(), expected.name())));
        }
        // Outside the rounded corner the backdrop itself shows.
        QVERIFY(channelGap(image.pixelColor(101, 201), backdrop->colourAt({101.5, 201.5})) <= 2);
    }

    void glassFaceIsClippedToItsRoundedShape()
    {
        auto *backdrop = part<GlowBackdrop>("backdrop");
        QImage image = frame();
        // The face is at 250,150, 92 × 92, radius 24: its corner shows the backdrop untouched,
        // its top edge is lit, and the band (10 to 40 px in) is brighter than the plain face.
        QVERIFY(channelGap(image.pixelColor(251, 151), backdrop->colourAt({251.5, 151.5})) <= 2);
        QVERIFY(image.pixelColor(296, 150).green() > image.pixelColor(296, 152).green() + 10);
        QVERIFY(image.pixelColor(275, 200).green() > image.pixelColor(320, 200).green() + 10);

        auto *face = part<GlassFace>("face");
        face->setBandOffset(50);
        image = frame();
        QVERIFY(image.pixelColor(320, 200).green() > image.pixelColor(275, 200).green() + 10);
    }
};

QTEST_MAIN(TestBackdrop)
#include "tst_backdrop.moc"
