pragma ComponentBehavior: Bound
import QtQuick
import Kovena.Ui
import Kovena.Knowledge

// The viewer's toolbar: page number and count with previous and next, zoom out, in and to the
// width, and search in the document with its hit count and steps.
Rectangle {
    id: root

    required property int pageNumber
    required property int pageCount
    required property GuideZoom zoom
    required property GuideSearch search

    signal goToPage(int page)
    /** A zoom change to run while the viewer keeps its place. */
    signal zoomRequested(var change)

    /** Searches the document for @p text as if it had been typed into the search field. */
    function find(text: string) {
        findPause.stop();
        findInput.text = text;
        root.search.text = text;
    }

    function focusSearch() {
        findInput.forceActiveFocus(Qt.ShortcutFocusReason);
        findInput.selectAll();
    }

    implicitHeight: Theme.u * 3
    color: Theme.vars["--r-head"]
    Accessible.role: Accessible.ToolBar
    Accessible.name: "Панель гайда"

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.vars["--r-border"]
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
            iconColor: Theme.vars["--r-muted"]
            tooltip: "Предыдущая страница"
            enabled: root.pageNumber > 1
            onClicked: root.goToPage(root.pageNumber - 1)
        }
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.u * 2.75
            height: Theme.u * 1.75
            radius: 8
            color: Theme.vars["--r-field"]
            border.width: 1
            border.color: pageInput.activeFocus ? Theme.vars["--acc"] : Theme.vars["--r-border"]

            TextInput {
                id: pageInput
                objectName: "pageInput"
                anchors.fill: parent
                anchors.margins: 2
                horizontalAlignment: TextInput.AlignHCenter
                verticalAlignment: TextInput.AlignVCenter
                text: root.pageNumber
                color: Theme.vars["--r-text"]
                selectionColor: Theme.vars["--acc"]
                selectedTextColor: Theme.vars["--acc-ink"]
                font.family: Theme.fontFamily
                font.pixelSize: 13
                selectByMouse: true
                activeFocusOnTab: true
                validator: IntValidator {
                    bottom: 1
                    top: Math.max(1, root.pageCount)
                }
                Accessible.role: Accessible.EditableText
                Accessible.name: "Страница"
                Accessible.description: "Страница " + root.pageNumber + " из " + root.pageCount
                onActiveFocusChanged: if (activeFocus) selectAll()
                onAccepted: {
                    root.goToPage(Number(text));
                    text = Qt.binding(() => root.pageNumber);
                }
                Keys.onEscapePressed: text = Qt.binding(() => root.pageNumber)
            }
        }
        UiText {
            objectName: "pageCountText"
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: Theme.u * 0.25
            rightPadding: Theme.u * 0.25
            text: "из " + root.pageCount
            size: 13
            lineFactor: 1
            color: Theme.vars["--r-muted"]
        }
        IconButton {
            objectName: "nextPage"
            anchors.verticalCenter: parent.verticalCenter
            iconName: "ChevronDown"
            iconColor: Theme.vars["--r-muted"]
            tooltip: "Следующая страница"
            enabled: root.pageNumber < root.pageCount
            onClicked: root.goToPage(root.pageNumber + 1)
        }

        Item {
            width: Theme.u * 0.75
            height: 1
        }

        IconButton {
            objectName: "zoomOut"
            anchors.verticalCenter: parent.verticalCenter
            iconName: "ZoomOut"
            iconColor: Theme.vars["--r-muted"]
            tooltip: "Уменьшить"
            enabled: root.zoom.canZoomOut
            onClicked: root.zoomRequested(() => root.zoom.zoomOut())
        }
        UiText {
            objectName: "zoomPercent"
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.u * 3
            horizontalAlignment: Text.AlignHCenter
            text: root.zoom.percent + " %"
            size: 13
            lineFactor: 1
            color: Theme.vars["--r-muted"]
        }
        IconButton {
            objectName: "zoomIn"
            anchors.verticalCenter: parent.verticalCenter
            iconName: "ZoomIn"
            iconColor: Theme.vars["--r-muted"]
            tooltip: "Увеличить"
            enabled: root.zoom.canZoomIn
            onClicked: root.zoomRequested(() => root.zoom.zoomIn())
        }
        IconButton {
            objectName: "fitWidth"
            anchors.verticalCenter: parent.verticalCenter
            iconName: "MoveHorizontal"
            iconColor: root.zoom.fitWidth ? Theme.vars["--acc"] : Theme.vars["--r-muted"]
            tooltip: "По ширине"
            Accessible.checkable: true
            Accessible.checked: root.zoom.fitWidth
            onClicked: root.zoomRequested(() => root.zoom.fitToWidth())
        }
    }

    Row {
        id: findGroup
        anchors.right: parent.right
        anchors.rightMargin: Theme.u
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.u * 0.25

        Rectangle {
            id: findField
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(Theme.u * 6, Math.min(Theme.u * 14, root.width - leftGroup.x - leftGroup.width
                                                  - Theme.u * 2 - findSummary.width - findSteps.width - Theme.u))
            height: Theme.u * 1.75
            radius: height / 2
            color: Theme.vars["--r-field"]
            border.width: 1
            border.color: findInput.activeFocus ? Theme.vars["--acc"] : Theme.vars["--r-border"]

            Icon {
                id: findIcon
                x: Theme.u * 0.625
                anchors.verticalCenter: parent.verticalCenter
                name: "Search"
                size: Theme.u * 0.875
                color: Theme.vars["--r-faint"]
            }
            TextInput {
                id: findInput
                objectName: "findInput"
                anchors.left: findIcon.right
                anchors.leftMargin: Theme.u * 0.5
                anchors.right: parent.right
                anchors.rightMargin: Theme.u * 0.75
                anchors.verticalCenter: parent.verticalCenter
                clip: true
                color: Theme.vars["--r-text"]
                selectionColor: Theme.vars["--acc"]
                selectedTextColor: Theme.vars["--acc-ink"]
                font.family: Theme.fontFamily
                font.pixelSize: 13
                selectByMouse: true
                activeFocusOnTab: true
                Accessible.role: Accessible.EditableText
                Accessible.name: findPlaceholder.text
                Accessible.searchEdit: true
                // Typing searches after a short pause; Enter searches at once, then steps through.
                onTextEdited: findPause.restart()
                onAccepted: {
                    findPause.stop();
                    if (root.search.text !== text)
                        root.search.text = text;
                    else
                        root.search.next();
                }
                Keys.onEscapePressed: {
                    findPause.stop();
                    text = "";
                    root.search.text = "";
                }
                Keys.onPressed: event => {
                    if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter)
                            && (event.modifiers & Qt.ShiftModifier)) {
                        root.search.previous();
                        event.accepted = true;
                    }
                }

                Timer {
                    id: findPause
                    interval: 300
                    onTriggered: root.search.text = findInput.text
                }

                UiText {
                    id: findPlaceholder
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Поиск в гайде"
                    size: 13
                    color: Theme.vars["--r-faint"]
                    visible: findInput.length === 0
                    Accessible.ignored: true
                }
            }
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
            color: Theme.vars["--r-muted"]
            visible: text.length > 0
        }
        Row {
            id: findSteps
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.u * 0.25

            IconButton {
                objectName: "previousHit"
                iconName: "ChevronLeft"
                iconColor: Theme.vars["--r-muted"]
                tooltip: "Предыдущее совпадение"
                enabled: root.search.count > 0
                onClicked: root.search.previous()
            }
            IconButton {
                objectName: "nextHit"
                iconName: "ChevronRight"
                iconColor: Theme.vars["--r-muted"]
                tooltip: "Следующее совпадение"
                enabled: root.search.count > 0
                onClicked: root.search.next()
            }
        }
    }
}
