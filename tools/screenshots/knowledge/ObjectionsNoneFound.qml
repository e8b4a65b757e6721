import QtQuick

// The cheat sheet searched for a word that no objection holds.
KnowledgeSceneFrame {
    screen: "qrc:/Kovena/Knowledge/ObjectionsScreen.qml"
    ready: screen => screen.searchField.text = "дешевое"
}
