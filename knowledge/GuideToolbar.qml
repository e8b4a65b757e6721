pragma ComponentBehavior: Bound
import QtQuick
import Kovena.Ui
import Kovena.Knowledge

// The viewer's toolbar: page number and count with previous and next, zoom out, in and to the
// width, and search in the document with its hit count and steps.
Rectangle {
    id: root

    required property GuideViewerController controller
    readonly property GuideZoom zoom: root.controller.zoom
    readonly property GuideSearch search: root.controller.search

    function focusSearch() {
        findField.input.forceActiveFocus(Qt.ShortcutFocusReason);
        findField.input.selectAll();
    }

    implicitHeight: Theme.u * 3
    color: Theme.head
    Accessible.role: Accessible.ToolBar
    Accessible.name: KnowledgeTexts.guideToolbarName

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.border
    }

    Row {
        id: leftGroup
        x: Theme.u
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.u * 0.25

        IconButton {
            objectName: "previousPage"
            anchors.verticalCenter: parent.verticalCenter
            iconName: "ChevronUp"
            iconColor: Theme.muted
            tooltip: KnowledgeTexts.previousPage
            enabled: root.controller.hasPrevious
            onClicked: root.controller.previousPage()
        }
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.u * 2.75
            height: Theme.u * 1.75
            radius: 8
            color: Theme.field
            border.width: 1
            border.color: pageInput.activeFocus ? Theme.accent : Theme.border

            TextInput {
                id: pageInput
                objectName: "pageInput"
                anchors.fill: parent
                anchors.margins: 2
                horizontalAlignment: TextInput.AlignHCenter
                verticalAlignment: TextInput.AlignVCenter
                text: root.controller.pageNumber
                color: Theme.text
                selectionColor: Theme.accent
                selectedTextColor: Theme.accentInk
                font.family: Theme.fontFamily
                font.pixelSize: 13
                selectByMouse: true
                activeFocusOnTab: true
                validator: IntValidator {
                    bottom: 1
                    top: Math.max(1, root.controller.pageCount)
                }
                Accessible.role: Accessible.EditableText
                Accessible.name: KnowledgeTexts.pageFieldName
                Accessible.description: root.controller.pageLabel
                // Leaving the field, however it happens, shows the current page again.
                onActiveFocusChanged: {
                    if (pageInput.activeFocus)
                        pageInput.selectAll();
                    else
                        pageInput.followPage();
                }
                // Also for a number past the last page, which the validator holds back from
                // "accepted": no page is gone to, and the field shows the page still shown.
                Keys.onReturnPressed: pageInput.goToTyped()
                Keys.onEnterPressed: pageInput.goToTyped()
                Keys.onEscapePressed: pageInput.followPage()

                function goToTyped() {
                    root.controller.goToTypedPage(pageInput.text);
                    pageInput.followPage();
                }

                function followPage() {
                    pageInput.text = Qt.binding(() => root.controller.pageNumber);
                }
            }
        }
        UiText {
            objectName: "pageCountText"
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: Theme.u * 0.25
            rightPadding: Theme.u * 0.25
            text: root.controller.pageCountText
            size: 13
            lineFactor: 1
            color: Theme.muted
        }
        IconButton {
            objectName: "nextPage"
            anchors.verticalCenter: parent.verticalCenter
            iconName: "ChevronDown"
            iconColor: Theme.muted
            tooltip: KnowledgeTexts.nextPage
            enabled: root.controller.hasNext
            onClicked: root.controller.nextPage()
        }

        Item {
            width: Theme.u * 0.75
            height: 1
        }

        IconButton {
            objectName: "zoomOut"
            anchors.verticalCenter: parent.verticalCenter
            iconName: "ZoomOut"
            iconColor: Theme.muted
            tooltip: KnowledgeTexts.zoomOut
            enabled: root.zoom.canZoomOut
            onClicked: root.zoom.zoomOut()
        }
        UiText {
            objectName: "zoomPercent"
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.u * 3
            horizontalAlignment: Text.AlignHCenter
            text: root.zoom.percentText
            size: 13
            lineFactor: 1
            color: Theme.muted
        }
        IconButton {
            objectName: "zoomIn"
            anchors.verticalCenter: parent.verticalCenter
            iconName: "ZoomIn"
            iconColor: Theme.muted
            tooltip: KnowledgeTexts.zoomIn
            enabled: root.zoom.canZoomIn
            onClicked: root.zoom.zoomIn()
        }
        IconButton {
            objectName: "fitWidth"
            anchors.verticalCenter: parent.verticalCenter
            iconName: "MoveHorizontal"
            iconColor: root.zoom.fitWidth ? Theme.accent : Theme.muted
            tooltip: KnowledgeTexts.fitWidth
            checkedState: root.zoom.fitWidth
            onClicked: root.zoom.fitToWidth()
        }
    }

    Row {
        id: findGroup
        anchors.right: parent.right
        anchors.rightMargin: Theme.u
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.u * 0.25

        UiSearchField {
            id: findField
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(Theme.u * 6, Math.min(Theme.u * 14, root.width - leftGroup.x - leftGroup.width
                                                  - Theme.u * 2 - findSummary.width - findSteps.width - Theme.u))
            height: Theme.u * 1.75
            textSize: 13
            iconSize: Theme.u * 0.875
            iconGap: Theme.u * 0.5
            startMargin: Theme.u * 0.625
            endMargin: Theme.u * 0.75
            focusBorder: true
            placeholderText: KnowledgeTexts.guideSearch
            input.objectName: "findInput"
            text: root.search.query
            onTextEdited: root.search.edit(findField.text)
            keyHandler: event => root.search.handleKey(event.key, event.modifiers)
        }
        UiText {
            id: findSummary
            objectName: "findSummary"
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: Theme.u * 0.25
            rightPadding: Theme.u * 0.25
            text: root.search.summary
            size: 13
            lineFactor: 1
            color: Theme.muted
            visible: text.length > 0
        }
        Row {
            id: findSteps
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.u * 0.25

            IconButton {
                objectName: "previousHit"
                iconName: "ChevronLeft"
                iconColor: Theme.muted
                tooltip: KnowledgeTexts.previousHit
                enabled: root.search.count > 0
                onClicked: root.search.previous()
            }
            IconButton {
                objectName: "nextHit"
                iconName: "ChevronRight"
                iconColor: Theme.muted
                tooltip: KnowledgeTexts.nextHit
                enabled: root.search.count > 0
                onClicked: root.search.next()
            }
        }
    }
}
