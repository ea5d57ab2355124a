pragma ComponentBehavior: Bound
import QtQuick
import Kestova

// The palette of seed colours on a sinking card: the heading "Color" at the start edge,
// then the twelve entries in rows of equal length, as many per row as the width the
// card leaves allows (PageLayout.buttonsPerRow). The entries of all rows are one
// group of radio buttons, the one of the chosen colour checked.
CustomCard {
    id: root

    property real buttonSize: 50
    property real spacing: 4
    property int alignment: Qt.AlignHCenter
    // ARGB value of the colour to mark; only an exact match is marked.
    property var selectedColor
    signal colorChanged(var argb)

    readonly property int buttonsPerRow: PageLayout.buttonsPerRow(contentWidth)
    readonly property var colors: SeedPalette.colors

    borderRadius: 15
    margin: 15
    contentHorizontalInset: 5
    contentVerticalInset: 15
    maximumWidth: 1000

    Column {
        Text {
            objectName: "colorHeading"
            width: root.contentWidth
            leftPadding: 10
            rightPadding: 10
            bottomPadding: 5
            text: L10n.table.colorTitle
            font.pixelSize: 18
            font.weight: Font.Bold
            color: Theme.onSurface
            horizontalAlignment: Text.AlignLeft
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        // The entries of all rows, one group for assistive technology, named like
        // the heading above it.
        Column {
            objectName: "palette"
            Accessible.role: Accessible.Grouping
            Accessible.name: L10n.table.colorTitle

            Repeater {
                model: Math.ceil(root.colors.length / root.buttonsPerRow)

                ColorsRow {
                    required property int index

                    objectName: "colorsRow"
                    width: root.contentWidth
                    colors: root.colors
                    start: index * root.buttonsPerRow
                    end: Math.min(root.colors.length, start + root.buttonsPerRow)
                    buttonSize: root.buttonSize
                    spacing: root.spacing
                    alignment: root.alignment
                    selectedColor: root.selectedColor
                    onColorChanged: argb => root.colorChanged(argb)
                }
            }
        }
    }
}
