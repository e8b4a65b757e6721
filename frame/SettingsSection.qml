import QtQuick
import Kovena.Ui

// One section of the settings: 2.25 u of space, a hairline across, then 2 u lower the title, the
// hint and, 1 u below, the section's content (its children).
Column {
    id: root

    required property string title
    required property string hint
    default property alias content: body.data

    Item {
        width: 1
        height: Theme.u * 2.25
    }
    Rectangle {
        width: root.width
        height: 1
        color: Theme.border
    }
    Item {
        width: 1
        height: Theme.u * 2
    }
    UiText {
        objectName: "sectionTitle"
        text: root.title
        size: 16
        font.weight: Font.DemiBold
    }
    Item {
        width: 1
        height: Theme.u * 0.125
    }
    UiText {
        width: root.width
        text: root.hint
        size: 13
        color: Theme.faint
        wrapMode: Text.Wrap
    }
    Item {
        width: 1
        height: Theme.u
    }
    Item {
        id: body
        width: root.width
        height: body.childrenRect.height
    }
}
