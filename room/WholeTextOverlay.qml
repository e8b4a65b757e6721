pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Kovena.Ui
import Kovena.Room

// A line too long for its bubble, read whole over the window: a page of it laid out at a time as
// it scrolls into view, so that even a line of megabytes opens at once. Esc or the cross closes it.
T.Popup {
    id: root

    /** The line in pages; none closes the overlay. */
    property var pages: []

    signal closeRequested

    parent: T.Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    padding: 0
    modal: true
    dim: false
    focus: true
    closePolicy: T.Popup.CloseOnEscape
    onPagesChanged: root.pages.length > 0 ? root.open() : root.close()
    onOpened: reader.forceActiveFocus()
    onClosed: {
        if (root.pages.length > 0)
            root.closeRequested();
    }

    background: Rectangle {
        color: RoomPalette.overlay
    }

    contentItem: Item {
        Rectangle {
            id: sheet
            objectName: "wholeTextSheet"
            anchors.centerIn: parent
            width: Math.min(parent.width - Theme.u * 3, Theme.u * 45)
            height: parent.height - Theme.u * 3
            radius: Theme.u
            // The page under the sheet, and the sheet's own tint over it: nothing behind reads through.
            color: Theme.bg
            border.width: 1
            border.color: Theme.border
            Accessible.role: Accessible.Dialog
            Accessible.name: RoomTexts.wholeTextName

            Rectangle {
                anchors.fill: parent
                radius: parent.radius
                color: Theme.panel
                border.width: 1
                border.color: Theme.border
            }

            UiText {
                id: title
                x: Theme.u * 1.25
                y: Theme.u
                width: parent.width - x - close.width - Theme.u * 1.25
                text: RoomTexts.wholeTextName
                size: 13.5
                font.weight: Font.DemiBold
                elide: Text.ElideRight
            }
            IconButton {
                id: close
                objectName: "closeWholeText"
                anchors.right: parent.right
                anchors.rightMargin: Theme.u * 0.75
                anchors.verticalCenter: title.verticalCenter
                iconName: "X"
                tooltip: RoomTexts.closeWholeText
                onClicked: root.closeRequested()
            }

            ListView {
                id: reader
                objectName: "wholeTextPages"
                x: Theme.u * 1.25
                y: title.y + title.height + Theme.u * 0.75
                width: parent.width - Theme.u * 2.5
                height: parent.height - y - Theme.u
                clip: true
                model: root.pages
                boundsBehavior: Flickable.StopAtBounds
                // Only the pages in view and one screen around them are laid out.
                cacheBuffer: Math.max(0, height)
                Accessible.role: Accessible.Document
                Accessible.name: RoomTexts.wholeTextName
                T.ScrollBar.vertical: UiScrollBar {}

                delegate: UiText {
                    required property string modelData
                    width: reader.width
                    text: modelData
                    size: 14.5
                    lineFactor: 1.625
                    wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                }

                Keys.onPressed: event => {
                    const step = {
                        [Qt.Key_Down]: Theme.u * 2,
                        [Qt.Key_Up]: -Theme.u * 2,
                        [Qt.Key_PageDown]: reader.height * 0.9,
                        [Qt.Key_PageUp]: -reader.height * 0.9,
                        [Qt.Key_Space]: reader.height * 0.9
                    }[event.key];
                    if (event.key === Qt.Key_Home) {
                        reader.positionViewAtBeginning();
                    } else if (event.key === Qt.Key_End) {
                        reader.positionViewAtEnd();
                    } else if (step !== undefined) {
                        const top = reader.originY;
                        const bottom = reader.originY + Math.max(0, reader.contentHeight - reader.height);
                        reader.contentY = Math.max(top, Math.min(bottom, reader.contentY + step));
                    } else {
                        return;
                    }
                    event.accepted = true;
                }
            }
        }
    }
}
