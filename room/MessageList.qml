import QtQuick
import QtQuick.Templates as T
import Kovena.Ui
import Kovena.Room

// The messages, oldest first, then the typing dots and the error. While the reader is at the end
// it glides there whenever a line arrives or the typing changes; a reader further up keeps their
// place, and a button says that new lines arrived below.
ListView {
    id: list

    required property TrainingRoom room
    required property RoomViewState viewState

    objectName: "messageList"
    clip: true
    spacing: Theme.u * 0.75
    topMargin: Theme.u
    bottomMargin: Theme.u
    leftMargin: Theme.u * 1.25
    rightMargin: Theme.u * 1.25
    boundsBehavior: Flickable.StopAtBounds
    // Enough lines ready either side for a smooth keyboard scroll.
    cacheBuffer: 1200
    reuseItems: true
    activeFocusOnTab: true
    keyNavigationEnabled: false
    model: list.room.transcript
    Accessible.role: Accessible.List
    Accessible.name: RoomTexts.messagesName
    T.ScrollBar.vertical: UiScrollBar {}

    readonly property real lineWidth: width - leftMargin - rightMargin
    /** The reader is at the end, so arriving lines are brought into view. */
    property bool followsEnd: true
    /** Lines arrived while the reader was further up. */
    property bool unseenBelow: false
    /** The lines the list has shown so far: the first ones to fill it are not news. */
    property int linesSeen: 0

    delegate: MessageBubble {
        listWidth: list.lineWidth
        onImageClicked: source => list.viewState.zoomedImage = source
        onWholeTextRequested: row => list.room.showWholeText(row)
        onRetryRequested: row => list.room.retryAnswer(row)
        onRemoveRequested: row => list.room.removeAnswer(row)
    }

    footer: Column {
        width: list.lineWidth
        topPadding: list.count > 0 && (indicator.visible || note.visible) ? list.spacing : 0
        spacing: list.spacing

        TypingIndicator {
            id: indicator
            objectName: "typingIndicator"
            visible: list.room.typing
        }
        Item {
            id: note
            visible: list.room.error.length > 0
            width: parent.width
            height: visible ? noteBox.height : 0
            Rectangle {
                id: noteBox
                objectName: "chatError"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(noteText.implicitWidth, parent.width - Theme.u * 1.5) + Theme.u * 1.5
                height: noteText.implicitHeight + Theme.u * 0.75
                radius: Theme.u * 0.5
                color: "transparent"
                border.width: 1
                border.color: RoomPalette.errorBorder
                UiText {
                    id: noteText
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, list.lineWidth - Theme.u * 3)
                    text: list.room.error
                    size: 12.5
                    color: RoomPalette.error
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    Accessible.role: Accessible.AlertMessage
                }
            }
        }
    }

    // On the list itself, not its content, so it stays put while the lines scroll.
    Rectangle {
        parent: list
        anchors.fill: parent
        z: 1
        visible: list.activeFocus
        color: "transparent"
        border.width: 2
        border.color: Theme.accent
    }

    // Over the list's end while lines arrived below a reader further up; it takes them there.
    UiButton {
        objectName: "newMessagesButton"
        parent: list
        z: 2
        visible: list.unseenBelow && !list.followsEnd
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Theme.u * 0.75
        text: RoomTexts.newMessages
        onClicked: list.goToEnd()
    }

    // Keyboard scrolling when the list has the focus.
    Keys.onUpPressed: list.flick(0, 800)
    Keys.onDownPressed: list.flick(0, -800)
    Keys.onPressed: event => {
        // The reader's own move wins over a glide still under way.
        if ([Qt.Key_PageUp, Qt.Key_PageDown, Qt.Key_Home, Qt.Key_End].includes(event.key))
            glide.stop();
        if (event.key === Qt.Key_PageUp) {
            list.contentY = Math.max(list.originY - list.topMargin, list.contentY - list.height * 0.9);
            event.accepted = true;
        } else if (event.key === Qt.Key_PageDown) {
            list.contentY = Math.min(list.endY(), list.contentY + list.height * 0.9);
            event.accepted = true;
        } else if (event.key === Qt.Key_Home) {
            list.positionViewAtBeginning();
            event.accepted = true;
        } else if (event.key === Qt.Key_End) {
            list.goToEnd();
            event.accepted = true;
        }
        if (event.accepted)
            list.noteWhereTheReaderIs();
    }
    onMovementStarted: glide.stop()
    onMovementEnded: list.noteWhereTheReaderIs()

    /** After the reader moved the list: at its end, arriving lines are followed again. */
    function noteWhereTheReaderIs() {
        list.followsEnd = list.contentY >= list.endY() - Theme.u;
        if (list.followsEnd)
            list.unseenBelow = false;
    }

    function goToEnd() {
        list.followsEnd = true;
        list.unseenBelow = false;
        // Lines built on the way change where the end is: it is measured again once there.
        list.positionViewAtEnd();
        Qt.callLater(list.glideToEnd);
    }

    /** Lines arrived or the typing changed: a reader at the end follows them. */
    function lineArrived() {
        if (list.followsEnd)
            list.glideToEnd();
    }

    function endY(): real {
        return Math.max(list.originY - list.topMargin, list.originY + list.contentHeight + list.bottomMargin - list.height);
    }

    /** Glides to the end; the end is measured again when the glide is over, as lines laid out on the way change it. */
    function glideToEnd() {
        const target = list.endY();
        if (Math.abs(target - list.contentY) < 1)
            return;
        glide.stop();
        // Reduced motion: the new line is shown at once, without the glide.
        if (Theme.reducedMotion) {
            list.contentY = target;
            return;
        }
        glide.to = target;
        glide.start();
    }

    NumberAnimation {
        id: glide
        target: list
        property: "contentY"
        duration: 250
        easing.type: Easing.OutCubic
        onFinished: {
            if (Math.abs(list.endY() - list.contentY) >= 1)
                list.contentY = list.endY();
        }
    }

    Component.onCompleted: {
        list.linesSeen = list.room.transcript.count;
        list.positionViewAtEnd();
    }

    Connections {
        target: list.room.transcript
        function onCountChanged() {
            // New lines below a reader further up are noted at once; the first ones to fill
            // the list are not news.
            const count = list.room.transcript.count;
            if (list.linesSeen > 0 && count > list.linesSeen && !list.followsEnd)
                list.unseenBelow = true;
            list.linesSeen = count;
            Qt.callLater(list.lineArrived);
        }
        function onModelReset() {
            if (list.followsEnd)
                Qt.callLater(list.positionViewAtEnd);
        }
    }
    // Lines that arrived while the window was minimised or hidden are laid out only once it
    // shows again: a reader who was at the end is brought to the new end then.
    Connections {
        target: list.Window.window
        function onVisibilityChanged(visibility) {
            if (list.followsEnd && visibility !== Window.Minimized && visibility !== Window.Hidden)
                list.goToEnd();
        }
    }
    Connections {
        target: list.room
        function onTypingChanged() {
            Qt.callLater(list.lineArrived);
        }
        function onErrorChanged() {
            Qt.callLater(list.lineArrived);
        }
        // The manager's own answer, and what the room does next, are always brought into view.
        function onBusyChanged() {
            if (list.room.busy)
                list.goToEnd();
        }
    }
}
