import QtQuick
import Kovena.Frame

// The whole interface, signed in, on `tab`; `ready` runs once it returns true, tried every
// 100 ms until then, to arrange what the scene shows.
Main {
    id: scene

    property string tab: "profile"
    property var ready: () => true

    Component.onCompleted: scene.frame.selectTab(scene.tab)

    /** The item named @p name at or below @p item, or null. */
    function named(item, name) {
        if (item.objectName === name)
            return item;
        for (let i = 0; i < item.children.length; ++i) {
            const found = scene.named(item.children[i], name);
            if (found)
                return found;
        }
        return null;
    }

    Timer {
        interval: 100
        repeat: true
        running: true
        onTriggered: {
            if (scene.ready())
                stop();
        }
    }
}
