import QtQuick
import Kovena.Frame

// The settings screen with the custom colour's picker open.
SettingsScreen {
    id: screen
    // Once the screen is in its window: a popup opens only there.
    Timer {
        interval: 200
        running: true
        onTriggered: {
            screen.picker.colour = "#22c3d6";
            screen.picker.open();
        }
    }
}
