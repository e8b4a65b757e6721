// The soft shapes drawn without textures or layers: a box's shadow against a brute-force blur of
// its shape and as drawn, and a picture cut to rounded corners with its crop done by the shared
// shader.
#include "softshapes.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>

Q_IMPORT_QML_PLUGIN(Kovena_UiPlugin)

using namespace kovena;

namespace {

// The share of a Gaussian of `sigma` centred on `point` that falls inside the rounded box:
// summed over a fine grid, slow and plain.
double bruteForce(QPointF point, const QRectF &box, double radius, double sigma)
{
    const auto inside = [&](double x, double y) {
        if (!box.contains(x, y))
            return false;
        const double dx = std::max({box.left() + radius - x, x - (box.right() - radius), 0.0});
        const double dy = std::max({box.top() + radius - y, y - (box.bottom() - radius), 0.0});
        return dx * dx + dy * dy <= radius * radius;
    };
    if (sigma <= 0)
        return inside(point.x(), point.y()) ? 1 : 0;
    const double step = 0.5;
    const double reach = 4 * sigma;
    double sum = 0;
    double weights = 0;
    // A quarter step off the shapes' whole-pixel edges, so no column of samples sits on one.
    for (double y = -reach + step / 4; y <= reach; y += step) {
        for (double x = -reach + step / 4; x <= reach; x += step) {
            const double w = std::exp(-(x * x + y * y) / (2 * sigma * sigma));
            weights += w;
            if (inside(point.x() + x, point.y() + y))
                sum += w;
        }
    }
    return sum / weights;
}

int gap(const QColor &a, const QColor &b)
{
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

const char shadowScene[] = R"(
Item {
    width: 400; height: 420
    property alias shadow: shadow
    BoxShadow { id: shadow; x: 100; y: 60; width: 200; height: 300; radius: 15; blur: 60; spread: -30; color: "#FFD040" }
})";

} // namespace

class TestSoftShapes : public QObject
{
    Q_OBJECT

    std::unique_ptr<QQuickView> m_view;

    QQuickItem *show(const QByteArray &qml)
    {
        m_view = std::make_unique<QQuickView>();
        m_view->setColor(Qt::black);
        m_view->engine()->addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(m_view->engine());
        component.setData("import QtQuick\nimport Kovena.Ui\n" + qml, QUrl(QStringLiteral("qrc:/scene.qml")));
        auto *item = qobject_cast<QQuickItem *>(component.create());
        if (!item) {
            qWarning().noquote() << component.errorString();
            return nullptr;
        }
        m_view->setContent(QUrl(), nullptr, item);
        m_view->resize(int(item->width()), int(item->height()));
        m_view->show();
        if (!QTest::qWaitForWindowExposed(m_view.get()))
            return nullptr;
        return item;
    }

private Q_SLOTS:
    void cleanup() { m_view.reset(); }

    void shadowMatchesABruteForceBlur_data()
    {
        QTest::addColumn<double>("radius");
        QTest::addColumn<double>("blur");
        QTest::addColumn<double>("spread");
        QTest::addColumn<QPointF>("offset");
        // The chat panel's glow: its rounding gone in the spread, so exact by rows and columns.
        QTest::newRow("panel glow") << 15.0 << 60.0 << -30.0 << QPointF();
        // The emblem tile's shadow, 30 px down.
        QTest::newRow("tile shadow") << 24.0 << 80.0 << -30.0 << QPointF(0, 30);
        // A rounding that stays, summed over rows.
        QTest::newRow("rounded") << 30.0 << 20.0 << 5.0 << QPointF(4, -6);
        QTest::newRow("no blur") << 10.0 << 0.0 << 2.0 << QPointF();
    }

    void shadowMatchesABruteForceBlur()
    {
        QFETCH(double, radius);
        QFETCH(double, blur);
        QFETCH(double, spread);
        QFETCH(QPointF, offset);
        BoxShadow shadow;
        shadow.setSize({200, 120});
        shadow.setRadius(radius);
        shadow.setBlur(blur);
        shadow.setSpread(spread);
        shadow.setOffsetX(offset.x());
        shadow.setOffsetY(offset.y());
        const QRectF shape = QRectF(offset, QSizeF(200, 120)).adjusted(-spread, -spread, spread, spread);
        const double corner = std::max(0.0, radius + spread);
        for (const QPointF p : {QPointF(-10, 60), QPointF(-40, 60), QPointF(100, -5), QPointF(100, 150), QPointF(-5, -5),
                                QPointF(-20, -30), QPointF(210, 130), QPointF(3, 3), QPointF(100, 60)}) {
            const double expected = bruteForce(p, shape, corner, blur / 2);
            QVERIFY2(std::abs(shadow.coverage(p) - expected) < 0.006,
                     qPrintable(QStringLiteral("at %1,%2: %3, brute force %4").arg(p.x()).arg(p.y()).arg(shadow.coverage(p)).arg(expected)));
        }
    }

