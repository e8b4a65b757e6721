pragma ComponentBehavior: Bound
import QtQuick
import Kovena.Ui
import Kovena.Panel

// The full-window orange sign-in screen shown whenever nobody is signed in. It keeps its own
// colours whatever the theme.
Item {
    id: root

    /** The code was accepted and the token stored. */
    signal done

    readonly property alias flow: flow
    readonly property color ink: "#E85320"

    SignInFlow {
        id: flow
        panel: Panel
        variant: "welcome"
        onDone: root.done()
        onCodeFocusWanted: Qt.callLater(() => codeField.forceActiveFocus())
        onIdFocusWanted: Qt.callLater(() => idField.forceActiveFocus())
    }

    // Everything the frosted surfaces blur: the gradient and the two glows. The flat #EE5A24
    // under the gradient is left out: the opaque gradient covers every pixel of it.
    GlowBackdrop {
        id: backdrop
        anchors.fill: parent
        angle: 160
        stops: [
            { position: 0, color: "#F1662E" },
            { position: 0.55, color: "#E85320" },
            { position: 1, color: "#D8481B" }
        ]

        BackdropGlow {
            id: glowOne
            width: root.height * 0.7
            height: width
            x: -root.width * 0.1
            y: -root.height * 0.15
            color: "#FF8A4C"
            spread: 0.6
            blur: 30
            opacity: 0.8
            GBlob1 { item: glowOne }
        }
        BackdropGlow {
            id: glowTwo
            width: root.height * 0.75
            height: width
            x: root.width * 1.1 - width
            y: root.height * 1.2 - height
            color: "#C93C13"
            spread: 0.6
            blur: 30
            opacity: 0.7
            GBlob2 { item: glowTwo }
        }
    }

    component Caption: Column {
        id: caption
        property string first
        property string second
        property real firstOpacity: 0.85
        property int align: Text.AlignLeft
        spacing: 0
        CaptionLine {
            text: caption.first
            opacity: caption.firstOpacity
            horizontalAlignment: caption.align
            anchors.right: caption.align === Text.AlignRight ? parent.right : undefined
            visible: text.length > 0
        }
        CaptionLine {
            text: caption.second
            opacity: 0.45
            horizontalAlignment: caption.align
            anchors.right: caption.align === Text.AlignRight ? parent.right : undefined
        }
    }

    component CaptionLine: UiText {
        size: 11
        font.weight: Font.DemiBold
        font.letterSpacing: 0.14 * 11
        color: "#FFFFFF"
    }

    Caption {
        anchors { left: parent.left; top: parent.top; margins: 28 }
        first: flow.texts.corners[0]
        second: flow.texts.corners[1]
    }
    Caption {
        anchors { right: parent.right; top: parent.top; margins: 28 }
        first: flow.texts.corners[2]
        second: flow.texts.corners[3]
        align: Text.AlignRight
    }
    Caption {
        anchors { right: parent.right; bottom: parent.bottom; margins: 28 }
        first: flow.texts.corners[4]
        firstOpacity: 0.45
        second: flow.texts.corners[5]
        align: Text.AlignRight
    }
    Caption {
        anchors { left: parent.left; bottom: parent.bottom; margins: 28 }
        first: flow.texts.corners[6]
        second: flow.texts.corners[7]
    }

    Column {
        id: column
        anchors.centerIn: parent
        // The texts may run wider than the form, which stays at most 360 px.
        width: Math.min(440, root.width - 48)
        spacing: 0

        // The emblem tile: frosted, shadowed, lit along its top edge, with a band of light sweeping across.
        Item {
            id: tile
            width: 92
            height: 92
            anchors.horizontalCenter: parent.horizontalCenter
            Floaty { item: tile }

            BoxShadow {
                anchors.fill: parent
                radius: 24
                offsetY: 30
                blur: 80
                spread: -30
                color: Qt.rgba(0, 0, 0, 0.5)
            }
            BackdropBlur {
                anchors.fill: parent
                backdrop: backdrop
                blur: 14
                cornerRadius: 24
            }
            GlassFace {
                id: tileFace
                anchors.fill: parent
                radius: 24
                color: Qt.rgba(1, 1, 1, 0.16)
                highlight: Qt.rgba(1, 1, 1, 0.3)
                bandColor: Qt.rgba(1, 1, 1, 0.25)
                bandWidth: width / 3
                bandSkew: -20
                bandOffset: sheen.offset
                Sheen {
                    id: sheen
                    item: tileFace
                    takeOver: false
                    span: tileFace.bandWidth
                    duration: 4500
                    loops: Animation.Infinite
                    // ease-in-out
                    easing.type: Easing.BezierSpline
                    easing.bezierCurve: [0.42, 0, 0.58, 1, 1, 1]
                }
            }
            Image {
                anchors.centerIn: parent
                width: Theme.u * 2.75
                height: Theme.u * 2.75
                sourceSize: Qt.size(width * 2, height * 2)
                source: "image://res/assets/emblem-DGdve2xV.png"
                fillMode: Image.PreserveAspectFit
                smooth: true
                Accessible.role: Accessible.Graphic
                Accessible.name: "Kovena"
            }
        }

        Item { width: 1; height: 28 }

        DisplayText {
            id: headline
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: flow.headline
            size: 30
            color: "#FFFFFF"
            wrapMode: Text.Wrap
            Accessible.role: Accessible.Heading
            Rise { item: headline; delay: 60 }
        }

        Item { width: 1; height: 10 }

        UiText {
            id: description
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: flow.description
            size: 13.5
            color: Qt.rgba(1, 1, 1, 0.7)
            wrapMode: Text.Wrap
            Rise { item: description; delay: 100 }
        }

        Item { width: 1; height: 28 }

        Column {
            id: form
            width: Math.min(360, parent.width)
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 12
            Rise { item: form; delay: 160 }

            Row {
                visible: flow.step === SignInFlow.IdStep
                width: parent.width
                spacing: 8

                UiTextField {
                    id: idField
                    frosted: true
                    selectOnFocus: true
                    inputMethodHints: Qt.ImhDigitsOnly
                    objectName: "telegramIdField"
                    backdrop: backdrop
                    width: parent.width - sendButton.width - parent.spacing
                    placeholderText: flow.texts.idPlaceholder
                    Accessible.name: flow.texts.idFieldName
                    text: flow.telegramId
                    focus: flow.step === SignInFlow.IdStep
                    onTextEdited: flow.telegramId = text
                    Keys.onReturnPressed: flow.requestCode()
                    Keys.onEnterPressed: flow.requestCode()
                    KeyNavigation.tab: sendButton
                }

                IconButton {
                    id: sendButton
                    objectName: "requestCodeButton"
                    width: 50
                    height: 50
                    iconName: "ArrowRight"
                    iconSize: Theme.u * 1.25
                    iconColor: root.ink
                    fillColor: "#FFFFFF"
                    focusColor: root.ink
                    round: true
                    busy: flow.busy
                    hoverOpacity: 1
                    pressScale: 0.95
                    accessibleName: flow.texts.requestName
                    onClicked: flow.requestCode()
                }
            }

            UiTextField {
                id: codeField
                frosted: true
                selectOnFocus: true
                inputMethodHints: Qt.ImhDigitsOnly
                objectName: "codeField"
                visible: flow.step === SignInFlow.CodeStep
                backdrop: backdrop
                width: parent.width
                placeholderText: flow.texts.codePlaceholder
                Accessible.name: flow.texts.codeFieldName
                text: flow.code
                textSize: 22
                spacing: 0.5 * 22
                horizontalAlignment: TextInput.AlignHCenter
                maximumLength: 6
                onTextEdited: flow.code = text
                Keys.onReturnPressed: flow.submitCode()
                Keys.onEnterPressed: flow.submitCode()
                KeyNavigation.tab: signInButton
            }

            UiButton {
                id: signInButton
                objectName: "submitCodeButton"
                visible: flow.step === SignInFlow.CodeStep
                width: parent.width
                height: 50
                text: flow.texts.submitButton
                pill: true
                size: 15
                weight: Font.DemiBold
                fillColor: "#FFFFFF"
                textColor: root.ink
                focusColor: root.ink
                busy: flow.busy
                hoverOpacity: 1
                pressScale: 0.99
                KeyNavigation.tab: backLink
                onClicked: flow.submitCode()
            }

            LinkButton {
                id: backLink
                objectName: "backLink"
                visible: flow.step === SignInFlow.CodeStep
                anchors.horizontalCenter: parent.horizontalCenter
                text: flow.texts.backLink
                enabled: !flow.busy
                size: 13
                color: "#FFFFFF"
                restOpacity: 0.6
                hoverOpacity: 0.9
                onClicked: flow.returnToId()
            }

            Row {
                id: hint
                visible: flow.step === SignInFlow.IdStep
                anchors.horizontalCenter: parent.horizontalCenter
                Accessible.role: Accessible.StaticText
                Accessible.name: flow.texts.hint + flow.texts.hintCommand
                UiText {
                    text: flow.texts.hint
                    size: 12
                    color: Qt.rgba(1, 1, 1, 0.55)
                    Accessible.ignored: true
                }
                UiText {
                    text: flow.texts.hintCommand
                    size: 12
                    color: Qt.rgba(1, 1, 1, 0.8)
                    Accessible.ignored: true
                }
            }

            UiText {
                objectName: "signInMessage"
                visible: flow.message.length > 0
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: flow.message
                size: 13
                color: "#FFFFFF"
                wrapMode: Text.Wrap
                Accessible.role: Accessible.AlertMessage
            }
        }
    }

    Component.onCompleted: idField.forceActiveFocus()
}
