import QtQuick
import QtQuick.Templates as T
import Kovena.Ui
import Kovena.Room

// An image enlarged over the whole window, above everything: shrunk to fit, never enlarged. A
// click anywhere, or Esc, closes it.
T.Popup {
    id: root

    /** The image as the message list draws it; empty closes the overlay. */
    property string source

    signal closeRequested

    parent: T.Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    padding: 0
    modal: true
    dim: false
    focus: true
    closePolicy: T.Popup.CloseOnEscape
    onSourceChanged: root.source.length > 0 ? root.open() : root.close()
    onClosed: {
        if (root.source.length > 0)
            root.closeRequested();
    }

    background: Rectangle {
        color: RoomPalette.overlay
    }

    contentItem: Item {
        id: area
        objectName: "zoomOverlay"
        Accessible.role: Accessible.Button
        Accessible.name: RoomTexts.closeImageName
        Accessible.onPressAction: root.closeRequested()

        readonly property real margin: Theme.u * 1.5
        readonly property real fit: image.implicitWidth > 0 && image.implicitHeight > 0
            ? Math.min(1, (width - 2 * margin) / image.implicitWidth, (height - 2 * margin) / image.implicitHeight) : 0

        RoundedPicture {
            id: image
            objectName: "zoomedImage"
            anchors.centerIn: parent
            width: Math.max(0, implicitWidth * area.fit)
            height: Math.max(0, implicitHeight * area.fit)
            source: root.source
            asynchronous: true
            mipmap: true
            fillMode: Image.Stretch
            radius: Theme.u * 0.75
        }

        TapHandler {
            onTapped: root.closeRequested()
        }
    }
}
