// The smallest Qt Quick program of the same window size: the reference start-up time and memory.
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickView>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QQuickView view;
    view.setColor(QColor(0x07, 0x08, 0x0C));
    view.resize(1280, 840);
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    QQmlComponent component(view.engine());
    component.setData("import QtQuick\nRectangle { color: '#000000'; Text { anchors.centerIn: parent; "
                      "color: 'white'; text: 'Kovena' } }",
                      QUrl());
    auto *root = qobject_cast<QQuickItem *>(component.create());
    if (!root)
        return 1;
    root->setParentItem(view.contentItem());
    root->setSize(view.size());
    view.show();
    return QGuiApplication::exec();
}
