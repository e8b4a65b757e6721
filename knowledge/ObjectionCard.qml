pragma ComponentBehavior: Bound
import QtQuick
import Kovena.Ui
import Kovena.Knowledge

// An objection as the client says it, with its three numbered answers and their copy buttons.
Card {
    id: root

    required property string q
    required property var scripts
    /** Per script, whether its copy is fresh. */
    required property var marked
    /** Whether the screen was opened at this objection, and at which script (-1: the objection). */
    required property bool pointed
    required property int pointedScript
    /** What the screen was opened at inside this card, to bring into view; null for nothing. */
    readonly property Item pointedItem: !root.pointed ? null : root.pointedScript < 0 ? root
                                     : scriptRows.count > root.pointedScript ? scriptRows.itemAt(root.pointedScript) : null
    padding: Theme.u * 1.25

    signal copyRequested(int scriptIndex)

    implicitHeight: body.implicitHeight + 2 * root.padding
    height: implicitHeight
    radius: 20
    border.width: root.pointed && root.pointedScript < 0 ? 2 : 1
    border.color: root.pointed && root.pointedScript < 0 ? Theme.accent : Theme.border
    Accessible.role: Accessible.Grouping
    Accessible.name: KnowledgeTexts.clientLead + " «" + root.q + "»"

    Column {
        id: body
        x: root.padding
        y: root.padding
        width: root.width - 2 * root.padding
        spacing: Theme.u * 0.875

        Item {
            width: parent.width
            height: quote.height

            UiText {
                id: lead
                anchors.baseline: quote.baseline
                text: KnowledgeTexts.clientLead
                size: 12
                color: Theme.faint
            }
            UiText {
                id: quote
                objectName: "objectionQuote"
                x: lead.width + Theme.u * 0.5
                width: parent.width - x
                text: "«" + root.q + "»"
                size: 19
                font.weight: Font.DemiBold
                wrapMode: Text.Wrap
            }
        }

        Column {
            id: rows
            width: parent.width
            spacing: Theme.u * 0.625

            Repeater {
                id: scriptRows
                model: root.scripts
                delegate: Rectangle {
                    id: row
                    required property string modelData
                    required property int index
                    readonly property real padding: Theme.u * 0.75
                    width: rows.width
                    height: Math.max(script.height, badge.height, copy.height) + 2 * row.padding
                    readonly property bool pointed: root.pointed && root.pointedScript === row.index
                    radius: 14
                    color: Theme.inset
                    border.width: row.pointed ? 2 : 1
                    border.color: row.pointed ? Theme.accent : Theme.border

                    Rectangle {
                        id: badge
                        x: row.padding
                        y: row.padding
                        width: Theme.u * 1.5
                        height: width
                        radius: width / 2
                        color: Theme.accent
                        UiText {
                            anchors.centerIn: parent
                            text: row.index + 1
                            size: 12
                            lineFactor: 1
                            font.weight: Font.DemiBold
                            color: Theme.accentInk
                            Accessible.ignored: true
                        }
                    }
                    UiText {
                        id: script
                        objectName: "scriptText"
                        x: badge.x + badge.width + Theme.u * 0.75
                        y: row.padding
                        width: copy.x - Theme.u * 0.5 - x
                        text: row.modelData
                        size: 14.5
                        lineFactor: 1.625
                        wrapMode: Text.Wrap
                        Accessible.name: (row.index + 1) + ". " + row.modelData
                    }
                    CopyButton {
                        id: copy
                        objectName: "copyButton"
                        x: row.width - width - row.padding
                        y: row.padding
                        marked: root.marked[row.index]
                        Accessible.description: row.modelData
                        onClicked: root.copyRequested(row.index)
                    }
                }
            }
        }
    }
}
