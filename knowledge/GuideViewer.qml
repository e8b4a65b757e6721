pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kovena.Ui
import Kovena.Knowledge

// The document viewer: its toolbar over the list of pages, which scrolls vertically (and sideways
// when zoomed wider than the view) and starts fitted to the width. The list builds the pages in
// and near the view and lets go of the others.
FocusScope {
    id: viewer

    required property GuideDocument document
    /** The page (from 0) to open at. */
    property int startPage: 0
    /** What a search elsewhere found on the start page: found again there, and marked. */
    property string startQuery: ""
    // The viewer has taken up its start: zoom changes from now on are the reader's.
    property bool zoomSettled: false
    readonly property alias controller: controller
    readonly property GuideZoom zoom: controller.zoom
    readonly property GuideSearch search: controller.search
    readonly property alias pageList: pages

    Accessible.role: Accessible.Document
    Accessible.name: viewer.document.title

    GuideViewerController {
        id: controller
        document: viewer.document
        startPage: viewer.startPage
        zoom.viewportWidth: pages.width
        search.timers: Timers
        onPageWanted: page => pages.showPage(page)
    }

    GuideToolbar {
        id: toolbar
        width: parent.width
        controller: controller
    }

    ListView {
        id: pages

        /** Pixels a point as the pages are laid out; follows the zoom in applyZoom(). */
        property real pageScale: 0
        /**
         * The spot of the document at the view's top, kept through a zoom: a page, a distance
         * below its top at a scale, and the view's middle as a share of the content's width. Only
         * the user's scrolling and the moves to a page or a hit take a new one, so zooming back
         * brings back the view that a zoom had to move.
         */
        property var place: ({ page: controller.startPage, offset: -viewer.zoom.margin, scale: 1, centre: 0.5 })
        /** Set while the viewer moves the view itself, which is not the user's scrolling. */
        property bool placing: false

        /**
         * Moves the view to @p x, @p y, no further than the content's edges, on whole pixels: the
         * list would round a position there itself a moment later, and the page would jump.
         */
        function scrollTo(x: real, y: real) {
            pages.contentX = Math.max(pages.originX - pages.leftMargin, Math.min(Math.round(x),
                                      pages.originX + pages.contentWidth + pages.rightMargin - pages.width));
            pages.contentY = Math.max(pages.originY - pages.topMargin, Math.min(Math.round(y),
                                      pages.originY + pages.contentHeight + pages.bottomMargin - pages.height));
        }

        /** The page at @p y of the content: a gap between two pages belongs to the page below. */
        function pageAt(y: real): int {
            const middle = pages.contentWidth / 2;
            let page = pages.indexAt(middle, y);
            if (page < 0)
                page = pages.indexAt(middle, y + pages.spacing);
            if (page < 0)
                page = y < pages.originY ? 0 : pages.count - 1;
            return page;
        }

        function placeAt(x, y) {
            const page = pages.pageAt(y);
            const slot = pages.itemAtIndex(page);
            return {
                page: page,
                offset: slot ? y - slot.y : 0,
                scale: pages.pageScale,
                centre: pages.contentWidth > 0 ? (x + pages.width / 2) / pages.contentWidth : 0.5
            };
        }

        /** The user's own scrolling: the page a third down the view becomes the current one. */
        function follow() {
            if (pages.placing || pages.count === 0)
                return;
            controller.currentPage = pages.pageAt(pages.contentY + pages.height / 3);
            pages.place = pages.placeAt(pages.contentX, pages.contentY);
        }

        /** Shows @p page from its top, with the margin above it. */
        function showPage(page: int) {
            pages.placing = true;
            pages.positionViewAtIndex(page, ListView.Beginning);
            const slot = pages.itemAtIndex(page);
            pages.scrollTo(pages.contentX, slot.y - viewer.zoom.margin);
            // The page's top stays in place through a zoom, even where its margin reaches into
            // the page above.
            pages.place = {
                page: page,
                offset: -viewer.zoom.margin,
                scale: pages.pageScale,
                centre: pages.placeAt(pages.contentX, pages.contentY).centre
            };
            pages.placing = false;
        }

        /** Brings the search's current hit into view, a third down it, where the eye looks. */
        function showHit() {
            const page = viewer.search.currentPage;
            if (page < 0 || page >= pages.count)
                return;
            pages.placing = true;
            pages.positionViewAtIndex(page, ListView.Beginning);
            const slot = pages.itemAtIndex(page);
            const box = viewer.search.currentBounds;
            const left = slot.pageLeft + box.x * pages.pageScale;
            const right = left + box.width * pages.pageScale;
            let x = pages.contentX;
            if (left < x || right > x + pages.width)
                x = left - pages.width / 3;
            pages.scrollTo(x, slot.y + box.y * pages.pageScale - pages.height / 3);
            pages.place = pages.placeAt(pages.contentX, pages.contentY);
            pages.placing = false;
            controller.currentPage = page;
        }

        /** Lays the pages out at the zoom's scale and the view's width, keeping the place. */
        function applyZoom() {
            // Nothing to fit into yet; the view's width comes with the zoom's next change.
            if (pages.width <= 0)
                return;
            const place = pages.place;
            pages.placing = true;
            pages.contentWidth = Math.max(pages.width, viewer.document.largestPage.width * viewer.zoom.scale
                                          + 2 * viewer.zoom.margin);
            pages.pageScale = viewer.zoom.scale;
            // The new heights now, so the place is found in the new layout.
            pages.forceLayout();
            if (pages.count > 0) {
                pages.positionViewAtIndex(place.page, ListView.Beginning);
                const slot = pages.itemAtIndex(place.page);
                pages.scrollTo(place.centre * pages.contentWidth - pages.width / 2,
                               slot.y + viewer.zoom.rescaledOffset(place.offset, place.scale));
            }
            pages.placing = false;
        }

        objectName: "guidePages"
        anchors.top: toolbar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        // The pages come once they have a size, or a view not yet laid out would build them all.
        model: pages.pageScale > 0 ? controller.pages : null
        // The gap between two pages; the margins keep the first and the last page off the edges.
        spacing: 12
        topMargin: viewer.zoom.margin
        bottomMargin: viewer.zoom.margin
        // Pages within a view's height above and below are built ahead of the scrolling.
        cacheBuffer: Math.max(0, pages.height)
        // No current item: the view does not move to one of its own accord.
        currentIndex: -1
        keyNavigationEnabled: false
        flickableDirection: Flickable.AutoFlickIfNeeded
        boundsBehavior: Flickable.StopAtBounds
        activeFocusOnTab: true
        focus: true
        Accessible.role: Accessible.List
        Accessible.name: viewer.document.title

        ScrollBar.vertical: UiScrollBar {}
        ScrollBar.horizontal: UiScrollBar {}

        onContentXChanged: pages.follow()
        onContentYChanged: pages.follow()
        onHeightChanged: {
            pages.placing = true;
            pages.scrollTo(pages.contentX, pages.contentY);
            pages.placing = false;
        }
        Component.onCompleted: {
            controller.currentPage = controller.startPage;
            // Opened from a search elsewhere: the zoom the reader left, and the words found on the page.
            if (viewer.startQuery.length > 0 && !GuideZoomMemory.fitWidth)
                controller.zoom.keepPercent(GuideZoomMemory.percent);
            pages.applyZoom();
            if (viewer.startQuery.length > 0)
                viewer.search.findOn(viewer.startQuery, controller.startPage);
            viewer.zoomSettled = true;
        }

        Keys.onPressed: event => {
            const line = Theme.u * 3;
            // Most of a view, so the last lines of one step are still seen at the top of the next.
            const screenful = pages.height * 0.9;
            switch (event.key) {
            case Qt.Key_Down:
                pages.scrollTo(pages.contentX, pages.contentY + line);
                break;
            case Qt.Key_Up:
                pages.scrollTo(pages.contentX, pages.contentY - line);
                break;
            case Qt.Key_Right:
                pages.scrollTo(pages.contentX + line, pages.contentY);
                break;
            case Qt.Key_Left:
                pages.scrollTo(pages.contentX - line, pages.contentY);
                break;
            case Qt.Key_PageDown:
            case Qt.Key_Space:
                pages.scrollTo(pages.contentX, pages.contentY + screenful);
                break;
            case Qt.Key_PageUp:
                pages.scrollTo(pages.contentX, pages.contentY - screenful);
                break;
            case Qt.Key_Home:
                controller.firstPage();
                break;
            case Qt.Key_End:
                controller.lastPage();
                break;
            default:
                return;
            }
            event.accepted = true;
        }

        delegate: Item {
            id: slot
            required property int index
            required property size pageSize
            required property string label
            required property string pageText
            required property var hits
            required property var currentHit
            /** Where the page starts in the content, as it stands centred in the slot. */
            readonly property real pageLeft: paper.x

            objectName: "pageSlot" + slot.index
            // As wide as the content, so every point across the list belongs to a page.
            width: pages.contentWidth
            height: slot.pageSize.height * pages.pageScale
            Accessible.role: Accessible.ListItem
            Accessible.name: slot.label
            Accessible.description: slot.pageText

            // A hairline around the paper, so a white page stands out on a light background.
            Rectangle {
                x: paper.x - 1
                y: -1
                width: paper.width + 2
                height: paper.height + 2
                color: Theme.border
            }
            GuidePage {
                id: paper
                objectName: "guidePage"
                x: (slot.width - paper.width) / 2
                width: slot.pageSize.width * pages.pageScale
                height: slot.height
                document: viewer.document
                page: slot.index
                hits: slot.hits
                currentHit: slot.currentHit
                accent: Theme.accent
            }
        }
    }

    Connections {
        target: controller.zoom
        function onChanged() {
            pages.applyZoom();
            // The reader's zoom, not the one the viewer starts with.
            if (!viewer.zoomSettled)
                return;
            GuideZoomMemory.fitWidth = controller.zoom.fitWidth;
            GuideZoomMemory.percent = controller.zoom.percent;
        }
    }
    Connections {
        target: controller.search
        function onCurrentChanged() {
            pages.showHit();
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
