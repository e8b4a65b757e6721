import QtQuick

// spin: one full clockwise turn a second, linear, endlessly; only while its item can be seen, as
// a turning item that nobody sees would still have the window redrawn every frame.
NumberAnimation {
    id: root

    required property Item item

    target: root.item
    property: "rotation"
    from: 0
    to: 360
    duration: 1000
    loops: Animation.Infinite
    running: root.item.visible
}
