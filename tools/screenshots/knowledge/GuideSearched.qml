import QtQuick

// The guide after a search, at its first hit.
KnowledgeSceneFrame {
    screen: "qrc:/Kovena/Knowledge/GuideScreen.qml"
    readyDelay: 400
    ready: screen => screen.viewer.search.find("бюджет")
}
