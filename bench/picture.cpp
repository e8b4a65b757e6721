// The floor of a whole screen: a window of the program's size that shows a picture of that
// screen (a PNG taken of it, pixel for pixel) and says "screen shown" with the first frame that
// has the picture, as kovena-bench-screens says it of the real screen.
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickView>

#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2)
        return 2;
    QQuickView view;
    view.setColor(QColor(0x07, 0x08, 0x0C));
    view.resize(1280, 840);
    QQmlComponent component(view.engine());
    component.setData("import QtQuick\nImage { }", QUrl());
    auto *picture = qobject_cast<QQuickItem *>(component.create());
    if (!picture)
        return 1;
    picture->setProperty("source", QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1])));
    picture->setParentItem(view.contentItem());
    bool seen = false;
    bool reported = false;
    QObject::connect(&view, &QQuickWindow::frameSwapped, [&] {
        if (reported)
            return;
        if (seen) {
            reported = true;
            std::fputs("screen shown\n", stderr);
            std::fflush(stderr);
        } else if (picture->property("status").toInt() == 1) { // Image.Ready
            seen = true;
            view.update();
        }
    });
    view.show();
    return QGuiApplication::exec();
}
