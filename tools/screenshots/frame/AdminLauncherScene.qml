import QtQuick
import Kovena.Frame

// The whole interface, signed in as an administrator, on the administration launcher.
Main {
    id: scene

    Connections {
        target: scene.frame
        function onSessionChanged() {
            scene.frame.selectTab("admin");
        }
    }
}
