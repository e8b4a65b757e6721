pragma ComponentBehavior: Bound
import QtQuick

// Profile without a quota, 7 trainings this month.
ProgressSceneFrame {
    screen: "qrc:/Kovena/Progress/ProfileScreen.qml"
    me: ({ authorized: true, name: "Анна Смирнова", company: "ООО «Вектор»", role: "", used: 7 })
}
