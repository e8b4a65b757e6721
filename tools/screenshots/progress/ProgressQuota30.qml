pragma ComponentBehavior: Bound
import QtQuick

// Progress with a quota of 30, 15 used.
ProgressSceneFrame {
    screen: "qrc:/Kovena/Progress/ProgressScreen.qml"
    me: ({ authorized: true, name: "", company: "", role: "", used: 15, limit: 30 })
}
