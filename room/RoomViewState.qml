import QtQuick

// What the room's views show that is the viewer's business rather than the conversation's: kept
// with the screen, unknown to the room's controller.
QtObject {
    /** The client card under the header is open. */
    property bool cardOpen: false
    /** The photo shown larger over the whole window, as the list draws it; empty for none. */
    property string zoomedImage: ""
}
