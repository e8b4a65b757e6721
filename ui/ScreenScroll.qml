pragma ComponentBehavior: Bound
import QtQuick
import Kovena.Ui

// A screen's scrolling area that also scrolls from the keyboard (arrows, Page Up/Down, Home, End)
// and brings a focused control into view.
ScrollArea {
    id: root

    function scrollTo(y) {
        root.contentY = Math.max(0, Math.min(y, root.contentHeight - root.height));
    }

    function ensureVisible(item) {
        const top = item.mapToItem(root.contentItem, 0, 0).y;
        if (top < root.contentY)
            root.scrollTo(top - Theme.u);
        else if (top + item.height > root.contentY + root.height)
            root.scrollTo(top + item.height - root.height + Theme.u);
    }

    focus: true
    activeFocusOnTab: true
    Accessible.role: Accessible.Pane
    Keys.onUpPressed: root.scrollTo(root.contentY - Theme.u * 3)
    Keys.onDownPressed: root.scrollTo(root.contentY + Theme.u * 3)
    Keys.onPressed: event => {
        if (event.key === Qt.Key_PageUp)
            root.scrollTo(root.contentY - root.height * 0.9);
        else if (event.key === Qt.Key_PageDown)
            root.scrollTo(root.contentY + root.height * 0.9);
        else if (event.key === Qt.Key_Home)
            root.scrollTo(0);
        else if (event.key === Qt.Key_End)
            root.scrollTo(root.contentHeight);
        else
            return;
        event.accepted = true;
    }
}
