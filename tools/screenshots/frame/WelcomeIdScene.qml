import QtQuick
import Kovena.Panel

// The welcome screen's first step after a number that is too short.
WelcomeSignInScreen {
    id: screen
    Component.onCompleted: {
        screen.flow.telegramId = "1234";
        screen.flow.requestCode();
    }
}
