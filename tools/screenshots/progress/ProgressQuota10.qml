pragma ComponentBehavior: Bound
import QtQuick

// Progress with a quota of 10, 3 used.
ProgressSceneFrame {
    screen: "qrc:/Kovena/Progress/ProgressScreen.qml"
    me: ({ authorized: true, name: "Олег", company: "", role: "", used: 3, limit: 10 })
}
