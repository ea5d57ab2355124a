import QtQuick
import Kestova

// One cell of the total-age and next-birthday cards: the unit word over the number, on
// the card decoration, with the free height shared out evenly above, between and below
// the two lines. A unit word wider than the cell is shrunk as a whole, never wrapped
// and never enlarged; the number keeps its size. Both lines can be selected and copied.
// A screen reader meets the cell as one text, the unit with its number ("year 26"),
// not two lines that nothing ties together.
Item {
    id: cell

    property string unit
    property string value

    // The unit word's height as drawn, after shrinking.
    readonly property real unitHeight: unitText.height * unitText.scale
    readonly property real gap: Math.max(0, (height - unitHeight - valueText.height) / 3)

    CardDecoration {
        anchors.fill: parent
        color: Theme.primary
        borderColor: Theme.decorationBorder
    }

    SelectableText {
        id: unitText
        objectName: "unit"
        anchors.horizontalCenter: parent.horizontalCenter
        // Shrinking keeps the centre: move the box so the drawn word starts at the gap.
        y: cell.gap - (height - cell.unitHeight) / 2
        text: cell.unit
        wrapMode: Text.NoWrap
        // The window's font at 18 px from the start: a cell is made before it is in
        // the window.
        font: Fonts.controlsAt(18)
        scale: Math.min(1, cell.width / Math.max(1, implicitWidth))
        tabStop: false
        accessibleText: false
    }

    SelectableText {
        id: valueText
        objectName: "value"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 2 * cell.gap + cell.unitHeight
        text: cell.value
        wrapMode: Text.NoWrap
        font: Fonts.controlsAt(18)
        color: Theme.primaryTextOnCard
        tabStop: false
        accessibleText: false
    }

    Accessible.role: Accessible.StaticText
    Accessible.name: cell.unit + " " + cell.value
}
