import QtQuick
import Kovena.Ui

// rise (riseIn): from transparent and 14 px lower in 0.6 s.
Entrance {
    distance: 14
    duration: 600
}
