import QtQuick
import Kovena.Ui
import Kovena.Knowledge

// Гайд по продажам: the sales guide carried inside the program, in a viewer that fills the screen.
// A new screen opens the guide anew at its first page, or at the page of its place, fitted to the width.
Rectangle {
    id: root

    /** Where to open, from the frame: {page: from 0}; empty for the first page. */
    property var place: ({})

    readonly property alias document: guide
    /** The viewer while the guide is open, otherwise null. */
    readonly property Item viewer: body.item && guide.status === GuideDocument.Ready ? body.item : null

    color: Theme.bg

    GuideDocument {
        id: guide
    }

    Item {
        id: layout
        anchors.fill: parent

        AppFade {
            item: layout
        }

        Item {
            id: header
            width: parent.width
            height: Math.max(bookIcon.height, title.height) + Theme.u * 2

            Icon {
                id: bookIcon
                x: Theme.u * 2
                anchors.verticalCenter: parent.verticalCenter
                name: "BookOpen"
                size: Theme.u
                color: Theme.accent
            }
            EyebrowText {
                id: title
                anchors.left: bookIcon.right
                anchors.leftMargin: Theme.u * 0.625
                anchors.verticalCenter: parent.verticalCenter
                text: KnowledgeTexts.guideEyebrow
                color: Theme.muted
                Accessible.role: Accessible.Heading
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: Theme.border
            }
        }

        Loader {
            id: body
            objectName: "guideBody"
            anchors.top: header.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            // The viewer may shrink to nothing in a very low window.
            clip: true
            sourceComponent: guide.status === GuideDocument.Ready ? viewerComponent
                           : guide.status === GuideDocument.Failed ? failureComponent : null
        }
    }

    Component {
        id: viewerComponent
        GuideViewer {
            document: guide
            startPage: root.place.page ?? 0
            startQuery: root.place.query ?? ""
        }
    }

    Component {
        id: failureComponent
        Item {
            Card {
                objectName: "guideFailure"
                anchors.centerIn: parent
                width: Math.min(560, parent.width - Theme.u * 4)
                height: failureText.y + failureText.height + padding
                radius: 18

                EyebrowText {
                    id: failureTitle
                    x: parent.padding
                    y: parent.padding
                    text: guide.failureTitle
                    color: Theme.danger
                }
                UiText {
                    id: failureText
                    objectName: "guideFailureText"
                    x: parent.padding
                    anchors.top: failureTitle.bottom
                    anchors.topMargin: Theme.u * 0.75
                    width: parent.width - 2 * parent.padding
                    text: guide.failureText
                    wrapMode: Text.Wrap
                }
            }
        }
    }
}
