import QtQuick

// A full tray: three photos, the photo button refusing more.
RoomTray {
    count: 3
}
