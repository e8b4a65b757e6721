import QtQuick
import QtWebEngine

// A top-level window that shows one web address and nothing else. The page gets no channel to
// the program: no web channel, no scripts of ours, no window of its own, and no way off the
// address's origin (`navigation` decides; other web origins open in the user's browser).
Window {
    id: root

    required property url address
    required property WebEngineProfile profile
    required property QtObject navigation

    WebEngineView {
        objectName: "webView"
        anchors.fill: parent
        profile: root.profile
        url: root.address
        onNavigationRequested: request => {
            if (!root.navigation.allow(root.address, request.url, request.isMainFrame))
                request.reject();
        }
    }
}
