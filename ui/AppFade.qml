import QtQuick
import Kovena.Ui

// appfade: every screen enters from transparent and 8 px lower in 0.4 s.
Entrance {
    distance: 8
    duration: 400
}
