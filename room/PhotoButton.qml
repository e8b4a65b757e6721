import QtQuick
import QtQuick.Dialogs
import Kovena.Ui
import Kovena.Room

// Opens the system's file picker for photos. Refuses clicks, looking the same, while the tray is
// full; its tooltip says why.
ButtonBase {
    id: control

    required property RoomComposer composer

    implicitWidth: 44
    implicitHeight: 44
    tooltip: control.composer.photoButtonTip
    hoverOpacity: 0.7
    disabledOpacity: 1
    enabled: control.composer.canAddPhotos
    onClicked: {
        if (control.composer.pickerCanOpen())
            picker.open();
    }

    contentItem: Item {
        Icon {
            anchors.centerIn: parent
            name: "Paperclip"
            size: Theme.u
            color: Theme.muted
        }
    }
    background: Rectangle {
        radius: Theme.u * 0.75
        color: "transparent"
        border.width: control.visualFocus ? 2 : 1
        border.color: control.visualFocus ? Theme.roomAccent : Theme.border
    }

    FileDialog {
        id: picker
        fileMode: FileDialog.OpenFiles
        nameFilters: [RoomTexts.photoFilter]
        // The choice goes to the tray and the picker keeps none, so the same file can be chosen again.
        onAccepted: control.composer.addPhotos(picker.selectedFiles)
    }
}
