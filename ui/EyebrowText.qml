import QtQuick
import Kovena.Ui

// The eyebrow style: small, semibold, widely spaced capitals whatever case the text is in.
UiText {
    id: root
    size: 11
    font.weight: Font.DemiBold
    font.letterSpacing: 0.22 * root.size
    font.capitalization: Font.AllUppercase
    color: Theme.faint
}
