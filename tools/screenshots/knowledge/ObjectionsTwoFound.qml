import QtQuick

// The cheat sheet searched for a word that two objections carry, one answer just copied.
KnowledgeSceneFrame {
    screen: "qrc:/Kovena/Knowledge/ObjectionsScreen.qml"
    ready: screen => {
        screen.searchField.text = "деньги";
        screen.controller.copy(5, 0);
    }
}
