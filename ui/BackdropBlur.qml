import QtQuick
import Qt5Compat.GraphicalEffects
import Kovena.Ui

// Frosted glass: the blurred part of `backdrop` that lies under this item, clipped to its
// rounded shape. The backdrop must be drawn behind, not inside, this item.
Item {
    id: root

    required property Item backdrop
    property real blur: 12
    property real cornerRadius: 0

    function follow() {
        const corner = root.mapToItem(root.backdrop, 0, 0);
        grab.sourceRect = Qt.rect(corner.x, corner.y, root.width, root.height);
    }

    // While the motions run, anything behind or around may move (drifting glows, the floating
    // tile, entering columns): follow it every frame. Without them nothing moves but the layout,
    // and a frame animation left running would have the window drawn again every frame for nothing.
    FrameAnimation {
        running: root.visible && root.width > 0 && !Theme.reducedMotion
        onTriggered: root.follow()
    }
    onXChanged: Qt.callLater(root.follow)
    onYChanged: Qt.callLater(root.follow)
    onWidthChanged: Qt.callLater(root.follow)
    onHeightChanged: Qt.callLater(root.follow)
    Component.onCompleted: Qt.callLater(root.follow)
    Connections {
        target: Theme
        function onReducedMotionChanged() {
            Qt.callLater(root.follow);
        }
    }

    ShaderEffectSource {
        id: grab
        width: root.width
        height: root.height
        sourceItem: root.backdrop
        visible: false
    }

    FastBlur {
        id: blurred
        anchors.fill: parent
        source: grab
        radius: root.blur * 2
        visible: false
    }

    OpacityMask {
        anchors.fill: parent
        source: blurred
        maskSource: Rectangle {
            width: root.width
            height: root.height
            radius: root.cornerRadius
            visible: false
        }
    }
}
