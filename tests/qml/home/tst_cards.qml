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
        failOnWarning(/.?/);
        Theme.mode = ThemeMode.Light;
    }

    function cleanup() {
        Theme.mode = ThemeMode.Light;
        Theme.seed = 0xFF607D8B;
    }

    // `over` with `color` laid on it at `alpha` of 255.
    function blend(over, color, alpha) {
        const a = alpha / 255;
        return Qt.rgba(over.r + (color.r - over.r) * a, over.g + (color.g - over.g) * a, over.b + (color.b - over.b) * a, 1);
    }

    function near(actual, expected) {
        const tolerance = 2.5 / 255;
        return Math.abs(actual.r - expected.r) <= tolerance && Math.abs(actual.g - expected.g) <= tolerance && Math.abs(actual.b - expected.b) <= tolerance;
    }

    function test_decoration_data() {
        return [{
                "tag": "light",
                "mode": ThemeMode.Light
            }, {
                "tag": "dark",
                "mode": ThemeMode.Dark
            },];
    }

    function test_decoration(data) {
        Theme.mode = data.mode;
        const frame = createTemporaryObject(cellComponent, testCase);
        waitForRendering(frame);
        const image = grabImage(frame);
        const at = f => image.pixel(Math.round(20 + f * 199), Math.round(20 + f * 79));
        // Four stops spread evenly along the diagonal, from the top-left corner.
        const stops = [[0.06, 26 + (51 - 26) * 0.18], [1 / 3, 51], [2 / 3, 77], [0.94, 102 - (102 - 77) * 0.18]];
        for (const [f, alpha] of stops) {
            verify(near(at(f), blend(Theme.surface, Theme.primary, alpha)), `at ${f}: ${at(f)} against alpha ${alpha}`);
        }
        // The corner itself is outside the rounded shape.
        verify(near(image.pixel(20, 20), Theme.surface));
        verify(near(image.pixel(219, 99), Theme.surface));
        // The grey border, the same in both themes, along the middle of the top edge.
        const edge = image.pixel(120, 20);
        const inside = image.pixel(120, 23);
        verify(!near(edge, inside));
        verify(Qt.colorEqual(Theme.decorationBorder, "#bdbdbd"));
    }

    // WCAG 2.1 relative luminance and contrast ratio of two colours.
    function luminance(c) {
        const lin = v => v <= 0.03928 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4);
        return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
    }
    function contrast(a, b) {
        const la = luminance(a), lb = luminance(b);
        return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05);
    }

    function test_valuesReadOnTheirGradient_data() {
        const rows = [];
        for (const argb of SeedPalette.colors) {
            for (const [name, mode] of [["light", ThemeMode.Light], ["dark", ThemeMode.Dark]])
                rows.push({
                        "tag": SeedPalette.colorName(SeedPalette.colors.indexOf(argb), "en") + " " + name,
                        "argb": argb,
                        "mode": mode
                    });
        }
        return rows;
    }

    // Measured on the drawn cell: the value's colour against every pixel of the gradient
    // inside the border and the corners, where a value can stand.
    function test_valuesReadOnTheirGradient(data) {
        Theme.seed = data.argb;
        Theme.mode = data.mode;
        const frame = createTemporaryObject(cellComponent, testCase);
        frame.cell.unit = "";
        frame.cell.value = "";
        waitForRendering(frame);
        const image = grabImage(frame);
        const text = findChild(frame.cell, "value").color;
        let worst = 21;
        for (let x = 20 + 15; x < 220 - 15; x += 2) {
            for (let y = 20 + 2; y < 100 - 2; y += 2)
                worst = Math.min(worst, contrast(text, image.pixel(x, y)));
        }
        verify(worst >= 4.5, `${worst.toFixed(2)}:1 for ${text}`);
    }

    function test_unitWordShrinksButNeverGrows_data() {
        return [{
                "tag": "narrow",
                "width": 30,
                "shrinks": true
            }, {
                "tag": "wide",
                "width": 200,
                "shrinks": false
            },];
    }

    function test_unitWordShrinksButNeverGrows(data) {
        const frame = createTemporaryObject(cellComponent, testCase);
        const cell = frame.cell;
        cell.width = data.width;
        cell.unit = "minute";
        cell.value = "59";
        const unit = findChild(cell, "unit");
        const value = findChild(cell, "value");
        // The drawn word: until the pointer comes onto it, the cell shows plain text.
        compare(unit.contentItem.lineCount, 1);
        if (data.shrinks) {
            verify(unit.scale < 1);
            verify(unit.implicitWidth * unit.scale <= data.width + 0.01);
        } else {
            compare(unit.scale, 1);
        }
        compare(value.scale, 1);
        compare(value.font.pixelSize, 18);
        compare(unit.font.pixelSize, 18);
        // The free height is shared evenly above, between and below the two lines.
        const top = unit.y + unit.height * (1 - unit.scale) / 2;
        const unitBottom = top + unit.height * unit.scale;
        const gapBetween = value.y - unitBottom;
        const gapBelow = cell.height - value.y - value.height;
        fuzzyCompare(top, gapBetween, 0.01);
        fuzzyCompare(gapBelow, gapBetween, 0.01);
    }

    function test_valuesAreInPrimaryAndSelectable() {
        const card = createTemporaryObject(cardComponent, testCase);
        const value = findChild(card, "value");
        // The default blue grey is too faint on its own gradient: the value takes a
        // darker tone of it, while the gradient keeps the seed.
        verify(Qt.colorEqual(value.color, Theme.primaryTextOnCard));
        verify(!Qt.colorEqual(value.color, Theme.primary));
        verify(Qt.colorEqual(findChild(card, "unit").color, Theme.onSurface));
        // The pointer comes onto the number, a double click selects it and the context
        // menu copies it.
        mouseMove(value);
        mouseDoubleClickSequence(value.textEdit);
        compare(value.selectedText, "30");
        mouseClick(value.textEdit, 2, 2, Qt.RightButton);
        tryCompare(value.contextMenu, "opened", true);
        value.contextMenu.close();
    }
}
