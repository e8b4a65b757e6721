import QtQuick
import Kovena.Ui
import Kovena.Knowledge

// The knowledge palette over the cheat sheet with a query typed; `moves` steps choose a hit
// once the index is built.
KnowledgeSceneFrame {
    id: scene

    property string query: "цену"
    property int moves: 1

    screen: "qrc:/Kovena/Knowledge/ObjectionsScreen.qml"
    ready: screen => {
        palette.open();
        palette.field.text = scene.query;
    }

    Navigator {
        id: navigator
    }
    KnowledgePalette {
        id: palette
        anchors.fill: parent
        navigator: navigator
    }
    Connections {
        target: palette.controller
        function onIndexStateChanged() {
            if (palette.controller.indexState === PaletteController.Ready)
                palette.controller.move(scene.moves);
        }
    }
}
