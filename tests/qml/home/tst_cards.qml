import QtQuick
import QtQuick.Controls
import QtTest
import Kestova
import KestovaTest

// The result cards' look: the diagonal gradient of the primary colour, the round
// corners and the grey border in both themes; unit words that shrink to fit a narrow
// cell and never grow; lines that can be selected. "More about this date" for a birth
// on 5 March 1990 with the clock at 15 March 2024, 10:30 in New York: its lines in both
// languages, the Hijri age only within the Umm al-Qura table, the totals with the
// clock, and the age on a day picked in the date dialog by pointer and by keyboard.
TestCase {
    id: testCase
    name: "ResultCards"
    width: 480
    height: 800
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

    Component {
        id: moreAboutComponent
        Rectangle {
            property alias card: card
            width: 480
            height: 800
            color: Theme.surface
            LayoutMirroring.enabled: L10n.textDirection === Qt.RightToLeft
            LayoutMirroring.childrenInherit: true
            MoreAboutThisDate {
                id: card
                x: 20
                width: 440
            }
        }
    }

    function init() {
        failOnWarning(/.?/);
        Theme.mode = ThemeMode.Light;
        L10n.applyStoredLanguage("en");
        TestClock.pin(2024, 3, 15, 10, 30, 0);
    }

    function cleanup() {
        Theme.mode = ThemeMode.Light;
        Theme.seed = 0xFF607D8B;
        L10n.applyStoredLanguage("en");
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
    // The card shown for 5 March 1990 (a Date at local midnight, as the page hands a
    // date from C++ on).
    function moreAbout() {
        const frame = createTemporaryObject(moreAboutComponent, testCase);
        verify(frame);
        frame.card.show(new Date(1990, 2, 5));
        return frame.card;
    }

    // A line's text, checked to be what assistive technology reads as well.
    function lineOf(card, name) {
        const line = findChild(card, name);
        verify(line, name);
        compare(line.contentItem.Accessible.name, line.text, name);
        return line.text;
    }

    function shownLines(card) {
        const lines = [];
        for (const name of ["hijriAge", "total0", "total1", "total2", "total3", "milestone0", "milestone1", "milestone2"])
            lines.push(lineOf(card, name));
        return lines;
    }

    function test_moreAboutLines_data() {
        return [{
                "tag": "English",
                "language": "en",
                "title": "More about this date",
                "labels": ["Age in Hijri years", "In all", "Next milestones"],
                "lines": ["35 years, 0 months, 26 days", "408 months", "1,775 weeks", "12,429 days", "298,305 hours", "36 Hijri years on 7 February 2025", "13,000 days on 7 October 2025", "37 Hijri years on 27 January 2026"],
                "button": "Age on a date…"
            }, {
                "tag": "Arabic",
                "language": "ar",
                "title": "المزيد عن هذا التاريخ",
                "labels": ["العمر بالسنوات الهجرية", "بالمجموع", "المحطات القادمة"],
                "lines": ["٣٥ سنة و٠ شهر و٢٦ يومًا", "٤٠٨ أشهر", "١٬٧٧٥ أسبوعًا", "١٢٬٤٢٩ يومًا", "٢٩٨٬٣٠٥ ساعات", "٣٦ سنة هجرية في ٧ فبراير ٢٠٢٥", "١٣٬٠٠٠ يوم في ٧ أكتوبر ٢٠٢٥", "٣٧ سنة هجرية في ٢٧ يناير ٢٠٢٦"],
                "button": "العمر في تاريخ…"
            },];
    }

    // The hours count the clock as it ran: New York was on winter time at the birth and
    // on summer time since 10 March 2024, an hour fewer than the days' 24 each.
    function test_moreAboutLines(data) {
        L10n.applyStoredLanguage(data.language);
        const card = moreAbout();
        compare(findChild(card, "cardTitle").text, data.title);
        const labels = ["hijriAgeLabel", "totalsLabel", "milestonesLabel"].map(name => findChild(card, name));
        compare(labels.map(label => label.text), data.labels);
        for (const label of labels) {
            compare(label.Accessible.name, label.text);
            compare(label.Accessible.role, Accessible.Heading);
        }
        compare(shownLines(card), data.lines);
        verify(findChild(card, "hijriSection").visible);
        // No day chosen yet: neither its lines nor the way back.
        verify(!findChild(card, "ageOnDaySection").visible);
        verify(!findChild(card, "ageTodayButton").visible);
        const button = findChild(card, "ageOnDateButton");
        verify(button.visible);
        compare(button.Accessible.name, data.button);
        compare(button.Accessible.role, Accessible.Button);
        // The lines follow the language without a new date.
        L10n.applyStoredLanguage(data.language === "en" ? "ar" : "en");
        verify(lineOf(card, "total2") !== data.lines[3]);
        L10n.applyStoredLanguage(data.language);
        compare(shownLines(card), data.lines);
    }

    function test_moreAboutHijriAgeOnlyWithinTheTable_data() {
        return [{
                "tag": "born before the table",
                "born": new Date(1930, 5, 1),
                "clock": [2024, 3, 15],
                "days": "34,256 days"
            }, {
                "tag": "today after the table",
                "born": new Date(1990, 2, 5),
                "clock": [2078, 1, 1],
                "days": "32,079 days"
            },];
    }

    function test_moreAboutHijriAgeOnlyWithinTheTable(data) {
        TestClock.pin(data.clock[0], data.clock[1], data.clock[2], 12, 0, 0);
        const card = moreAbout();
        card.show(data.born);
        verify(!findChild(card, "hijriSection").visible);
        compare(findChild(card, "hijriAge").text, "");
        compare(lineOf(card, "total2"), data.days);
        // Milestones of the other kinds still come.
        verify(lineOf(card, "milestone0").length > 0);
    }

    // A new reading of the clock for the same date (the live countdown's once a second)
    // moves the hours on the hour and the days at midnight; the lines stay the same items.
    function test_moreAboutTotalsFollowTheClock() {
        TestClock.pin(2024, 3, 15, 10, 59, 59);
        const card = moreAbout();
        const hours = findChild(card, "total3");
        compare(shownLines(card).slice(1, 5), ["408 months", "1,775 weeks", "12,429 days", "298,305 hours"]);
        TestClock.pin(2024, 3, 15, 11, 0, 0);
        card.show(new Date(1990, 2, 5));
        compare(shownLines(card).slice(1, 5), ["408 months", "1,775 weeks", "12,429 days", "298,306 hours"]);
        compare(findChild(card, "total3"), hours);
        TestClock.pin(2024, 3, 16, 0, 0, 0);
        card.show(new Date(1990, 2, 5));
        compare(shownLines(card).slice(1, 5), ["408 months", "1,775 weeks", "12,430 days", "298,319 hours"]);
    }

    function dialogPart(card, name) {
        return findChild(card.dialog.contentItem, name);
    }

    function dayCellOf(card, day) {
        const grid = dialogPart(card, "dayGrid");
        for (let i = 0; i < grid.count; ++i) {
            const cell = grid.itemAtIndex(i);
            if (cell && cell.day === day)
                return cell;
        }
        return null;
    }

    function test_moreAboutAgeOnADate_data() {
        return [{
                "tag": "English, by pointer",
                "language": "en",
                "keyboard": false,
                "ageOnDay": "On 5 March 2030: 40 years, 0 months, 0 days",
                "days": "14,610 days after the birth date"
            }, {
                "tag": "Arabic, by pointer",
                "language": "ar",
                "keyboard": false,
                "ageOnDay": "في ٥ مارس ٢٠٣٠: ٤٠ سنة و٠ شهر و٠ يوم",
                "days": "١٤٬٦١٠ أيام بعد تاريخ الميلاد"
            }, {
                "tag": "English, by keyboard",
                "language": "en",
                "keyboard": true,
                "ageOnDay": "On 15 March 2030: 40 years, 0 months, 10 days",
                "days": "14,620 days after the birth date"
            },];
    }

    // The dialog offers the birth date to the end of 2200 and opens on today, marked;
    // a day picked shows its lines and "Back to today", and the focus is back on "Age on
    // a date…" after the pick and after the way back, with its ring where the keyboard
    // was used.
    function test_moreAboutAgeOnADate(data) {
        L10n.applyStoredLanguage(data.language);
        const card = moreAbout();
        const frame = card.parent;
        frame.Window.window.requestActivate();
        tryCompare(frame.Window.window, "active", true);
        const opener = findChild(card, "ageOnDateButton");
        const back = findChild(card, "ageTodayButton");
        if (data.keyboard) {
            opener.forceActiveFocus(Qt.TabFocusReason);
            keyClick(Qt.Key_Space);
        } else {
            mouseClick(opener);
        }
        tryCompare(card.dialog, "opened", true);
        verify(dayCellOf(card, 15).selected);
        verify(dayCellOf(card, 15).today);
        // The month after today can be shown: the future is offered.
        verify(dialogPart(card, "nextMonth").enabled);
        const years = dialogPart(card, "yearGrid");
        compare(years.count, 2200 - 1990 + 1);
        if (data.keyboard) {
            for (let i = 0; i < 6; ++i)
                keyClick(Qt.Key_PageDown, Qt.ShiftModifier);
            keyClick(Qt.Key_Return);
        } else {
            mouseClick(dialogPart(card, "yearToggle"));
            years.positionViewAtIndex(2030 - 1990, GridView.Center);
            let cell = null;
            for (let i = 0; i < years.count && !cell; ++i) {
                const item = years.itemAtIndex(i);
                if (item && item.year === 2030)
                    cell = item;
            }
            verify(cell);
            mouseClick(cell);
            mouseClick(dayCellOf(card, 5));
            mouseClick(dialogPart(card, "okButton"));
        }
        tryCompare(card.dialog, "visible", false);
        verify(findChild(card, "ageOnDaySection").visible);
        compare(lineOf(card, "ageOnDay"), data.ageOnDay);
        compare(lineOf(card, "daysToDay"), data.days);
        verify(back.visible);
        verify(opener.activeFocus);
        compare(opener.visualFocus, data.keyboard);
        // The two buttons follow the reading direction.
        compare(back.mapToItem(null, 0, 0).x < opener.mapToItem(null, 0, 0).x, data.language === "ar");
        // The same birth date again keeps the day; the dialog opens on it again.
        card.show(new Date(1990, 2, 5));
        compare(lineOf(card, "ageOnDay"), data.ageOnDay);
        if (data.keyboard) {
            keyClick(Qt.Key_Tab);
            verify(back.activeFocus);
            keyClick(Qt.Key_Space);
        } else {
            mouseClick(back);
        }
        verify(!findChild(card, "ageOnDaySection").visible);
        verify(!back.visible);
        verify(opener.activeFocus);
        compare(opener.visualFocus, data.keyboard);
        compare(findChild(card, "ageOnDay").text, "");
    }

    // Another birth date forgets the day chosen for the first one.
    function test_moreAboutANewBirthDateClearsTheChosenDay() {
        const card = moreAbout();
        mouseClick(findChild(card, "ageOnDateButton"));
        tryCompare(card.dialog, "opened", true);
        mouseClick(dialogPart(card, "nextMonth"));
        mouseClick(dayCellOf(card, 10));
        mouseClick(dialogPart(card, "okButton"));
        tryCompare(card.dialog, "visible", false);
        compare(lineOf(card, "ageOnDay"), "On 10 April 2024: 34 years, 1 month, 5 days");
        mouseClick(findChild(card, "ageOnDateButton"));
        tryCompare(card.dialog, "opened", true);
        compare(dialogPart(card, "yearToggle").text, "April 2024");
        mouseClick(dialogPart(card, "cancelButton"));
        tryCompare(card.dialog, "visible", false);
        card.show(new Date(1991, 0, 1));
        verify(!findChild(card, "ageOnDaySection").visible);
        verify(!findChild(card, "ageTodayButton").visible);
        compare(lineOf(card, "total2"), "12,127 days");
    }
}
