pragma ComponentBehavior: Bound
import QtQuick
import Kovena.Ui
import Kovena.Room

// One line of the conversation: a divider for the service's own notes, otherwise a bubble on the
// speaker's side with the line's photos above its text.
Item {
    id: root

    required property string role
    required property string text
    /** The line is longer than its text, which is what a bubble lays out of it. */
    required property bool cut
    required property int index
    required property int imageCount
    /** The width of the message list. */
    property real listWidth: 400
    /** Where each photo is drawn from: the photo store, or the data URL itself. */
    required property var photoSources
    /** Whether the manager's line has reached the service (TranscriptModel.Delivered), is on its way or failed. */
    required property int delivery

    signal imageClicked(string source)
    signal wholeTextRequested(int row)
    signal retryRequested(int row)
    signal removeRequested(int row)

    readonly property bool system: root.role === "system"
    readonly property bool mine: root.role === "manager"
    readonly property real maxBubbleWidth: root.listWidth * 0.8
    readonly property real padH: Theme.u * 0.875
    readonly property real padV: Theme.u * 0.5
    /** The photo mark before the text of a line with photos, and its gap. */
    readonly property real markSpace: mark.visible ? mark.width + textRow.spacing : 0
    /** The photos the grid lays out; the last of them says how many more the line holds. */
    readonly property int shownImageCount: Math.min(root.imageCount, root.maxShownImages)
    readonly property int maxShownImages: 4

    width: root.listWidth
    height: root.system ? divider.height : bubble.height + (failure.item ? failure.height + failure.anchors.topMargin : 0)

    // --- The service's note: a rule, the text, a rule --------------------------------------
    Item {
        id: divider
        visible: root.system
        width: root.listWidth
        height: root.system ? note.implicitHeight : 0

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: parent.left
            anchors.right: note.left
            anchors.rightMargin: Theme.u * 0.75
            height: 1
            color: Theme.border
        }
        UiText {
            id: note
            objectName: "systemLine"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(implicitWidth, parent.width * 0.8)
            text: root.system ? RoomTexts.systemPrefix + root.text : ""
            size: 11.5
            font.italic: true
            color: Theme.faint
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: note.right
            anchors.leftMargin: Theme.u * 0.75
            anchors.right: parent.right
            height: 1
            color: Theme.border
        }
    }

    // --- A bubble ---------------------------------------------------------------------------
    Item {
        id: bubble
        objectName: root.mine ? "managerBubble" : "buyerBubble"
        visible: !root.system
        x: root.mine ? root.listWidth - width : 0
        // As wide as the longest line the text lays out in: Qt gives text with line breaks the
        // width of all its lines laid end to end as its implicit width.
        width: {
            const textWidth = Math.ceil(body.contentWidth) + root.markSpace + 2 * root.padH;
            const photoWidth = root.imageCount > 0 ? Math.min(root.maxBubbleWidth, Theme.u * 20) : 0;
            return Math.max(textWidth, photoWidth);
        }
        height: root.system ? 0 : photos.height + textRow.height + 2 * root.padV
        Accessible.role: Accessible.StaticText
        Accessible.name: (root.mine ? RoomTexts.selfName : RoomTexts.defaultClientName) + ": " + root.text
                         + (root.delivery === TranscriptModel.Failed ? " — " + RoomTexts.notDelivered : "")

        BubbleShape {
            anchors.fill: parent
            color: root.mine ? Theme.out : Theme.inset
            borderColor: root.mine ? Theme.roomAccent : Theme.border
            mine: root.mine
        }

        // A quiet mark while the line is on its way, at the bubble's lower outer corner.
        Icon {
            objectName: "pendingMark"
            visible: root.delivery === TranscriptModel.Pending
            // Nothing to load for the lines that are not on their way, which is nearly all of them.
            name: visible ? "LoaderCircle" : ""
            size: Theme.u * 0.75
            color: Theme.faint
            anchors.right: parent.left
            anchors.rightMargin: Theme.u * 0.375
            anchors.bottom: parent.bottom
            Accessible.ignored: false
            Accessible.role: Accessible.StaticText
            Accessible.name: RoomTexts.pendingName
        }

        // The photos fill the bubble's top inside its border; the outer photos of the first row
        // take its rounded top corners.
        Item {
            id: photos
            readonly property real corner: Theme.u - 1
            x: 1
            y: 1
            width: bubble.width - 2
            height: root.imageCount > 0 ? grid.height : 0

            Column {
                id: grid
                width: parent.width
                spacing: Theme.u * 0.125

                Repeater {
                    model: root.imageCount > 0 ? root.rows(root.shownImageCount) : []

                    Row {
                        id: photoRow
                        required property var modelData
                        required property int index
                        spacing: Theme.u * 0.125
                        width: grid.width
                        height: {
                            let tallest = 0;
                            for (let i = 0; i < cells.count; ++i) {
                                const cell = cells.itemAt(i);
                                if (cell)
                                    tallest = Math.max(tallest, cell.wanted);
                            }
                            return tallest;
                        }

                        Repeater {
                            id: cells
                            model: photoRow.modelData

                            RoundedPicture {
                                id: photo
                                required property int modelData
                                required property int index
                                readonly property real cellWidth: (photoRow.width - photoRow.spacing * (cells.count - 1)) / cells.count
                                // The photo's own proportions once known; a 4:3 guess until then.
                                readonly property real wanted: Math.min(Theme.u * 16, cellWidth * (implicitWidth > 0 ? implicitHeight / implicitWidth : 0.75))
                                objectName: "messagePhoto"
                                width: cellWidth
                                height: photoRow.height
                                // A reused line may briefly hold fewer photos than its old rows,
                                // and its count may change before its sources do.
                                // Only a picture has a source: it alone opens larger.
                                readonly property string shown: photo.modelData >= root.imageCount ? ""
                                      : root.photoSources[photo.modelData] ?? ""
                                source: shown
                                // Decoded off the interface thread, at the size it is shown.
                                asynchronous: true
                                sourceSize.width: Math.ceil(cellWidth * Theme.roomZoom * Screen.devicePixelRatio)
                                fillMode: Image.PreserveAspectCrop
                                topLeftRadius: photoRow.index === 0 && photo.index === 0 ? photos.corner : 0
                                topRightRadius: photoRow.index === 0 && photo.index === cells.count - 1 ? photos.corner : 0
                                bottomRightRadius: 0
                                bottomLeftRadius: 0
                                Accessible.role: Accessible.Button
                                // The last cell of a line with more photos than the grid holds says how many more.
                                readonly property int more: photo.modelData === root.shownImageCount - 1
                                                            ? root.imageCount - root.shownImageCount : 0
                                Accessible.name: photo.more > 0 ? RoomTexts.imageName + " +" + photo.more : RoomTexts.imageName
                                Accessible.onPressAction: root.imageClicked(photo.shown)
                                activeFocusOnTab: true
                                Keys.onReturnPressed: root.imageClicked(photo.shown)
                                Keys.onEnterPressed: root.imageClicked(photo.shown)
                                Keys.onSpacePressed: root.imageClicked(photo.shown)

                                // A photo that is not a picture is never loaded: its place says so.
                                Icon {
                                    anchors.centerIn: parent
                                    visible: photo.status === Image.Null && photo.modelData < root.imageCount
                                    name: "Image"
                                    size: Theme.u * 1.25
                                    color: Theme.faint
                                    Accessible.ignored: true
                                }

                                CornerBox {
                                    objectName: "morePhotos"
                                    anchors.fill: parent
                                    visible: photo.more > 0
                                    color: RoomPalette.overlay
                                    opacity: 0.6
                                    topLeftRadius: photo.topLeftRadius
                                    topRightRadius: photo.topRightRadius
                                }
                                UiText {
                                    objectName: "morePhotosCount"
                                    anchors.centerIn: parent
                                    visible: photo.more > 0
                                    text: "+" + photo.more
                                    size: 20
                                    font.weight: Font.DemiBold
                                    color: "white"
                                    Accessible.ignored: true
                                }

                                // A 2-px ring: two 1-px borders, the inner following the outer's corners.
                                CornerBox {
                                    anchors.fill: parent
                                    visible: photo.activeFocus
                                    borderColor: Theme.accent
                                    topLeftRadius: photo.topLeftRadius
                                    topRightRadius: photo.topRightRadius
                                    CornerBox {
                                        anchors.fill: parent
                                        anchors.margins: 1
                                        borderColor: Theme.accent
                                        topLeftRadius: Math.max(0, photo.topLeftRadius - 1)
                                        topRightRadius: Math.max(0, photo.topRightRadius - 1)
                                    }
                                }

                                TapHandler {
                                    onTapped: root.imageClicked(photo.shown)
                                }
                                HoverHandler {
                                    cursorShape: Qt.PointingHandCursor
                                }
                            }
                        }
                    }
                }
            }

        }
        Row {
            id: textRow
            x: root.padH
            y: photos.height + root.padV
            width: bubble.width - 2 * root.padH
            spacing: Theme.u * 0.375

            Icon {
                id: mark
                visible: root.imageCount > 0
                name: "Image"
                size: Theme.u * 0.875
                color: Theme.faint
                y: (14.5 * 1.625 - height) / 2
            }
            Column {
                width: textRow.width - root.markSpace

                UiText {
                    id: body
                    objectName: "messageText"
                    // Laid out at most as wide as a bubble's text may be; the bubble then takes
                    // the width of its longest line, which the text keeps to on the left.
                    width: Math.min(Math.ceil(implicitWidth), root.maxBubbleWidth - 2 * root.padH - root.markSpace)
                    horizontalAlignment: Text.AlignLeft
                    text: root.text
                    size: 14.5
                    lineFactor: 1.625
                    // A word longer than the bubble breaks anywhere rather than running out of it.
                    wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                    Accessible.ignored: true
                }
                LinkButton {
                    objectName: "showWholeText"
                    visible: root.cut
                    text: RoomTexts.showWholeText
                    size: 12.5
                    color: Theme.muted
                    onClicked: root.wholeTextRequested(root.index)
                }
            }
        }
    }

    // Under a line the service never got: what happened, and what can be done with it. Built only
    // then, as nearly every line never needs it; from its own file, since the delegates are reused.
    Loader {
        id: failure
        active: !root.system && root.delivery === TranscriptModel.Failed
        anchors.top: bubble.bottom
        anchors.topMargin: Theme.u * 0.25
        anchors.right: root.mine ? bubble.right : undefined
        anchors.left: root.mine ? undefined : bubble.left
        source: "DeliveryFailure.qml"
    }
    Connections {
        target: failure.item
        ignoreUnknownSignals: true
        function onRetryRequested() {
            root.retryRequested(root.index);
        }
        function onRemoveRequested() {
            root.removeRequested(root.index);
        }
    }

    /** The photos' rows: one column for one photo, two for more, and with exactly three the first alone. */
    function rows(count: int): var {
        if (count === 1)
            return [[0]];
        if (count === 3)
            return [[0], [1, 2]];
        const result = [];
        for (let i = 0; i < count; i += 2)
            result.push(i + 1 < count ? [i, i + 1] : [i]);
        return result;
    }
}
