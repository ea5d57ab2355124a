import QtQuick
import QtQuick.Controls
import QtTest
import Kestova

// The result cards' look: the diagonal gradient of the primary colour, the round
// corners and the grey border in both themes; unit words that shrink to fit a narrow
// cell and never grow; lines that can be selected.
TestCase {
    id: testCase
    name: "ResultCards"
    width: 480
    height: 400
    visible: true
    when: windowShown

    Component {
        id: cellComponent
        Rectangle {
            property alias cell: cell
            width: 240
            height: 120
            color: Theme.surface
            DateView {
                id: cell
                x: 20
                y: 20
                width: 200
                height: 80
            }
        }
    }
    Component {
        id: cardComponent
        TotalAge {
            width: 300
            title: "TOTAL AGE"
            age: ["30", "-1", "12"]
        }
    }

    function init() {
        failOnWarning(/.?/)
        Theme.mode = Theme.Light
    }

    function cleanup() {
        Theme.mode = Theme.Light
    }

    // `over` with `color` laid on it at `alpha` of 255.
    function blend(over, color, alpha) {
        const a = alpha / 255
        return Qt.rgba(over.r + (color.r - over.r) * a, over.g + (color.g - over.g) * a,
                       over.b + (color.b - over.b) * a, 1)
    }

    function near(actual, expected) {
        const tolerance = 2.5 / 255
        return Math.abs(actual.r - expected.r) <= tolerance
            && Math.abs(actual.g - expected.g) <= tolerance
            && Math.abs(actual.b - expected.b) <= tolerance
    }

    function test_decoration_data() {
        return [
            { tag: "light", mode: Theme.Light },
            { tag: "dark", mode: Theme.Dark },
        ]
    }

    function test_decoration(data) {
        Theme.mode = data.mode
        const frame = createTemporaryObject(cellComponent, testCase)
        waitForRendering(frame)
        const image = grabImage(frame)
        const at = f => image.pixel(Math.round(20 + f * 199), Math.round(20 + f * 79))
        // Four stops spread evenly along the diagonal, from the top-left corner.
        const stops = [[0.06, 26 + (51 - 26) * 0.18], [1 / 3, 51], [2 / 3, 77],
                       [0.94, 102 - (102 - 77) * 0.18]]
        for (const [f, alpha] of stops) {
            verify(near(at(f), blend(Theme.surface, Theme.primary, alpha)),
                   `at ${f}: ${at(f)} against alpha ${alpha}`)
        }
        // The corner itself is outside the rounded shape.
        verify(near(image.pixel(20, 20), Theme.surface))
        verify(near(image.pixel(219, 99), Theme.surface))
        // The grey border, the same in both themes, along the middle of the top edge.
        const edge = image.pixel(120, 20)
        const inside = image.pixel(120, 23)
        verify(!near(edge, inside))
        verify(Qt.colorEqual(Theme.decorationBorder, "#bdbdbd"))
    }

    function test_unitWordShrinksButNeverGrows_data() {
        return [
            { tag: "narrow", width: 30, shrinks: true },
            { tag: "wide", width: 200, shrinks: false },
        ]
    }

    function test_unitWordShrinksButNeverGrows(data) {
        const frame = createTemporaryObject(cellComponent, testCase)
        const cell = frame.cell
        cell.width = data.width
        cell.unit = "minute"
        cell.value = "59"
        const unit = findChild(cell, "unit")
        const value = findChild(cell, "value")
        compare(unit.textEdit.lineCount, 1)
        if (data.shrinks) {
            verify(unit.scale < 1)
            verify(unit.implicitWidth * unit.scale <= data.width + 0.01)
        } else {
            compare(unit.scale, 1)
        }
        compare(value.scale, 1)
        compare(value.font.pixelSize, 18)
        compare(unit.font.pixelSize, 18)
        // The free height is shared evenly above, between and below the two lines.
        const top = unit.y + unit.height * (1 - unit.scale) / 2
        const unitBottom = top + unit.height * unit.scale
        const gapBetween = value.y - unitBottom
        const gapBelow = cell.height - value.y - value.height
        fuzzyCompare(top, gapBetween, 0.01)
        fuzzyCompare(gapBelow, gapBetween, 0.01)
    }

    function test_valuesAreInPrimaryAndSelectable() {
        const card = createTemporaryObject(cardComponent, testCase)
        const value = findChild(card, "value")
        verify(Qt.colorEqual(value.color, Theme.primary))
        verify(Qt.colorEqual(findChild(card, "unit").color, Theme.onSurface))
        // A double click selects the number; the context menu copies it.
        mouseDoubleClickSequence(value.textEdit)
        compare(value.selectedText, "30")
        mouseClick(value.textEdit, 2, 2, Qt.RightButton)
        tryCompare(value.contextMenu, "opened", true)
        value.contextMenu.close()
    }
}
