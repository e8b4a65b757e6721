import QtQuick

// The settings screen scrolled to its end: the reminder switch and the reset.
FrameScene {
    id: scene
    tab: "settings"
    ready: () => {
        const scroll = scene.named(scene, "settingsScroll");
        if (!scroll || scroll.contentHeight <= scroll.height)
            return false;
        scroll.contentY = scroll.contentHeight - scroll.height;
        return true;
    }
}
