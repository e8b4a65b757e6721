import QtQuick
import Kovena.Ui
import Kovena.Panel
import Kovena.Progress
import Kovena.Knowledge
import Kovena.Frame

// The interface that fills the main window: the spinner while the session is probed, the
// welcome sign-in screen while nobody is signed in, otherwise the column and one screen.
Item {
    id: root

    readonly property alias frame: frame

    AppFrame {
        id: frame
        panel: Panel
        days: TrainingDayLog
        reminder: ReminderService
        timers: Timers
    }

    Loader {
        anchors.fill: parent
        active: frame.loading
        sourceComponent: LoadingView {
            objectName: "loadingView"
        }
    }

    Loader {
        id: welcome
        objectName: "welcomeLoader"
        anchors.fill: parent
        focus: active
        // Kept while a probe after sign-in fails: the screen stays as it was when it finished.
        active: !frame.loading && !frame.signedIn
        sourceComponent: WelcomeSignInScreen {
            id: welcomeScreen
            focus: true
            onDone: frame.loadSession()

            Connections {
                target: frame
                function onProbeFailed(message: string) {
                    welcomeScreen.flow.sessionFailed(message);
                }
            }
        }
    }

    Loader {
        objectName: "signedInLoader"
        anchors.fill: parent
        focus: active
        active: !frame.loading && frame.signedIn
        sourceComponent: Rectangle {
            color: Theme.bg

            Sidebar {
                id: sidebar
                objectName: "sidebar"
                height: parent.height
                tab: frame.tab
                navigation: frame.navigation
                initial: frame.initial
                nameLine: frame.nameLine
                companyLine: frame.companyLine
                logoutTip: frame.logoutTip
                onTabChosen: id => frame.selectTab(id)
                onLogout: frame.handleLogout()
            }

            // While the service is out of reach: said once, quietly, above the screens, which
            // work on with what they hold.
            Rectangle {
                id: offlineBanner
                objectName: "offlineBanner"
                visible: frame.offline
                anchors.left: sidebar.right
                anchors.right: parent.right
                height: visible ? Math.round(Theme.u * 2.5) : 0
                color: Theme.head

                Row {
                    anchors.centerIn: parent
                    spacing: Theme.u * 0.75

                    UiText {
                        objectName: "offlineText"
                        anchors.verticalCenter: parent.verticalCenter
                        text: FrameTexts.offline
                        size: 13
                        color: Theme.muted
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                    UiButton {
                        objectName: "reconnectButton"
                        anchors.verticalCenter: parent.verticalCenter
                        text: FrameTexts.reconnect
                        variant: UiButton.Outline
                        size: 12.5
                        weight: Font.Normal
                        cornerRadius: 8
                        onClicked: frame.reconnect()
                    }
                }
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: Theme.border
                }
            }

            Item {
                id: screenArea
                objectName: "screenArea"
                anchors.left: sidebar.right
                anchors.right: parent.right
                anchors.top: offlineBanner.bottom
                anchors.bottom: parent.bottom
                clip: true

                // One boundary for the screen on view, made afresh for every visit.
                Repeater {
                    model: [frame.visit]

                    ScreenErrorBoundary {
                        id: boundary
                        required property var modelData
                        width: screenArea.width
                        height: screenArea.height
                        label: modelData.tab
                        source: frame.screens[modelData.tab] ?? ""
                        inputs: frame.screenInputs
                        roomArea: modelData.tab === "room"
                    }
                }
            }
        }
    }

    // Above every screen, and kept for the whole run, so its index is built once.
    KnowledgePalette {
        id: palette
        objectName: "knowledgePalette"
        anchors.fill: parent
        navigator: frame.navigator
    }
    Shortcut {
        sequence: "Ctrl+K"
        enabled: !frame.loading && frame.signedIn
        onActivated: palette.open()
    }

    // Ctrl+1 … Ctrl+8: the column's entries in order; the frame ignores a locked one.
    Instantiator {
        model: 8
        delegate: Shortcut {
            required property int index
            sequence: "Ctrl+" + (index + 1)
            enabled: !frame.loading && frame.signedIn
            onActivated: frame.selectEntry(index + 1)
        }
    }

    ShortcutsOverlay {
        id: shortcuts
        objectName: "shortcutsOverlay"
        anchors.fill: parent
    }
    Shortcut {
        sequences: ["F1", "Ctrl+/"]
        onActivated: shortcuts.visible ? shortcuts.close() : shortcuts.open()
    }
}
