import QtQuick
import Kovena.Ui
import Kovena.Panel
import Kovena.Room

// The training room: one view of the room at a time, chosen by its controller's view, and the
// enlarged image above everything.
Item {
    id: root

    readonly property alias room: room
    readonly property RoomViewState viewState: RoomViewState {}
    /** The frame's: told when a conversation ends, as the month's figures move with it. */
    property Navigator navigator: null

    // The room scrolls as a whole in its area when a view is taller than the window.
    implicitHeight: content.item ? content.item.implicitHeight : 0

    TrainingRoom {
        id: room
        panel: Panel
        timers: Timers
        clipboard: Clipboard
        photoStore: Photos
        composer.photoPreparer: Preparer
        windowVisible: root.Window.visibility !== Window.Hidden && root.Window.visibility !== Window.Minimized
        windowActive: root.Window.active
    }

    // The framed views draw their own background, with their glow.
    Rectangle {
        visible: content.sourceComponent !== framed
        anchors.fill: parent
        color: Theme.bg
    }

    Loader {
        id: content
        width: root.width
        height: Math.max(root.height, item ? item.implicitHeight : 0)
        sourceComponent: {
            if (!Panel.configured)
                return notConfigured;
            switch (room.view) {
            case TrainingRoom.Boot:
                return boot;
            case TrainingRoom.Login:
                return login;
            case TrainingRoom.Offline:
                return offline;
            default:
                return framed;
            }
        }
    }

    Component {
        id: notConfigured
        NotConfiguredNotice {
            address: Panel.baseAddress
        }
    }

    Component {
        id: boot
        Item {
            Spinner {
                objectName: "bootSpinner"
                anchors.centerIn: parent
                color: Theme.roomAccent
            }
        }
    }

    Component {
        id: offline
        Item {
            implicitHeight: offlineColumn.implicitHeight + Theme.u * 4

            Column {
                id: offlineColumn
                anchors.centerIn: parent
                width: Math.min(parent.width - Theme.u * 4, Theme.u * 28)
                spacing: Theme.u

                UiText {
                    objectName: "roomOfflineText"
                    width: parent.width
                    text: room.error
                    size: 15
                    color: Theme.muted
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    Accessible.role: Accessible.AlertMessage
                    Accessible.name: text
                }
                UiButton {
                    objectName: "roomReconnectButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: RoomTexts.retry
                    variant: UiButton.Outline
                    focusColor: Theme.roomAccent
                    onClicked: room.reconnect()
                }
            }
        }
    }

    Component {
        id: login
        Item {
            implicitHeight: form.implicitHeight

            RoomSignInScreen {
                id: form
                objectName: "roomSignIn"
                anchors.fill: parent
                onDone: room.signInDone()
            }

            // Across the top of the whole window, over everything in it (the navigation column
            // too), as a notice about the window rather than about this screen.
            Rectangle {
                id: strip
                objectName: "loginErrorStrip"
                parent: root.Window.contentItem
                z: 1000
                visible: room.error.length > 0
                width: parent ? parent.width : 0
                height: visible ? stripText.implicitHeight + Theme.u * 1.25 : 0
                color: RoomPalette.stripFill

                UiText {
                    id: stripText
                    objectName: "loginErrorText"
                    anchors.centerIn: parent
                    width: parent.width - Theme.u * 2
                    text: room.error
                    size: 12.5
                    color: RoomPalette.stripText
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    Accessible.role: Accessible.AlertMessage
                }
            }
        }
    }

    Component {
        id: framed
        RoomFrame {
            room: root.room
            viewState: root.viewState
        }
    }

    Connections {
        target: room
        // A photo of a conversation that is over, or of a view left, closes with it.
        function onViewChanged() {
            root.viewState.zoomedImage = "";
        }
        function onDebriefChanged() {
            if (room.hasDebrief && root.navigator)
                root.navigator.outdateSession();
        }
    }

    ZoomOverlay {
        source: root.viewState.zoomedImage
        onCloseRequested: root.viewState.zoomedImage = ""
    }

    WholeTextOverlay {
        pages: room.wholeText
        onCloseRequested: room.closeWholeText()
    }
}
