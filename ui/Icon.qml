import QtQuick
import Kovena.Ui

// A Lucide icon by its name ("BookOpen"), drawn from its SVG at its size in one colour.
Image {
    id: root

    required property string name
    property real size: 18
    property color color: Theme.text

    width: root.size
    height: root.size
    sourceSize: Qt.size(Math.ceil(root.size), Math.ceil(root.size))
    source: root.name.length > 0 ? "image://icon/" + root.name + "/" + String(root.color).slice(1) : ""
    fillMode: Image.PreserveAspectFit
    smooth: true
    cache: true
    Accessible.ignored: true
}
