import QtQuick
import Kovena.Ui

// The display style: headings and large figures in Inter Tight bold, tight and compact.
UiText {
    id: root
    font.family: Theme.displayFamily
    font.weight: Font.Bold
    font.letterSpacing: -0.03 * root.size
    lineFactor: 1.02
}
