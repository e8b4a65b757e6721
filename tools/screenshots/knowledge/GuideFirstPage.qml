import QtQuick

// The guide as it opens: the first page, fitted to the width.
KnowledgeSceneFrame {
    screen: "qrc:/Kovena/Knowledge/GuideScreen.qml"
}
