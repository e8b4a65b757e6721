import QtQuick
import Kovena.Ui

// A message bubble's body: rounded by 1 u with a 1-px border, except the bottom corner on the
// speaker's side, which is rounded less.
CornerBox {
    /** The small corner at the bottom right (the manager) rather than the bottom left (the buyer). */
    property bool mine: false

    topLeftRadius: Theme.u
    topRightRadius: Theme.u
    bottomRightRadius: mine ? Theme.u * 0.375 : Theme.u
    bottomLeftRadius: mine ? Theme.u : Theme.u * 0.375
}
