import QtQuick
import Kovena.Frame

// The whole interface, signed in, on the settings screen.
Main {
    id: scene
    Component.onCompleted: scene.frame.selectTab("settings")
}
