import QtQuick

// The profile with the keyboard shortcuts open, as F1 opens them.
FrameScene {
    id: scene
    ready: () => {
        if (!scene.frame.signedIn)
            return false;
        scene.named(scene, "shortcutsOverlay").open();
        return true;
    }
}
