pragma ComponentBehavior: Bound
import QtQuick

// Profile with a quota of 10, 3 used, no company line.
ProgressSceneFrame {
    screen: "qrc:/Kovena/Progress/ProfileScreen.qml"
    me: ({ authorized: true, name: "Олег", company: "", role: "", used: 3, limit: 10 })
}
