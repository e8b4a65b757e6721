import QtQuick

// The psychotypes as they open: the first type selected.
KnowledgeSceneFrame {
    screen: "qrc:/Kovena/Knowledge/PsychotypesScreen.qml"
}
