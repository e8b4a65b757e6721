pragma Singleton
import QtQuick
import Kovena.Ui

// The room's fixed colours, which no theme variable covers.
QtObject {
    readonly property color amber: "#E3B341"
    readonly property color lost: "#E06C6C"
    readonly property color error: "#F87171"
    readonly property color errorBorder: "#4DF87171"
    readonly property color stripText: "#FCA5A5"
    readonly property color stripFill: "#1AEF4444"
    readonly property color warning: "#F59E0B"
    readonly property color warningBorder: "#4DFBBF24"
    readonly property color overlay: "#E6000000"

    /** The colour of a status badge by its tone (TrainingRoom.badgeTone). */
    function tone(name: string): color {
        switch (name) {
        case "amber":
            return amber;
        case "red":
            return lost;
        case "neutral":
            return Theme.faint;
        default:
            return Theme.roomAccent;
        }
    }
}
