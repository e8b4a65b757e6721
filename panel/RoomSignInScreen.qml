pragma ComponentBehavior: Bound
import QtQuick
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

        UiTextField {
            id: idField
            selectOnFocus: true
            inputMethodHints: Qt.ImhDigitsOnly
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
        UiTextField {
            id: codeField
            selectOnFocus: true
            inputMethodHints: Qt.ImhDigitsOnly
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

        UiButton {
            id: button
            objectName: flow.step === SignInFlow.CodeStep ? "submitCodeButton" : "requestCodeButton"
            width: parent.width
            implicitHeight: Math.max(44, implicitContentHeight + topPadding + bottomPadding)
            topPadding: Theme.u * 0.75
            bottomPadding: Theme.u * 0.75
            text: flow.buttonText
            size: 14
            cornerRadius: Theme.u * 0.75
            fillColor: Theme.roomAccent
            textColor: Theme.roomAccentInk
            focusColor: Theme.text
            busy: flow.busy
            labelWhileBusy: true
            spinnerSize: Theme.u
            // Not disabled while busy: the flow itself refuses a second request.
            opacity: flow.busy ? 0.5 : (hovered ? 0.9 : 1)
            onClicked: flow.submit()
        }

        LinkButton {
            objectName: "backLink"
            visible: flow.step === SignInFlow.CodeStep
            text: flow.texts.backLink
            enabled: !flow.busy
            size: 12.5
            color: Theme.muted
            hoverOpacity: 0.7
            onClicked: flow.returnToId()
        }

        LinkButton {
            objectName: "siteLink"
            anchors.horizontalCenter: parent.horizontalCenter
            text: flow.texts.siteLink
            size: 12
            color: Theme.faint
            hoverOpacity: 0.7
            onClicked: MainInterface.reload()
        }
    }

    Component.onCompleted: idField.forceActiveFocus()
}
