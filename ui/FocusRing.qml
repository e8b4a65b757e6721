import QtQuick
import Kovena.Ui

// The keyboard focus ring in the accent, drawn just outside its parent with a small gap, so it
// shows on controls filled with the accent as well. Declare it inside the control it marks.
Rectangle {
    id: ring

    property bool shown: false
    property real gap: 2
    property real cornerRadius: 10

    anchors.fill: parent
    anchors.margins: -(ring.gap + ring.border.width)
    radius: ring.cornerRadius + ring.gap + ring.border.width
    visible: ring.shown
    color: "transparent"
    border.width: 2
    border.color: Theme.accent
    Accessible.ignored: true
}
