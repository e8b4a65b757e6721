pragma ComponentBehavior: Bound
import QtQuick

// Progress without a quota (reads as 20), 7 trainings this month.
ProgressSceneFrame {
    screen: "qrc:/Kovena/Progress/ProgressScreen.qml"
    me: ({ authorized: true, name: "Анна Смирнова", company: "", role: "", used: 7 })
}
