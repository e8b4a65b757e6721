import QtQuick
import Qt5Compat.GraphicalEffects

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

    // Anything behind may move (drifting glows, entering columns): follow it every frame.
    FrameAnimation {
        running: root.visible && root.width > 0
        onTriggered: root.follow()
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
