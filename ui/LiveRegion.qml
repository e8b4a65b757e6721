import QtQuick
import Kovena.Ui

// Says texts to assistive technology without taking the focus. Qt 6.4 has no live region or
// announcement, so this status item changes its name, which the accessibility bridge passes on
// as a name change; emptied first, so a text said twice is said again.
Item {
    id: root

    /** The text said last. */
    readonly property alias text: spoken.text

    /** A text was handed over to be said. */
    signal announced(string text)

    function announce(text: string) {
        spoken.text = "";
        spoken.text = text;
        root.announced(text);
    }

    width: 1
    height: 1
    Accessible.role: Accessible.StatusBar
    Accessible.name: spoken.text

    // Holds the text only; nothing is drawn.
    QtObject {
        id: spoken
        property string text
    }
}
