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

    // A stop of the Tab round, for reading and scrolling by keys; its keys also come up to it from
    // any control inside that leaves them.
    focus: true
    activeFocusOnTab: true
    Accessible.role: Accessible.Pane
    /** The keyboard came to the area by Tab, or was used on it; not when it took the focus as its screen opened. */
    property bool keyboardHere: false
    onActiveFocusChanged: if (!root.activeFocus) root.keyboardHere = false
    // The Tab that brings the focus here is released here.
    Keys.onReleased: event => {
        if (event.key === Qt.Key_Tab || event.key === Qt.Key_Backtab)
            root.keyboardHere = true;
    }

    // With the keyboard on the area itself, the area says so: no Tab stop goes unseen.
    Rectangle {
        objectName: "focusRing"
        parent: root
        anchors.fill: parent
        z: 1
        visible: root.activeFocus && root.keyboardHere
        color: "transparent"
        border.width: 2
        border.color: Theme.accent
    }

    Keys.onUpPressed: {
        root.keyboardHere = root.activeFocus;
        root.scrollTo(root.contentY - Theme.u * 3);
    }
    Keys.onDownPressed: {
        root.keyboardHere = root.activeFocus;
        root.scrollTo(root.contentY + Theme.u * 3);
    }
    Keys.onPressed: event => {
        root.keyboardHere = root.activeFocus;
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
