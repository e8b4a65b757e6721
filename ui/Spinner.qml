import QtQuick
import Kovena.Ui

// The busy mark: LoaderCircle in the accent, turning once a second.
Icon {
    id: root
    name: "LoaderCircle"
    size: Theme.u * 1.25
    color: Theme.accent
    Accessible.ignored: false
    Accessible.role: Accessible.Animation
    Accessible.name: qsTr("Загрузка")

    Spin {
        item: root
    }
}
