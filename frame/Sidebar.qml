pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Kovena.Ui
import Kovena.Frame

// The navigation column: emblem and name, the grouped entries, and the signed-in user with
// the sign-out button.
Rectangle {
    id: root

    required property string tab
    required property var navigation
    required property string initial
    required property string nameLine
    required property string companyLine
    required property string logoutTip

    signal tabChosen(string id)
    signal logout

    implicitWidth: 252
    width: 252
    color: Theme.head

    Rectangle {
        anchors.right: parent.right
        width: 1
        height: parent.height
        color: Theme.border
    }

    Row {
        id: header
        x: Theme.u
        y: Theme.u * 1.25
        height: Theme.u * 1.5
        spacing: Theme.u * 0.625
        Image {
            width: Theme.u * 1.5
            height: Theme.u * 1.5
            sourceSize: Qt.size(width * 2, height * 2)
            source: "image://res/assets/emblem-DGdve2xV.png"
            fillMode: Image.PreserveAspectFit
            smooth: true
            Accessible.ignored: true
        }
        UiText {
            anchors.verticalCenter: parent.verticalCenter
            text: "Kovena"
            size: 15
            font.weight: Font.DemiBold
            font.letterSpacing: -0.01 * 15
            Accessible.role: Accessible.Heading
        }
    }

    Flickable {
        id: list
        anchors {
            top: header.bottom
            topMargin: Theme.u * 1.25
            bottom: footer.top
            left: parent.left
            right: parent.right
            rightMargin: 1
        }
        contentHeight: groups.height + Theme.u
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        T.ScrollBar.vertical: UiScrollBar {}
        Accessible.role: Accessible.List
        Accessible.name: FrameTexts.navigationName

        Column {
            id: groups
            x: Theme.u * 0.75
            width: list.width - 2 * Theme.u * 0.75
            spacing: Theme.u * 1.25

            Repeater {
                model: root.navigation

                Column {
                    id: group
                    required property var modelData
                    width: groups.width
                    // 0.25 u below every entry, the group's last one included.
                    spacing: Theme.u * 0.25
                    bottomPadding: Theme.u * 0.25

                    UiText {
                        visible: group.modelData.caption.length > 0
                        x: Theme.u * 0.75
                        bottomPadding: Theme.u * 0.25
                        text: group.modelData.caption
                        size: 10
                        font.weight: Font.DemiBold
                        font.letterSpacing: 0.16 * 10
                        font.capitalization: Font.AllUppercase
                        color: Theme.faint
                    }

                    Repeater {
                        model: group.modelData.items

                        Item {
                            id: slot
                            required property var modelData
                            width: group.width
                            height: button.height

                            NavButton {
                                id: button
                                width: slot.width
                                entryId: slot.modelData.id
                                label: slot.modelData.label
                                iconName: slot.modelData.icon
                                selected: slot.modelData.id === root.tab
                                locked: !slot.modelData.enabled
                                tip: slot.modelData.tooltip
                            }
                            // A locked entry is disabled, yet still explains itself under the pointer.
                            MouseArea {
                                anchors.fill: button
                                visible: button.locked
                                hoverEnabled: true
                                acceptedButtons: Qt.NoButton
                                cursorShape: Qt.ForbiddenCursor
                                Accessible.ignored: true

                                UiToolTip {
                                    text: button.tip
                                    visible: parent.containsMouse
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    component NavButton: ButtonBase {
        id: entry

        required property string entryId
        required property string label
        required property string iconName
        required property bool selected
        required property bool locked
        required property string tip

        objectName: "nav-" + entryId
        implicitHeight: Math.max(18, labelText.implicitHeight) + 2 * Theme.u * 0.5
        leftPadding: Theme.u * 0.75
        rightPadding: Theme.u * 0.75
        // Disabled for assistive technology and the keyboard alike; its tooltip says why.
        enabled: !entry.locked
        disabledOpacity: 0.35
        accessibleName: entry.label
        tooltip: entry.tip
        onClicked: root.tabChosen(entry.entryId)
        Accessible.description: entry.tip
        checkedState: entry.selected

        background: Rectangle {
            radius: 12
            color: entry.selected ? Theme.inset : "transparent"
            border.width: entry.visualFocus ? 2 : (entry.selected ? 1 : 0)
            border.color: entry.visualFocus ? Theme.accent : (entry.selected ? Theme.border : "transparent")
            Behavior on color {
                StdColorAnimation {}
            }
            Behavior on border.color {
                StdColorAnimation {}
            }
            Behavior on border.width {
                StdNumberAnimation {}
            }
        }

        contentItem: Item {
            implicitHeight: labelText.implicitHeight
            Item {
                id: shifted
                anchors.fill: parent
                x: 0
                transform: Translate {
                    x: entry.hovered && !entry.locked && !entry.selected ? 1 : 0
                    Behavior on x {
                        StdNumberAnimation {}
                    }
                }
                Icon {
                    id: icon
                    anchors.verticalCenter: parent.verticalCenter
                    name: entry.iconName
                    size: 18
                    color: entry.selected ? Theme.accent : labelText.color
                    Behavior on color {
                        StdColorAnimation {}
                    }
                }
                UiText {
                    id: labelText
                    anchors.left: icon.right
                    anchors.leftMargin: Theme.u * 0.75
                    anchors.right: lock.visible ? lock.left : parent.right
                    anchors.rightMargin: lock.visible ? Theme.u * 0.5 : 0
                    anchors.verticalCenter: parent.verticalCenter
                    text: entry.label
                    size: 13.5
                    elide: Text.ElideRight
                    color: entry.selected ? Theme.text : Theme.muted
                    Accessible.ignored: true
                    Behavior on color {
                        StdColorAnimation {}
                    }
                }
                Icon {
                    id: lock
                    visible: entry.locked
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    name: "Lock"
                    size: Theme.u * 0.875
                    color: labelText.color
                }
            }
        }

    }

    Item {
        id: footer
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.rightMargin: 1
        anchors.bottom: parent.bottom
        height: footerRow.height + 2 * Theme.u

        Rectangle {
            width: parent.width
            height: 1
            color: Theme.border
        }

        Row {
            id: footerRow
            x: Theme.u
            y: Theme.u
            width: parent.width - 2 * Theme.u
            spacing: Theme.u * 0.625

            Rectangle {
                id: circle
                width: Theme.u * 2
                height: Theme.u * 2
                radius: width / 2
                color: Theme.accent
                anchors.verticalCenter: parent.verticalCenter
                Accessible.ignored: true
                UiText {
                    anchors.centerIn: parent
                    text: root.initial
                    size: 13
                    lineFactor: 1
                    font.weight: Font.DemiBold
                    color: Theme.accentInk
                    Accessible.ignored: true
                }
            }

            Column {
                width: footerRow.width - circle.width - logoutButton.width - 2 * footerRow.spacing
                anchors.verticalCenter: parent.verticalCenter
                UiText {
                    objectName: "nameLine"
                    width: parent.width
                    text: root.nameLine
                    size: 13
                    font.weight: Font.Medium
                    elide: Text.ElideRight
                }
                UiText {
                    objectName: "companyLine"
                    visible: root.companyLine.length > 0
                    width: parent.width
                    text: root.companyLine
                    size: 11
                    color: Theme.faint
                    elide: Text.ElideRight
                }
            }

            IconButton {
                id: logoutButton
                objectName: "logoutButton"
                anchors.verticalCenter: parent.verticalCenter
                iconName: "LogOut"
                iconSize: Theme.u
                tooltip: root.logoutTip
                onClicked: root.logout()
            }
        }
    }
}
