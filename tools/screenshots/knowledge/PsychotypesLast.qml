import QtQuick

// The psychotypes with the last type chosen.
KnowledgeSceneFrame {
    screen: "qrc:/Kovena/Knowledge/PsychotypesScreen.qml"
    ready: screen => screen.controller.select("vyzhiv")
}
