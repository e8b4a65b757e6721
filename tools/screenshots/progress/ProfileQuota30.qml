pragma ComponentBehavior: Bound
import QtQuick

// Profile with a quota of 30, 15 used, no name: the neutral title.
ProgressSceneFrame {
    screen: "qrc:/Kovena/Progress/ProfileScreen.qml"
    me: ({ authorized: true, name: "", company: "Торговый дом «Север»", role: "", used: 15, limit: 30 })
}
