import QtQuick

// One photo in the tray: the caption tells how many more fit.
RoomTray {
    count: 1
}
