import QtQuick
import Kovena.Ui

// Brings the control that takes the keyboard focus into view inside `flickable`: a Tab or a
// shortcut must never leave it below the fold, where Enter would press it unseen. A control in a
// scrolling list of its own is that list's to show; the list is shown here.
Item {
    id: root

    required property Flickable flickable
    property real margin: Theme.u

    /** A focus move has been looked at, whether it moved the area or not. */
    signal looked

    width: 0
    height: 0
    visible: false

    // Later, not in the signal: the focus also moves while the area and its content are being
    // destroyed, and nothing of them may be touched then; a later call of a destroyed view is dropped.
    Connections {
        target: root.Window.window
        function onActiveFocusItemChanged() {
            Qt.callLater(root.revealFocus);
        }
    }

    function revealFocus() {
        const window = root.Window.window;
        if (window)
            root.reveal(window.activeFocusItem);
        root.looked();
    }

    // Untyped on purpose: compiled ahead of time (Qt 6.4), the walk up through parents of every
    // type, scrollers among them, never found the area.
    function reveal(item) {
        const area = root.flickable;
        if (!item || !area || !area.visible)
            return;
        // Only a control inside this area, or the inner scroller that holds it.
        let target = item;
        let inside = false;
        for (let p = item.parent; p; p = p.parent) {
            if (p === area.contentItem) {
                inside = true;
                break;
            }
            if (p.contentItem !== undefined && p.contentY !== undefined)
                target = p;
        }
        if (!inside || target.width <= 0 || target.height <= 0)
            return;
        const shown = target.mapToItem(area, 0, 0, target.width, target.height);
        let move = 0;
        if (shown.y < 0 || shown.height > area.height)
            move = shown.y - root.margin;
        else if (shown.y + shown.height > area.height)
            move = shown.y + shown.height - area.height + root.margin;
        if (move === 0)
            return;
        const top = area.originY;
        const bottom = Math.max(top, area.originY + area.contentHeight - area.height);
        area.contentY = Math.max(top, Math.min(bottom, area.contentY + move));
    }
}
