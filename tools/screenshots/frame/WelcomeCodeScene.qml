import QtQuick
import Kovena.Panel

// The welcome screen's code step after a code that is one digit short.
WelcomeSignInScreen {
    id: screen
    Component.onCompleted: {
        screen.flow.telegramId = "700100200";
        screen.flow.requestCode();
    }
    Connections {
        target: screen.flow
        function onStepChanged() {
            screen.flow.code = "12345";
            screen.flow.submitCode();
        }
    }
}
