import QtQuick
import Kovena.Ui

// Text in the base style: Inter at the base size, line height 1.5, the inherited tight spacing.
// Readable by assistive technology through its name.
Text {
    id: root

    property real size: Theme.baseSize
    property real lineFactor: 1.5

    color: Theme.text
    font.family: Theme.fontFamily
    font.pixelSize: root.size
    font.weight: Font.Normal
    font.letterSpacing: Theme.letterSpacing
    font.kerning: true
    lineHeightMode: Text.FixedHeight
    lineHeight: root.size * root.lineFactor
    textFormat: Text.PlainText
    wrapMode: Text.NoWrap
    Accessible.role: Accessible.StaticText
    Accessible.name: root.text
}
