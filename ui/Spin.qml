import QtQuick

// spin: one full clockwise turn a second, linear, endlessly.
NumberAnimation {
    id: root

    required property Item item

    target: root.item
    property: "rotation"
    from: 0
    to: 360
    duration: 1000
    loops: Animation.Infinite
    running: true
}
