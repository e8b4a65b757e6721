pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kovena.Ui
import Kovena.Knowledge

// The document viewer: its toolbar over the pages, which scroll vertically and start fitted to
// the width. Pages are drawn as they come into view.
FocusScope {
    id: viewer

    required property GuideDocument document
    /** The page at the top third of the view, from 0. */
    property int currentPage: 0
    readonly property alias zoom: zoom
    readonly property alias search: search
    readonly property alias pageList: pages
    readonly property real pageGap: 12

    Accessible.role: Accessible.Document
    Accessible.name: viewer.document.title

    GuideZoom {
        id: zoom
        viewportWidth: pages.width
        pageWidth: viewer.document.largestPage.width
    }

    GuideSearch {
        id: search
        document: viewer.document
        onCurrentChanged: viewer.showCurrentHit()
    }

    GuideToolbar {
        id: toolbar
        width: parent.width
        pageNumber: viewer.currentPage + 1
        pageCount: viewer.document.pageCount
        zoom: zoom
        search: search
        onGoToPage: page => viewer.goToPage(page - 1)
        onZoomRequested: change => viewer.rezoom(change)
    }

    ListView {
        id: pages
        objectName: "guidePages"
        anchors.top: toolbar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        model: viewer.document.pageCount
        spacing: viewer.pageGap
        topMargin: zoom.margin
        bottomMargin: zoom.margin
        contentWidth: Math.max(width, viewer.document.largestPage.width * zoom.scale + 2 * zoom.margin)
        flickableDirection: Flickable.AutoFlickIfNeeded
        boundsBehavior: Flickable.StopAtBounds
        cacheBuffer: Math.max(0, height)
        activeFocusOnTab: true
        focus: true
        Accessible.role: Accessible.List
        Accessible.name: viewer.document.title

        ScrollBar.vertical: UiScrollBar {}
        ScrollBar.horizontal: UiScrollBar {}

        onContentYChanged: viewer.trackPage()
        onHeightChanged: viewer.trackPage()

        delegate: Item {
            id: slot
            required property int index
            readonly property size points: viewer.document.pageSize(slot.index)
            width: pages.contentWidth
            height: slot.points.height * zoom.scale
            Accessible.role: Accessible.ListItem
            Accessible.name: "Страница " + (slot.index + 1) + " из " + viewer.document.pageCount
            Accessible.description: viewer.document.pageText(slot.index)

            // A hairline around the paper, so a white page stands out on a light background.
            Rectangle {
                x: page.x - 1
                width: page.width + 2
                y: -1
                height: page.height + 2
                color: Theme.vars["--r-border"]
            }
            GuidePage {
                id: page
                objectName: "guidePage"
                x: (slot.width - width) / 2
                width: slot.points.width * zoom.scale
                height: slot.height
                document: viewer.document
                page: slot.index
                hits: search.revision >= 0 ? search.boxesOnPage(slot.index) : []
                currentHit: search.currentIndex >= 0 ? search.currentBoxesOnPage(slot.index) : []
                accent: Theme.vars["--acc"]
            }
        }

        Keys.onPressed: event => {
            const line = Theme.u * 3;
            if (event.key === Qt.Key_Down)
                viewer.scrollBy(0, line);
            else if (event.key === Qt.Key_Up)
                viewer.scrollBy(0, -line);
            else if (event.key === Qt.Key_PageDown || event.key === Qt.Key_Space)
                viewer.scrollBy(0, pages.height * 0.9);
            else if (event.key === Qt.Key_PageUp)
                viewer.scrollBy(0, -pages.height * 0.9);
            else if (event.key === Qt.Key_Right)
                viewer.scrollBy(line, 0);
            else if (event.key === Qt.Key_Left)
                viewer.scrollBy(-line, 0);
            else if (event.key === Qt.Key_Home)
                viewer.goToPage(0);
            else if (event.key === Qt.Key_End)
                viewer.goToPage(viewer.document.pageCount - 1);
            else
                return;
            event.accepted = true;
        }

        Rectangle {
            anchors.fill: parent
            color: "transparent"
            border.width: 2
            border.color: Theme.vars["--acc"]
            visible: pages.activeFocus
        }
    }

    Shortcut {
        sequences: [StandardKey.Find]
        onActivated: toolbar.focusSearch()
    }
    Shortcut {
        sequences: [StandardKey.ZoomIn]
        onActivated: viewer.rezoom(() => zoom.zoomIn())
    }
    Shortcut {
        sequences: [StandardKey.ZoomOut]
        onActivated: viewer.rezoom(() => zoom.zoomOut())
    }

    /** Searches the document for @p text through the toolbar. */
    function find(text: string) {
        toolbar.find(text);
    }

    function trackPage() {
        const at = pages.indexAt(pages.contentX + pages.width / 2, pages.contentY + pages.height / 3);
        const gap = pages.indexAt(pages.contentX + pages.width / 2, pages.contentY + pages.height / 3 + viewer.pageGap);
        const page = at >= 0 ? at : gap;
        if (page >= 0)
            viewer.currentPage = page;
    }

    function scrollBy(dx: real, dy: real) {
        const top = pages.originY - pages.topMargin;
        const bottom = pages.originY + pages.contentHeight + pages.bottomMargin - pages.height;
        pages.contentY = Math.max(top, Math.min(bottom, pages.contentY + dy));
        const right = pages.contentWidth - pages.width;
        pages.contentX = Math.max(0, Math.min(right, pages.contentX + dx));
    }

    function goToPage(page: int) {
        if (page < 0 || page >= viewer.document.pageCount)
            return;
        pages.positionViewAtIndex(page, ListView.Beginning);
        viewer.scrollBy(0, -zoom.margin);
        viewer.currentPage = page;
    }

    // Zooming keeps the same spot of the current page at the top of the view.
    function rezoom(change) {
        const page = viewer.currentPage;
        const item = pages.itemAtIndex(page);
        const within = item ? (pages.contentY - item.y) / Math.max(1, item.height) : 0;
        change();
        pages.forceLayout();
        pages.positionViewAtIndex(page, ListView.Beginning);
        const moved = pages.itemAtIndex(page);
        if (moved)
            viewer.scrollBy(0, within * moved.height);
        viewer.currentPage = page;
    }

    function showCurrentHit() {
        if (search.currentPage < 0)
            return;
        pages.positionViewAtIndex(search.currentPage, ListView.Beginning);
        const box = search.currentBounds;
        viewer.scrollBy(0, box.y * zoom.scale - pages.height / 3);
        const item = pages.itemAtIndex(search.currentPage);
        if (item) {
            const left = (item.width - viewer.document.pageSize(search.currentPage).width * zoom.scale) / 2;
            const x = left + box.x * zoom.scale;
            if (x < pages.contentX || x + box.width * zoom.scale > pages.contentX + pages.width)
                viewer.scrollBy(x - pages.contentX - pages.width / 3, 0);
        }
        viewer.currentPage = search.currentPage;
    }
}
