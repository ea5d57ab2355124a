import QtQuick
import QtQuick.Controls
import QtTest
import Kestova
import KestovaTest

// The settings page pushed onto the real root: switches and palette show the stored
// settings or, while nothing is stored, what the system prefers; every change is stored
// at once; the page is mirrored in Arabic and works by keyboard.
TestCase {
    id: testCase

    name: "Settings"
    when: windowShown

    readonly property int blueGrey: 1
    readonly property int green: 0

    Component {
        id: appComponent
        MyApp {
        }
    }
    Component {
        id: settingsComponent
        GeneralSettingsScreen {
        }
    }
    Component {
        id: pickerComponent
        ColorPicker {
            selectedColor: 0xFF607D8B
        }
    }

    function init() {
        failOnWarning(/.?/);
        TestSupport.setSystemDark(false);
        TestSupport.setSystemLocales(["en-US"]);
        GeneralSettings.resetGeneralSettings();
    }

    // The root window with the settings page on its navigator.
    function openSettings(windowWidth) {
        const app = createTemporaryObject(appComponent, testCase);
        verify(app);
        if (windowWidth)
            app.width = windowWidth;
        const page = app.navigator.push(settingsComponent, {}, StackView.Immediate);
        verify(page);
        waitForRendering(app.contentItem);
        return {
            "app": app,
            "page": page
        };
    }

    function entry(root, position) {
        const found = findChild(root, "paletteEntry" + position);
        verify(found, "palette entry " + position);
        return found;
    }

    // The positions of the entries that show the check mark.
    function markedEntries(root) {
        const marked = [];
        for (let i = 0; i < 12; ++i) {
            const e = entry(root, i);
            if (e.icon.source.toString() !== "")
                marked.push(i);
            compare(e.checked, e.icon.source.toString() !== "", "entry " + i);
        }
        return marked;
    }

    function sceneX(item) {
        return item.mapToItem(null, 0, 0).x;
    }

    function test_paletteRowsFollowTheWidthTheCardLeaves_data() {
        return [{
                "tag": "700",
                "available": 700,
                "perRow": 12
            }, {
                "tag": "400",
                "available": 400,
                "perRow": 6
            }, {
                "tag": "300 (five would fit)",
                "available": 300,
                "perRow": 4
            }, {
                "tag": "200",
                "available": 200,
                "perRow": 3
            }, {
                "tag": "57",
                "available": 57,
                "perRow": 1
            },];
    }

    function test_paletteRowsFollowTheWidthTheCardLeaves(data) {
        // The card leaves its width less 5 on each side; it stands 15 in on each side.
        const picker = createTemporaryObject(pickerComponent, testCase, {
                "width": data.available + 2 * 5 + 2 * 15
            });
        compare(picker.contentWidth, data.available);
        // Count the rows as laid out: entries that share a line make a row.
        const rows = {};
        for (let i = 0; i < 12; ++i) {
            const y = Math.round(entry(picker, i).mapToItem(picker, 0, 0).y);
            rows[y] = (rows[y] ?? []).concat([i]);
        }
        const tops = Object.keys(rows).map(Number).sort((a, b) => a - b);
        compare(tops.length, 12 / data.perRow);
        let next = 0;
        for (const top of tops) {
            // Each row holds the next entries in palette order, left to right.
            compare(rows[top].length, data.perRow, "row at " + top);
            for (let k = 0; k < rows[top].length; ++k) {
                compare(rows[top][k], next++);
                if (k > 0)
                    verify(sceneX(entry(picker, rows[top][k])) > sceneX(entry(picker, rows[top][k - 1])));
            }
        }
        for (let i = 0; i < 12; ++i) {
            compare(entry(picker, i).width, 50);
            compare(entry(picker, i).height, 50);
        }
    }

    function test_checkMarkFollowsTheStoredColour() {
        const page = openSettings().page;
        compare(markedEntries(page), [blueGrey]);
        mouseClick(entry(page, green));
        compare(TestSupport.stored("color"), 4284464670);
        compare(markedEntries(page), [green]);
        compare(Theme.seed, 4284464670);
        mouseClick(findChild(page, "resetButton"));
        compare(TestSupport.stored("color"), undefined);
        compare(markedEntries(page), [blueGrey]);
    }

    // Laying the rows out anew moves entries to other positions; whichever entry holds
    // the chosen colour afterwards is the one checked, however often that happens.
    function test_theChosenEntryStaysCheckedAcrossRowLayouts() {
        const amber = 6;
        const picker = createTemporaryObject(pickerComponent, testCase, {
                "width": 740,
                "selectedColor": 0xFFE0A800
            });
        for (const available of [700, 300, 400, 200, 57, 700, 300]) {
            picker.width = available + 2 * 5 + 2 * 15;
            compare(markedEntries(picker), [amber], "rows for " + available);
        }
    }

    function test_checkMarkShowsOnItsSwatch_data() {
        return [
            // White on lime was barely visible; black reads there.
            {
                "tag": "lime",
                "position": 9,
                "mark": "#000000"
            }, {
                "tag": "indigo",
                "position": 5,
                "mark": "#ffffff"
            }, {
                "tag": "blue grey",
                "position": 1,
                "mark": "#ffffff"
            },];
    }

    function test_checkMarkShowsOnItsSwatch(data) {
        const page = openSettings().page;
        const chosen = entry(page, data.position);
        mouseClick(chosen);
        compare(markedEntries(page), [data.position]);
        verify(Qt.colorEqual(chosen.icon.color, data.mark), `${chosen.icon.color}`);
    }

    function test_aColourOutsideThePaletteMarksNoEntry_data() {
        return [{
                "tag": "Material green 500",
                "argb": 0xFF4CAF50
            },
            // The palette's green with another alpha is another colour.
            {
                "tag": "palette green, half transparent",
                "argb": 0x805FBE1E
            },];
    }

    function test_aColourOutsideThePaletteMarksNoEntry(data) {
        GeneralSettings.setColor(data.argb);
        const page = openSettings().page;
        compare(markedEntries(page), []);
    }

    function test_themeSwitchFollowsTheSystemUntilTurned() {
        TestSupport.setSystemDark(true);
        const opened = openSettings();
        const app = opened.app;
        const page = opened.page;
        const themeSwitch = findChild(findChild(page, "themeSwitch"), "switchEntry");
        verify(themeSwitch.checked);
        TestSupport.setSystemDark(false);
        verify(!themeSwitch.checked);
        TestSupport.setSystemDark(true);
        verify(themeSwitch.checked);
        compare(Theme.dark, true);
        mouseClick(themeSwitch);
        compare(TestSupport.stored("themeIsDark"), false);
        verify(!themeSwitch.checked);
        compare(Theme.dark, false);
        // Stored light holds against a dark system.
        TestSupport.setSystemDark(false);
        TestSupport.setSystemDark(true);
        verify(!themeSwitch.checked);
        compare(Theme.dark, false);
        mouseClick(findChild(page, "resetButton"));
        verify(themeSwitch.checked);
        compare(Theme.dark, true);
    }

    function test_languageSwitchFollowsTheResolvedLocale_data() {
        return [{
                "tag": "Arabic system",
                "system": ["ar-EG"],
                "arabic": true
            }, {
                "tag": "English system",
                "system": ["en-GB"],
                "arabic": false
            }, {
                "tag": "French system falls back to Arabic",
                "system": ["fr-FR"],
                "arabic": true
            },];
    }

    function test_languageSwitchFollowsTheResolvedLocale(data) {
        TestSupport.setSystemLocales(data.system);
        GeneralSettings.resetGeneralSettings();
        const opened = openSettings();
        const app = opened.app;
        const page = opened.page;
        const languageSwitch = findChild(findChild(page, "languageSwitch"), "switchEntry");
        compare(languageSwitch.checked, data.arabic);
        compare(app.LayoutMirroring.enabled, data.arabic);

        // Turning it stores the other language, which the window takes at once.
        mouseClick(languageSwitch);
        compare(TestSupport.stored("languageCode"), data.arabic ? "en" : "ar");
        compare(languageSwitch.checked, !data.arabic);
        compare(L10n.languageCode, data.arabic ? "en" : "ar");
        compare(app.LayoutMirroring.enabled, !data.arabic);
        compare(app.navigator.currentItem, page);
        mouseClick(findChild(page, "resetButton"));
        compare(languageSwitch.checked, data.arabic);
        compare(L10n.languageCode, data.arabic ? "ar" : "en");
    }

    // A stored language without a table resolves like the system's, to Arabic; the
    // switch shows what the page shows.
    function test_languageSwitchShowsAStoredLanguageWithoutATableAsResolved() {
        TestSupport.storeLanguageCode("fr");
        const opened = openSettings();
        const app = opened.app;
        const page = opened.page;
        compare(L10n.languageCode, "ar");
        compare(app.LayoutMirroring.enabled, true);
        const languageSwitch = findChild(findChild(page, "languageSwitch"), "switchEntry");
        compare(languageSwitch.checked, true);
    }

    function test_followsTheSystemsLanguagesWhileRunning_data() {
        return [{
                "tag": "nothing stored",
                "stored": null,
                "after": "ar",
                "arabic": true
            }, {
                "tag": "English stored",
                "stored": false,
                "after": "en",
                "arabic": false
            },];
    }

    // With no language stored, a change of the desktop's languages while the window is
    // open is followed at once; a stored language stays.
    function test_followsTheSystemsLanguagesWhileRunning(data) {
        if (data.stored !== null)
            GeneralSettings.setLanguage(data.stored);
        const opened = openSettings();
        const app = opened.app;
        const page = opened.page;
        compare(L10n.languageCode, "en");
        TestSupport.setSystemLocales(["ar-SA", "en-US"]);
        TestSupport.announceLocaleChange();
        compare(L10n.languageCode, data.after);
        compare(app.LayoutMirroring.enabled, data.arabic);
        compare(findChild(findChild(page, "languageSwitch"), "switchEntry").checked, data.arabic);
        compare(page.title, data.arabic ? "الإعدادات العامة" : "General Settings");
    }

    function test_arabicMirrorsTheBarAndTheSwitches_data() {
        return [{
                "tag": "English",
                "arabic": false
            }, {
                "tag": "Arabic",
                "arabic": true
            },];
    }

    function test_arabicMirrorsTheBarAndTheSwitches(data) {
        GeneralSettings.setLanguage(data.arabic);
        const opened = openSettings();
        const app = opened.app;
        const page = opened.page;
        const width = app.contentItem.width;

        // The reset button stands 15 in from the bar's end edge.
        const reset = findChild(page, "resetButton");
        const resetStart = sceneX(reset);
        if (data.arabic)
            compare(resetStart, 15);
        else
            compare(resetStart + reset.width, width - 15);
        // The back button holds the other end.
        const back = findChild(page, "backButton");
        compare(sceneX(back) > width / 2, data.arabic);
        for (const name of ["languageSwitch", "themeSwitch"]) {
            const line = findChild(findChild(page, name), "switchEntry");
            const track = line.indicator;
            const trackCentre = sceneX(track) + track.width / 2;
            const lineCentre = sceneX(line) + line.width / 2;
            compare(trackCentre < lineCentre, data.arabic, name);
            const title = findChild(line, "title");
            compare(title.effectiveHorizontalAlignment, data.arabic ? Text.AlignRight : Text.AlignLeft, name);
        }
        const heading = findChild(page, "colorHeading");
        compare(heading.effectiveHorizontalAlignment, data.arabic ? Text.AlignRight : Text.AlignLeft);
    }

    function test_cardsAreAtMost1000WideAndCentred_data() {
        return [{
                "tag": "480-wide window",
                "window": 480,
                "card": 450,
                "x": 15
            }, {
                "tag": "1400-wide window",
                "window": 1400,
                "card": 1000,
                "x": 200
            },];
    }

    function test_cardsAreAtMost1000WideAndCentred(data) {
        const opened = openSettings(data.window);
        const app = opened.app;
        const page = opened.page;
        compare(app.contentItem.width, data.window);
        for (const name of ["languageSwitch", "themeSwitch", "colorPicker"]) {
            const card = findChild(findChild(page, name), "card");
            compare(card.width, data.card, name);
            compare(sceneX(card), data.x, name);
        }
    }

    function test_aPressSinksTheCardUntilReleased_data() {
        return [{
                "tag": "on the palette's heading",
                "section": "colorPicker",
                "target": "colorHeading"
            }, {
                "tag": "on a palette entry",
                "section": "colorPicker",
                "target": "paletteEntry5"
            }, {
                "tag": "on a switch line",
                "section": "themeSwitch",
                "target": "switchEntry"
            },];
    }

    function test_aPressSinksTheCardUntilReleased(data) {
        const page = openSettings().page;
        const section = findChild(page, data.section);
        const card = findChild(section, "card");
        const target = findChild(section, data.target);
        compare(section._elevation, 1);
        compare(card.elevation, 1);
        mousePress(target, 10, 10);
        compare(section._elevation, 0.5);
        compare(card.elevation, 0.5);
        mouseRelease(target, 10, 10);
        compare(section._elevation, 1);
        compare(card.elevation, 1);
    }

    function test_paletteEntriesAreNamedInTheLanguage_data() {
        return [{
                "tag": "English",
                "arabic": false,
                "names": ["Green", "Blue grey", "Brown"]
            }, {
                "tag": "Arabic",
                "arabic": true,
                "names": ["أخضر", "رمادي مزرق", "بني"]
            },];
    }

    function test_paletteEntriesAreNamedInTheLanguage(data) {
        GeneralSettings.setLanguage(data.arabic);
        const page = openSettings().page;
        compare(entry(page, 0).Accessible.name, data.names[0]);
        compare(entry(page, 1).Accessible.name, data.names[1]);
        compare(entry(page, 11).Accessible.name, data.names[2]);
        const names = new Set();
        for (let i = 0; i < 12; ++i)
            names.add(entry(page, i).Accessible.name);
        compare(names.size, 12);
        const languageSwitch = findChild(findChild(page, "languageSwitch"), "switchEntry");
        compare(languageSwitch.Accessible.name, L10n.table.languageTitle);
    }

    function test_theWholePageWorksByKeyboard() {
        const opened = openSettings();
        const app = opened.app;
        const page = opened.page;
        const languageSwitch = findChild(findChild(page, "languageSwitch"), "switchEntry");
        const themeSwitch = findChild(findChild(page, "themeSwitch"), "switchEntry");

        // Tab from the page reaches both switches and every palette entry, in order.
        const reached = [];
        for (let i = 0; i < 20; ++i) {
            keyClick(Qt.Key_Tab);
            const focused = app.activeFocusItem;
            if (focused === languageSwitch)
                reached.push("language");
            else if (focused === themeSwitch)
                reached.push("theme");
            else if (focused.objectName.startsWith("paletteEntry"))
                reached.push(focused.objectName);
            if (focused === entry(page, 11))
                break;
        }
        const expected = ["language", "theme"];
        for (let i = 0; i < 12; ++i)
            expected.push("paletteEntry" + i);
        compare(reached, expected);
        verify(findChild(entry(page, 11), "focusRing").visible);

        // Enter picks the focused colour; Space turns a switch.
        keyClick(Qt.Key_Return);
        compare(TestSupport.stored("color"), 4286141768);
        compare(markedEntries(page), [11]);
        languageSwitch.forceActiveFocus(Qt.TabFocusReason);
        verify(findChild(languageSwitch, "focusRing").visible);
        keyClick(Qt.Key_Space);
        compare(TestSupport.stored("languageCode"), "ar");
    }

    function test_backLeavesThePage_data() {
        return [{
                "tag": "back button",
                "how": "button"
            }, {
                "tag": "Escape",
                "how": "escape"
            }, {
                "tag": "Alt+Left",
                "how": "altLeft"
            },];
    }

    function test_backLeavesThePage(data) {
        const opened = openSettings();
        const app = opened.app;
        const page = opened.page;
        compare(app.navigator.depth, 2);
        const back = findChild(page, "backButton");
        compare(back.Accessible.name, L10n.toolkit.backButtonTooltip);
        if (data.how === "button")
            mouseClick(back);
        else if (data.how === "escape")
            keyClick(Qt.Key_Escape);
        else
            keyClick(Qt.Key_Left, Qt.AltModifier);
        tryCompare(app.navigator, "depth", 1);
        tryVerify(() => !app.navigator.busy);
        compare(app.navigator.currentItem, app.navigator.get(0));
    }
}
