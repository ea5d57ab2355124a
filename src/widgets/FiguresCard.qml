pragma ComponentBehavior: Bound
import QtQuick
import Kestova

// A result card made of equal cells in one row: a title, then the cells, touching,
// from the start side of the reading direction. `units` and `values` pair up by index;
// the values arrive as finished texts.
Column {
    id: card

    property string title
    property var units: []
    property var values: []

    // The row spans the width the page leaves, and never more than the window less 20.
    readonly property real rowWidth: PageLayout.rowWidth(card.width, card.Window.width)

    Item {
        width: 1
        height: 10
    }
    CardTitle {
        objectName: "cardTitle"
        text: card.title
    }
    Item {
        width: 1
        height: 8
    }
    Row {
        id: cells
        objectName: "cells"
        anchors.horizontalCenter: parent.horizontalCenter
        width: card.rowWidth
        height: 80

        Repeater {
            model: card.units.length
            delegate: DateView {
                required property int index
                width: cells.width / card.units.length
                height: cells.height
                unit: card.units[index]
                value: card.values[index] ?? ""
            }
        }
    }
}
