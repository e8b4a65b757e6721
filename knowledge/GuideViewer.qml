pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kovena.Ui
import Kovena.Knowledge

// The document viewer: its toolbar over the pages, which scroll vertically and start fitted to
// the width. Pages are drawn while they are near the view.
FocusScope {
    id: viewer

    required property GuideDocument document
    readonly property alias controller: controller
    readonly property GuideZoom zoom: controller.zoom
    readonly property GuideSearch search: controller.search
    readonly property alias pageList: pages

    Accessible.role: Accessible.Document
    Accessible.name: viewer.document.title

    GuideViewerController {
        id: controller
        document: viewer.document
        viewportWidth: pages.width
        viewportHeight: pages.height
        lineStep: Theme.u * 3
        search.timers: Timers
    }

    GuideToolbar {
        id: toolbar
        width: parent.width
        controller: controller
    }

    Flickable {
        id: pages
        objectName: "guidePages"
        anchors.top: toolbar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        contentWidth: controller.contentWidth
        contentHeight: controller.contentHeight
        // The controller keeps the position; the user's own scrolling is reported back to it.
        contentX: controller.contentX
        contentY: controller.contentY
        onContentXChanged: controller.contentX = pages.contentX
        onContentYChanged: controller.contentY = pages.contentY
        flickableDirection: Flickable.AutoFlickIfNeeded
        boundsBehavior: Flickable.StopAtBounds
        activeFocusOnTab: true
        focus: true
        Accessible.role: Accessible.List
        Accessible.name: viewer.document.title

        ScrollBar.vertical: UiScrollBar {}
        ScrollBar.horizontal: UiScrollBar {}

        Keys.onPressed: event => event.accepted = controller.navigate(event.key)

        Repeater {
            model: controller.pages
            delegate: Item {
                id: slot
                required property int index
                required property real pageX
                required property real pageY
                required property real pageWidth
                required property real pageHeight
                required property bool near
                required property string label
                required property string pageText
                required property var hits
                required property var currentHit
                objectName: "pageSlot" + slot.index
                x: slot.pageX
                y: slot.pageY
                width: slot.pageWidth
                height: slot.pageHeight
                Accessible.role: Accessible.ListItem
                Accessible.name: slot.label
                Accessible.description: slot.pageText

                // A hairline around the paper, so a white page stands out on a light background.
                Rectangle {
                    x: -1
                    y: -1
                    width: slot.width + 2
                    height: slot.height + 2
                    color: Theme.border
                }
                // Only a page near the view is drawn; the others keep no rendering in memory. (A
                // Loader of Qt 6.4 cannot build an inline component of a bound file.)
                Repeater {
                    model: slot.near ? 1 : 0
                    delegate: GuidePage {
                        objectName: "guidePage"
                        width: slot.width
                        height: slot.height
                        document: viewer.document
                        page: slot.index
                        hits: slot.hits
                        currentHit: slot.currentHit
                        accent: Theme.accent
                    }
                }
            }
        }
    }

    Rectangle {
        anchors.fill: pages
        color: "transparent"
        border.width: 2
        border.color: Theme.accent
        visible: pages.activeFocus
    }

    Shortcut {
        sequences: [StandardKey.Find]
        onActivated: toolbar.focusSearch()
    }
    Shortcut {
        sequences: [StandardKey.ZoomIn]
        onActivated: controller.zoom.zoomIn()
    }
    Shortcut {
        sequences: [StandardKey.ZoomOut]
        onActivated: controller.zoom.zoomOut()
    }
}