    // Drawn, the panel's glow is its colour times the coverage outside the box, about 35 px of
    // it visible, and nothing under the box itself.
    void drawnShadowFallsOffOutsideTheBoxOnly()
    {
        QQuickItem *root = show(shadowScene);
        QVERIFY(root);
        auto *shadow = root->property("shadow").value<BoxShadow *>();
        const QImage image = m_view->grabWindow();
        const QColor colour(0xFF, 0xD0, 0x40);
        for (const int away : {0, 5, 10, 20, 30, 45}) {
            const QPoint p(99 - away, 210);
            const double share = shadow->coverage(shadow->mapFromItem(root, QPointF(p) + QPointF(0.5, 0.5)));
            const QColor expected = QColor::fromRgbF(colour.redF() * share, colour.greenF() * share, colour.blueF() * share);
            QVERIFY2(gap(image.pixelColor(p), expected) <= 2,
                     qPrintable(QStringLiteral("%1 px out: %2, expected %3").arg(away).arg(image.pixelColor(p).name(), expected.name())));
        }
        // A style sheet's shadow at the box's edge: a sixth of the colour, and nothing to see 45 px out.
        QVERIFY2(std::abs(image.pixelColor(99, 210).red() - 0.159 * 255) <= 3, qPrintable(image.pixelColor(99, 210).name()));
        QVERIFY(image.pixelColor(54, 210).red() <= 2);
        QCOMPARE(image.pixelColor(200, 210), QColor(Qt::black));
        QCOMPARE(image.pixelColor(108, 68), QColor(Qt::black));
        // Where the box's corner is rounded off, the shadow shows.
        QVERIFY(image.pixelColor(100, 60).red() > 0);
    }

    // A wide picture in a square: its middle shown, neither squeezed nor stretched, and cut
    // only at the corners asked for.
    void pictureIsCroppedAndCutAtItsCorners()
    {
        QTemporaryDir folder;
        QImage picture(200, 100, QImage::Format_RGB32);
        QPainter painter(&picture);
        painter.fillRect(0, 0, 50, 100, Qt::green);
        painter.fillRect(50, 0, 50, 100, Qt::red);
        painter.fillRect(100, 0, 50, 100, Qt::blue);
        painter.fillRect(150, 0, 50, 100, Qt::yellow);
        painter.end();
        const QString file = folder.filePath(QStringLiteral("wide.png"));
        QVERIFY(picture.save(file));
        const QByteArray scene = "Item {\n    width: 100; height: 100\n"
                                 "    RoundedPicture { anchors.fill: parent; topLeftRadius: 20; topRightRadius: 0;"
                                 " bottomRightRadius: 0; bottomLeftRadius: 20; source: \""
                                 + QUrl::fromLocalFile(file).toEncoded() + "\" }\n}";
        QQuickItem *root = show(scene);
        QVERIFY(root);
        QImage image;
        QTRY_VERIFY((image = m_view->grabWindow(), image.pixelColor(50, 50) != QColor(Qt::black)));
        QVERIFY2(gap(image.pixelColor(20, 50), Qt::red) <= 2, qPrintable(image.pixelColor(20, 50).name()));
        QVERIFY2(gap(image.pixelColor(80, 50), Qt::blue) <= 2, qPrintable(image.pixelColor(80, 50).name()));
        QCOMPARE(image.pixelColor(1, 1), QColor(Qt::black));
        QCOMPARE(image.pixelColor(1, 98), QColor(Qt::black));
        QVERIFY(gap(image.pixelColor(98, 1), Qt::blue) <= 2);
        QVERIFY(gap(image.pixelColor(98, 98), Qt::blue) <= 2);
        // A pixel the rounded edge halves (its centre 19.96 px from the corner's centre): between the two.
        const QColor edge = image.pixelColor(1, 12);
        QVERIFY2(edge.red() > 10 && edge.red() < 245, qPrintable(edge.name()));
    }
};

QTEST_MAIN(TestSoftShapes)
#include "tst_softshapes.moc"
