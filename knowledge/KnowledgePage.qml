import QtQuick
import Kovena.Ui

// A knowledge base page: the screen's background and a centred column that scrolls vertically,
// also from the keyboard, and fades in as the screen opens. Its children go into the column.
Rectangle {
    id: root

    /** The page's name for assistive technology. */
    required property string title
    property real maxContentWidth: 980
    default property alias content: column.data
    readonly property real contentWidth: column.width
    readonly property alias scroller: scroller

    color: Theme.bg

    ScreenScroll {
        id: scroller
        objectName: "pageScroller"
        anchors.fill: parent
        contentHeight: column.y + column.height + Theme.u * 3
        Accessible.name: root.title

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
        scroller.ensureVisible(item);
    }

    /** Reveals @p item once the page is laid out: a page being built does not know its positions yet. */
    function revealWhenLaidOut(item: Item) {
        const window = root.Window.window;
        if (!window) {
            root.reveal(item);
            return;
        }
        // Layouts are settled when a frame's animations have run, before it is drawn.
        const once = () => {
            window.afterAnimating.disconnect(once);
            if (item)
                root.reveal(item);
        };
        window.afterAnimating.connect(once);
        window.update();
    }
}
