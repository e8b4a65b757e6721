pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Kovena.Ui
import Kovena.Panel

// The training room's compact sign-in form, in the theme's colours, centred in the room area.
Item {
    id: root

    /** The code was accepted and the token stored. */
    signal done

    readonly property alias flow: flow

    implicitHeight: form.implicitHeight + 2 * Theme.u * 2

    SignInFlow {
        id: flow
        panel: Panel
        variant: "room"
        onDone: root.done()
        onCodeFocusWanted: Qt.callLater(() => codeField.forceActiveFocus())
        onIdFocusWanted: Qt.callLater(() => idField.forceActiveFocus())
    }

    Column {
        id: form
        anchors.centerIn: parent
        width: Math.min(380, root.width - 2 * Theme.u * 2)
        spacing: Theme.u * 0.75

        UiText {
            text: flow.texts.caption
            size: 11
            font.letterSpacing: 0.22 * 11
            color: Theme.faint
        }
        UiText {
            width: parent.width
            text: flow.headline
            size: 26
            lineFactor: 1.25
            wrapMode: Text.Wrap
            Accessible.role: Accessible.Heading
        }
        UiText {
            width: parent.width
            text: flow.description
            size: 13.5
            lineFactor: 1.625
            color: Theme.muted
            wrapMode: Text.Wrap
        }

        RoomField {
            id: idField
            objectName: "telegramIdField"
            visible: flow.step === SignInFlow.IdStep
            width: parent.width
            placeholderText: flow.texts.idPlaceholder
            Accessible.name: flow.texts.idFieldName
            text: flow.telegramId
            focus: flow.step === SignInFlow.IdStep
            onTextEdited: flow.telegramId = text
            Keys.onReturnPressed: flow.requestCode()
            Keys.onEnterPressed: flow.requestCode()
        }
        RoomField {
            id: codeField
            objectName: "codeField"
            visible: flow.step === SignInFlow.CodeStep
            width: parent.width
            placeholderText: flow.texts.codePlaceholder
            Accessible.name: flow.texts.codeFieldName
            text: flow.code
            textSize: 22
            spacing: 0.4 * 22
            horizontalAlignment: TextInput.AlignHCenter
            maximumLength: 6
            onTextEdited: flow.code = text
            Keys.onReturnPressed: flow.submitCode()
            Keys.onEnterPressed: flow.submitCode()
        }

        Row {
            visible: flow.step === SignInFlow.IdStep
            width: parent.width
            Accessible.role: Accessible.StaticText
            Accessible.name: flow.texts.hint + flow.texts.hintCommand + flow.texts.hintTail
            UiText {
                text: flow.texts.hint
                size: 12
                color: Theme.faint
                Accessible.ignored: true
            }
            UiText {
                text: flow.texts.hintCommand
                size: 12
                color: Theme.muted
                Accessible.ignored: true
            }
            UiText {
                text: flow.texts.hintTail
                size: 12
                color: Theme.faint
                Accessible.ignored: true
            }
        }

        UiText {
            objectName: "signInMessage"
            visible: flow.message.length > 0
            width: parent.width
            text: flow.message
            size: 13
            color: "#F87171"
            wrapMode: Text.Wrap
            Accessible.role: Accessible.AlertMessage
        }

        T.Button {
            id: button
            objectName: flow.step === SignInFlow.CodeStep ? "submitCodeButton" : "requestCodeButton"
            width: parent.width
            implicitHeight: Math.max(44, contentItem.implicitHeight + topPadding + bottomPadding)
            topPadding: Theme.u * 0.75
            bottomPadding: Theme.u * 0.75
            text: flow.buttonText
            hoverEnabled: true
            focusPolicy: Qt.StrongFocus
            opacity: flow.busy ? 0.5 : (hovered ? 0.9 : 1)
            onClicked: flow.submit()
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            Accessible.role: Accessible.Button
            Accessible.name: text
            Accessible.onPressAction: clicked()
            Behavior on opacity {
                StdNumberAnimation {}
            }
            background: Rectangle {
                radius: Theme.u * 0.75
                color: Theme.roomAccent
                border.width: button.visualFocus ? 2 : 0
                border.color: Theme.text
            }
            contentItem: Item {
                implicitHeight: label.implicitHeight
                Row {
                    anchors.centerIn: parent
                    spacing: Theme.u * 0.5
                    Spinner {
                        visible: flow.busy
                        size: Theme.u
                        color: Theme.roomAccentInk
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    UiText {
                        id: label
                        text: button.text
                        size: 14
                        font.weight: Font.Medium
                        color: Theme.roomAccentInk
                        anchors.verticalCenter: parent.verticalCenter
                        Accessible.ignored: true
                    }
                }
            }
        }

        TextLink {
            objectName: "backLink"
            visible: flow.step === SignInFlow.CodeStep
            text: flow.texts.backLink
            enabled: !flow.busy
            size: 12.5
            color: Theme.muted
            onActivated: flow.returnToId()
        }

        TextLink {
            objectName: "siteLink"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: flow.texts.siteLink
            size: 12
            color: Theme.faint
            onActivated: MainInterface.reload()
        }
    }

    Component.onCompleted: idField.forceActiveFocus()
}
