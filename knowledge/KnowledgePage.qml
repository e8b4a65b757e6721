import QtQuick
import Kovena.Ui

// A knowledge base page: the screen's background and a centred column that scrolls vertically and
// fades in as the screen opens. Its children go into the column.
Rectangle {
    id: root

    property real maxContentWidth: 980
    default property alias content: column.data
    readonly property real contentWidth: column.width

    color: Theme.vars["--r-bg"]

    ScrollArea {
        id: scroller
        objectName: "pageScroller"
        anchors.fill: parent
        contentHeight: column.y + column.height + Theme.u * 3

        Column {
            id: column
            width: Math.min(root.maxContentWidth, scroller.width - Theme.u * 4)
            x: (scroller.width - width) / 2
            y: Theme.u * 2.5
            spacing: Theme.u * 1.5

            AppFade {
                item: column
            }
        }
    }

    /** Scrolls so that @p item, which just took the keyboard focus, is in view. */
    function reveal(item: Item) {
        const top = item.mapToItem(scroller.contentItem, 0, 0).y;
        if (top < scroller.contentY)
            scroller.contentY = Math.max(0, top - Theme.u);
        else if (top + item.height > scroller.contentY + scroller.height)
            scroller.contentY = Math.min(scroller.contentHeight - scroller.height,
                                         top + item.height + Theme.u - scroller.height);
    }
}
