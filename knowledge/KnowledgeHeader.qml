import QtQuick
import Kovena.Ui
import Kovena.Knowledge

// The head of a knowledge base page: the section eyebrow, the page title and one line about it.
Column {
    id: root

    required property string title
    required property string subtitle

    spacing: Theme.u * 0.5

    EyebrowText {
        text: KnowledgeTexts.knowledgeEyebrow
        color: Theme.accent
    }
    DisplayText {
        width: root.width
        text: root.title
        size: 40
        wrapMode: Text.Wrap
        Accessible.role: Accessible.Heading
    }
    UiText {
        width: root.width
        text: root.subtitle
        size: 15
        color: Theme.muted
        wrapMode: Text.Wrap
    }
}
