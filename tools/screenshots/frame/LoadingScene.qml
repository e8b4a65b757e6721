import QtQuick
import Kovena.Frame

// The view while the session is probed at start-up.
LoadingView {}
