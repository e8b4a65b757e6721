import QtQuick
import QtWebEngine

// A top-level window that shows one web address and nothing else. The page gets no channel to
// the program: no web channel, no scripts of ours, no window of its own.
Window {
    id: root

    required property url address
    required property WebEngineProfile profile

    WebEngineView {
        objectName: "webView"
        anchors.fill: parent
        profile: root.profile
        url: root.address
    }
}
