pragma Singleton
import QtQuick

// The guide's zoom as its reader last left it: a page opened from the knowledge palette, which
// builds the guide afresh, takes it up again instead of fitting the page to the width.
QtObject {
    property bool fitWidth: true
    property real percent: 100
}
