import QtQuick
// As in the application: the Material style is loaded, with its Material 2 fonts.
import QtQuick.Controls
import QtTest
import Kestova
import KestovaTest

// The home page in a window of its own with the application's navigator: the empty
// state, a date picked through the dialog, leaving the dialog, the dialog's range, the
// Arabic layout, the page margin, the slide of the About and Settings pages, what
// survives a visit to them and a change of language, and "More about this date" under
// the live countdown once a date is chosen. The clock reads 15 March 2024, 10:30 local
// time unless a test moves it.
TestCase {
    id: testCase
    name: "HomeScreen"
    when: windowShown

    Component {
        id: harnessComponent
        Window {
            property alias navigator: navigator
            width: 480
            height: 800
            visible: true
            color: Theme.surface

            Item {
                anchors.fill: parent
                LayoutMirroring.enabled: L10n.textDirection === Qt.RightToLeft
                LayoutMirroring.childrenInherit: true

                Navigator {
                    id: navigator
                    anchors.fill: parent
                    initialItem: HomeScreen {
                    }
                }
            }
        }
    }
    Component {
        id: spyComponent
        SignalSpy {
        }
    }

    property var window
    property var home

    function init() {
        failOnWarning(/.?/);
        L10n.applyStoredLanguage("en");
        TestClock.pin(2024, 3, 15, 10, 30, 0);
    }

    function cleanup() {
        L10n.applyStoredLanguage("en");
    }

    function show(width, height) {
        window = createTemporaryObject(harnessComponent, testCase, {
                "width": width ?? 480,
                "height": height ?? 800
            });
        verify(window);
        waitForRendering(window.contentItem);
        home = window.navigator.currentItem;
        verify(home);
        return home;
    }

    function part(name) {
        return findChild(home, name);
    }

    function dialog() {
        return part("datePiker").dialog;
    }

    function dialogPart(name) {
        return findChild(dialog().contentItem, name);
    }

    // The cells of a card, first to last.
    function cellItems(cardName) {
        const row = findChild(part(cardName), "cells");
        const found = [];
        for (let i = 0; i < row.children.length; ++i) {
            if (row.children[i].unit !== undefined)
                found.push(row.children[i]);
        }
        return found;
    }

    // The texts of one line ("unit" or "value") of the cells of a card, first to last.
    function cells(cardName, role) {
        return cellItems(cardName).map(cell => findChild(cell, role).text);
    }

    function dayCell(day) {
        const grid = dialogPart("dayGrid");
        for (let i = 0; i < grid.count; ++i) {
            const cell = grid.itemAtIndex(i);
            if (cell && cell.day === day)
                return cell;
        }
        return null;
    }

    function openDialog(throughButton) {
        mouseClick(part(throughButton ? "calendarButton" : "dateText"));
        tryCompare(dialog(), "opened", true);
    }

    // Through the dialog as a user does it: the year grid, the day, OK.
    function pickDate(year, day) {
        openDialog(false);
        mouseClick(dialogPart("yearToggle"));
        const years = dialogPart("yearGrid");
        years.positionViewAtIndex(year - 1900, GridView.Center);
        let yearCell = null;
        for (let i = 0; i < years.count && !yearCell; ++i) {
            const cell = years.itemAtIndex(i);
            if (cell && cell.year === year)
                yearCell = cell;
        }
        verify(yearCell);
        mouseClick(yearCell);
        mouseClick(dayCell(day));
        mouseClick(dialogPart("okButton"));
        tryCompare(dialog(), "visible", false);
    }

    function test_emptyStateBeforeAnyDate() {
        show();
        compare(part("dateText").text, "No Date Chosen");
        compare(cells("totalAge", "unit"), ["year", "month", "day"]);
        compare(cells("totalAge", "value"), ["0", "0", "0"]);
        compare(cells("nextBirthDay", "unit"), ["month", "day", "hour", "minute", "second"]);
        compare(cells("nextBirthDay", "value"), ["0", "0", "0", "0", "0"]);
        compare(findChild(part("dayWhenYouBorn"), "dayName").text, "");
        compare(findChild(part("dayWhenYouBorn"), "hijriText").text, "");
        compare(findChild(part("totalAge"), "cardTitle").text, "TOTAL AGE");
        compare(findChild(part("nextBirthDay"), "cardTitle").text, "NEXT BIRTHDAY");
        compare(findChild(part("dayWhenYouBorn"), "cardTitle").text, "DAY WHEN YOU BORN");
        compare(findChild(part("datePiker"), "label").text, "DATE OF BIRTH");
        compare(findChild(part("homeBar"), "title").text, "Age Calculator");
        // No day yet: an invalid date.
        verify(isNaN(home.homeState.birthDate));
    }

    function test_pickingADateUpdatesEveryCardAtOnce() {
        show();
        const changes = createTemporaryObject(spyComponent, testCase, {
                "target": home.homeState,
                "signalName": "changed"
            });
        openDialog(false);
        // First use: today's month, today selected.
        compare(dialogPart("yearToggle").text, "March 2024");
        verify(dayCell(15).selected);
        dialog().close();
        tryCompare(dialog(), "visible", false);
        pickDate(1990, 5);
        // One change, and every card shows it with no further event processed.
        compare(changes.count, 1);
        compare(part("dateText").text, "5 March, 1990");
        compare(cells("totalAge", "value"), ["34", "0", "10"]);
        compare(cells("nextBirthDay", "value"), ["11", "20", "13", "30", "0"]);
        compare(findChild(part("dayWhenYouBorn"), "dayName").text, "Monday");
        verify(findChild(part("dayWhenYouBorn"), "hijriText").text.endsWith(" Hijri"));
        // The picked day, as a day: a C++ date reaches JavaScript as the start of its day
        // in UTC, whatever the local zone.
        compare(home.homeState.birthDate.toISOString(), "1990-03-05T00:00:00.000Z");
    }

    function test_picksTodayAndTheSameDayAgain() {
        show();
        const changes = createTemporaryObject(spyComponent, testCase, {
                "target": home.homeState,
                "signalName": "changed"
            });
        pickDate(2024, 15);
        compare(cells("totalAge", "value"), ["0", "0", "0"]);
        compare(cells("nextBirthDay", "value"), ["11", "30", "13", "30", "0"]);
        // The same day again recomputes from the clock as it reads now.
        TestClock.pin(2024, 3, 15, 23, 59, 30);
        openDialog(true);
        mouseClick(dialogPart("okButton"));
        compare(changes.count, 2);
        compare(cells("nextBirthDay", "value"), ["11", "30", "0", "0", "30"]);
    }

    function test_leavingTheDialogChangesNothing_data() {
        return [{
                "tag": "Cancel on first use",
                "picked": false,
                "how": "cancel"
            }, {
                "tag": "Escape on first use",
                "picked": false,
                "how": "escape"
            }, {
                "tag": "Cancel after a date",
                "picked": true,
                "how": "cancel"
            }, {
                "tag": "a click outside after a date",
                "picked": true,
                "how": "outside"
            },];
    }

    function test_leavingTheDialogChangesNothing(data) {
        show();
        if (data.picked)
            pickDate(1990, 5);
        const field = part("dateText").text;
        const age = cells("totalAge", "value");
        const changes = createTemporaryObject(spyComponent, testCase, {
                "target": home.homeState,
                "signalName": "changed"
            });
        openDialog(true);
        mouseClick(dayCell(1));
        if (data.how === "cancel")
            mouseClick(dialogPart("cancelButton"));
        else if (data.how === "escape")
            keyClick(Qt.Key_Escape);
        else {
            // Once a double click's time has passed: its second press must not close it.
            tryCompare(dialog(), "settling", false);
            mouseClick(window.contentItem, 3, 3);
        }
        tryCompare(dialog(), "visible", false);
        compare(changes.count, 0);
        compare(part("dateText").text, field);
        compare(cells("totalAge", "value"), age);
        compare(part("dateText").text, data.picked ? "5 March, 1990" : "No Date Chosen");
    }

    function test_dialogReopensOnThePickedDate_data() {
        return [{
                "tag": "the date text",
                "button": false
            }, {
                "tag": "the calendar button",
                "button": true
            },];
    }

    function test_dialogReopensOnThePickedDate(data) {
        show();
        pickDate(1990, 5);
        const opens = createTemporaryObject(spyComponent, testCase, {
                "target": dialog(),
                "signalName": "aboutToShow"
            });
        openDialog(data.button);
        compare(opens.count, 1);
        compare(dialogPart("yearToggle").text, "March 1990");
        verify(dayCell(5).selected);
        // Today stays marked as today.
        mouseClick(dialogPart("yearToggle"));
        const years = dialogPart("yearGrid");
        years.positionViewAtEnd();
        verify(years.itemAtIndex(years.count - 1).current);
    }

    // The dialog as drawn, in window coordinates.
    function drawn(item) {
        return item.mapToItem(null, 0, 0, item.width, item.height);
    }

    // The window system resizes the window later: wait until its content has the size.
    function resize(width, height) {
        window.width = width;
        window.height = height;
        tryCompare(window.contentItem, "width", width);
        tryCompare(window.contentItem, "height", height);
    }

    // Drawn whole inside the window, 16 clear of each edge, and centred.
    function verifyFitsCentred(sheet) {
        const r = drawn(sheet);
        verify(r.x >= 16 - 0.5 && r.y >= 16 - 0.5, JSON.stringify(r));
        verify(r.x + r.width <= window.width - 16 + 0.5, JSON.stringify(r));
        verify(r.y + r.height <= window.height - 16 + 0.5, JSON.stringify(r));
        fuzzyCompare(r.x + r.width / 2, window.width / 2, 0.5);
        fuzzyCompare(r.y + r.height / 2, window.height / 2, 0.5);
        return r;
    }

    function test_dialogDrawnFullSizeAndCentred_data() {
        return [{
                "tag": "480 x 800, the date text",
                "width": 480,
                "height": 800,
                "button": false
            }, {
                "tag": "480 x 800, the calendar button",
                "width": 480,
                "height": 800,
                "button": true
            }, {
                "tag": "1000 x 700",
                "width": 1000,
                "height": 700,
                "button": true
            }, {
                "tag": "Arabic, 480 x 800",
                "width": 480,
                "height": 800,
                "button": true,
                "language": "ar"
            },];
    }

    // However the field is placed, the dialog is drawn in the window at its full 360
    // pixels' width, centred, and refits when the window changes size while it is open:
    // smaller in a window too small for it, full size again when there is room.
    function test_dialogDrawnFullSizeAndCentred(data) {
        if (data.language)
            L10n.applyStoredLanguage(data.language);
        show(data.width, data.height);
        openDialog(data.button);
        const sheet = dialog().contentItem;
        let r = verifyFitsCentred(sheet);
        fuzzyCompare(r.width, 360, 0.5);
        fuzzyCompare(r.height, sheet.height, 0.5);
        verify(r.height > 400);
        const fullHeight = r.height;
        resize(300, 420);
        r = verifyFitsCentred(sheet);
        verify(r.width < 360);
        // Scaled as a whole, down to the tighter of the two sides.
        fuzzyCompare(r.width / r.height, 360 / fullHeight, 0.01);
        verify(Math.abs(r.width - (300 - 32)) < 0.5 || Math.abs(r.height - (420 - 32)) < 0.5, JSON.stringify(r));
        resize(data.width, data.height);
        r = verifyFitsCentred(sheet);
        fuzzyCompare(r.width, 360, 0.5);
        // Still the same dialog, and it still answers the pointer where it is drawn.
        verify(dialog().opened);
        mouseClick(dayCell(1));
        verify(dayCell(1).selected || !dayCell(1).enabled);
    }

    function test_oneOpeningPerPress_data() {
        return [{
                "tag": "the date text",
                "name": "dateText"
            }, {
                "tag": "the calendar button",
                "name": "calendarButton"
            },];
    }

    // A double click opens the dialog and leaves it open: its second press lands outside
    // the dialog. A further press while it is open opens nothing more.
    function test_oneOpeningPerPress(data) {
        show();
        mouseDoubleClickSequence(part(data.name));
        tryCompare(dialog(), "opened", true);
        tryCompare(dialog(), "settling", false);
        verify(dialog().opened);
        const opens = createTemporaryObject(spyComponent, testCase, {
                "target": dialog(),
                "signalName": "aboutToShow"
            });
        part(data.name).accessiblePressAction();
        compare(opens.count, 0);
        verify(dialog().opened);
        // A click outside, later, closes it.
        mouseClick(window.contentItem, 3, 3);
        tryCompare(dialog(), "visible", false);
    }

    function test_focusReturnsToTheOpenerAfterAPick_data() {
        return [{
                "tag": "the date text, by keyboard",
                "name": "dateText",
                "tabs": 4,
                "keyboard": true
            }, {
                "tag": "the calendar button, by keyboard",
                "name": "calendarButton",
                "tabs": 5,
                "keyboard": true
            }, {
                "tag": "the calendar button, by pointer",
                "name": "calendarButton",
                "keyboard": false
            },];
    }

    // After a pick the opener has focus again, with its ring when the keyboard was used.
    function test_focusReturnsToTheOpenerAfterAPick(data) {
        show();
        window.requestActivate();
        tryCompare(window, "active", true);
        const opener = part(data.name);
        if (data.keyboard) {
            for (let i = 0; i < data.tabs; ++i)
                keyClick(Qt.Key_Tab);
            verify(opener.visualFocus);
            keyClick(Qt.Key_Space);
            tryCompare(dialog(), "opened", true);
            keyClick(Qt.Key_Left);
            keyClick(Qt.Key_Return);
        } else {
            mouseClick(opener);
            tryCompare(dialog(), "opened", true);
            mouseClick(dayCell(14));
            mouseClick(dialogPart("okButton"));
        }
        tryCompare(dialog(), "visible", false);
        compare(part("dateText").text, "14 March, 2024");
        verify(opener.activeFocus);
        compare(opener.visualFocus, data.keyboard);
        if (data.name === "calendarButton")
            compare(findChild(opener, "focusRing").visible, data.keyboard);
    }

    function test_figuresRecomputedOnEveryRebuild_data() {
        return [{
                "tag": "a wider window",
                "change": () => resize(700, 800)
            }, {
                "tag": "a shorter window",
                "change": () => resize(480, 600)
            }, {
                "tag": "a dark theme",
                "change": () => {
                    Theme.mode = ThemeMode.Dark;
                }
            }, {
                "tag": "another seed colour",
                "change": () => {
                    Theme.seed = 0xFF5FBE1E;
                }
            },];
    }

    // The page rebuilt for a new theme or window size reads the clock again, as a new
    // date or language does.
    function test_figuresRecomputedOnEveryRebuild(data) {
        const mode = Theme.mode;
        const seed = Theme.seed;
        show();
        pickDate(1990, 5);
        compare(cells("nextBirthDay", "value"), ["11", "20", "13", "30", "0"]);
        const changes = createTemporaryObject(spyComponent, testCase, {
                "target": home.homeState,
                "signalName": "changed"
            });
        TestClock.pin(2024, 3, 15, 10, 31, 20);
        data.change();
        Theme.mode = mode;
        Theme.seed = seed;
        verify(changes.count >= 1);
        compare(cells("nextBirthDay", "value"), ["11", "20", "13", "28", "40"]);
    }

    function test_dialogOffersOnly1900ToToday() {
        show();
        openDialog(false);
        verify(!dayCell(16).enabled);
        verify(dayCell(15).enabled);
        verify(!dialogPart("nextMonth").enabled);
        mouseClick(dayCell(16));
        verify(dayCell(15).selected);
        const years = dialogPart("yearGrid");
        compare(years.count, 2024 - 1900 + 1);
        mouseClick(dialogPart("yearToggle"));
        years.positionViewAtBeginning();
        compare(years.itemAtIndex(0).year, 1900);
    }

    function test_arabicRunsFromTheRightWithWesternDigits() {
        show();
        pickDate(1990, 5);
        L10n.applyStoredLanguage("ar");
        compare(cells("totalAge", "unit"), ["سنة", "شهر", "يوم"]);
        compare(cells("totalAge", "value"), ["34", "0", "10"]);
        compare(cells("nextBirthDay", "value"), ["11", "20", "13", "30", "0"]);
        const x = index => cellItems("totalAge")[index].mapToItem(null, 0, 0).x;
        // The first cell, the year, stands rightmost.
        verify(x(0) > x(1));
        verify(x(1) > x(2));
        compare(findChild(part("dayWhenYouBorn"), "dayName").text, "الاثنين");
        const hijri = findChild(part("dayWhenYouBorn"), "hijriText").text;
        verify(hijri.endsWith(" هجرياً"));
        verify(/[\u0660-\u0669]/.test(hijri));
        verify(part("dateText").text.indexOf("مارس") >= 0);
        // The About button leads from the right.
        verify(part("aboutButton").mapToItem(null, 0, 0).x > part("settingsButton").mapToItem(null, 0, 0).x);
    }

    function test_aNegativeDayCountKeepsItsMinus_data() {
        return [{
                "tag": "English",
                "language": "en"
            }, {
                "tag": "Arabic",
                "language": "ar"
            },];
    }

    // The day count borrows the length of today's month: from 31 December to 1 February
    // of a common year that leaves 1 month and -2 days.
    function test_aNegativeDayCountKeepsItsMinus(data) {
        TestClock.pin(2023, 2, 1, 12, 0, 0);
        L10n.applyStoredLanguage(data.language);
        show();
        openDialog(false);
        mouseClick(dialogPart("previousMonth"));
        mouseClick(dialogPart("previousMonth"));
        mouseClick(dayCell(31));
        mouseClick(dialogPart("okButton"));
        tryCompare(dialog(), "visible", false);
        compare(cells("totalAge", "value"), ["0", "1", "-2"]);
    }

    function test_pageMargin_data() {
        return [{
                "tag": "600",
                "width": 600,
                "margin": 20
            }, {
                "tag": "800",
                "width": 800,
                "margin": 20
            }, {
                "tag": "801",
                "width": 801,
                "margin": 20.5
            }, {
                "tag": "1000",
                "width": 1000,
                "margin": 120
            },];
    }

    function test_pageMargin(data) {
        show(data.width);
        const content = part("content");
        const left = content.mapToItem(home, 0, 0).x;
        compare(left, data.margin);
        compare(home.width - left - content.width, data.margin);
        // The field's frame and the cards' rows span the content.
        compare(findChild(part("datePiker"), "box").width, content.width);
        compare(findChild(part("totalAge"), "cells").width, content.width);
        compare(findChild(part("dayWhenYouBorn"), "box").width, content.width);
    }

    function test_slideFollowsTheButtonsSide_data() {
        return [{
                "tag": "English, About",
                "language": "en",
                "button": "aboutButton",
                "page": "aboutAppScreen",
                "side": -1,
                "back": false
            }, {
                "tag": "English, Settings",
                "language": "en",
                "button": "settingsButton",
                "page": "generalSettingsScreen",
                "side": 1,
                "back": true
            }, {
                "tag": "Arabic, About",
                "language": "ar",
                "button": "aboutButton",
                "page": "aboutAppScreen",
                "side": 1,
                "back": true
            }, {
                "tag": "Arabic, Settings",
                "language": "ar",
                "button": "settingsButton",
                "page": "generalSettingsScreen",
                "side": -1,
                "back": false
            },];
    }

    // side: where the page enters from, -1 the left edge, +1 the right edge.
    function test_slideFollowsTheButtonsSide(data) {
        L10n.applyStoredLanguage(data.language);
        show();
        const navigator = window.navigator;
        mouseClick(part(data.button));
        const page = navigator.currentItem;
        compare(page.objectName, data.page);
        verify(navigator.busy);
        // On its way in: off to its side, moving towards 0; the home page stays put.
        tryVerify(() => Math.abs(page.x) > 0.2 * page.width && Math.abs(page.x) < 0.8 * page.width, 1000);
        compare(Math.sign(page.x), data.side);
        compare(home.x, 0);
        verify(home.visible);
        tryCompare(navigator, "busy", false);
        compare(page.x, 0);

        // The back button or Escape closes it; it leaves towards the side it came from,
        // over the home page.
        if (data.back)
            mouseClick(findChild(page, "backButton"));
        else
            keyClick(Qt.Key_Escape);
        verify(navigator.busy);
        tryVerify(() => Math.abs(page.x) > 0.2 * page.width && Math.abs(page.x) < 0.8 * page.width, 1000);
        compare(Math.sign(page.x), data.side);
        verify(home.visible);
        compare(home.x, 0);
        tryCompare(navigator, "busy", false);
        compare(navigator.depth, 1);
        compare(navigator.currentItem, home);
    }

    function test_aPageLeavesByTheDirectionInForce_data() {
        return [{
                "tag": "Settings, English then Arabic",
                "from": "en",
                "to": "ar",
                "button": "settingsButton",
                "side": -1
            }, {
                "tag": "Settings, Arabic then English",
                "from": "ar",
                "to": "en",
                "button": "settingsButton",
                "side": 1
            }, {
                "tag": "About, English then Arabic",
                "from": "en",
                "to": "ar",
                "button": "aboutButton",
                "side": 1
            },];
    }

    // A page open while the language changes slides out the way the new reading direction
    // sends a page opened by its button: mirrored from the way it came in.
    function test_aPageLeavesByTheDirectionInForce(data) {
        L10n.applyStoredLanguage(data.from);
        show();
        const navigator = window.navigator;
        mouseClick(part(data.button));
        const page = navigator.currentItem;
        tryCompare(navigator, "busy", false);
        L10n.applyStoredLanguage(data.to);
        keyClick(Qt.Key_Escape);
        verify(navigator.busy);
        tryVerify(() => Math.abs(page.x) > 0.2 * page.width && Math.abs(page.x) < 0.8 * page.width, 1000);
        compare(Math.sign(page.x), data.side);
        tryCompare(navigator, "busy", false);
        compare(navigator.depth, 1);
    }

    function test_focusReturnsToTheOpener_data() {
        return [{
                "tag": "reached and pressed by keyboard",
                "keyboard": true
            }, {
                "tag": "clicked",
                "keyboard": false
            },];
    }

    // A page that closes hands keyboard focus back to the button that opened it; the
    // ring shows again when the button had it, that is when the keyboard reached it.
    function test_focusReturnsToTheOpener(data) {
        show();
        window.requestActivate();
        tryCompare(window, "active", true);
        const button = part("settingsButton");
        if (data.keyboard) {
            keyClick(Qt.Key_Tab);
            keyClick(Qt.Key_Tab);
            keyClick(Qt.Key_Tab);
            verify(button.visualFocus);
            keyClick(Qt.Key_Space);
        } else {
            mouseClick(button);
        }
        tryCompare(window.navigator, "busy", false);
        verify(!button.activeFocus);
        keyClick(Qt.Key_Escape);
        tryCompare(window.navigator, "busy", false);
        compare(window.navigator.depth, 1);
        verify(button.activeFocus);
        compare(button.visualFocus, data.keyboard);
        compare(findChild(button, "focusRing").visible, data.keyboard);
    }

    function test_aSecondPressDuringTheSlideOpensOnePage() {
        show();
        mouseClick(part("settingsButton"));
        mouseClick(part("settingsButton"));
        tryCompare(window.navigator, "busy", false);
        compare(window.navigator.depth, 2);
    }

    function test_dateAndFiguresSurviveAVisitAndALanguageChange() {
        show();
        pickDate(1990, 5);
        mouseClick(part("settingsButton"));
        tryCompare(window.navigator, "busy", false);
        L10n.applyStoredLanguage("ar");
        keyClick(Qt.Key_Escape);
        tryCompare(window.navigator, "busy", false);
        compare(window.navigator.currentItem, home);
        compare(findChild(part("dayWhenYouBorn"), "dayName").text, "الاثنين");
        verify(findChild(part("dayWhenYouBorn"), "hijriText").text.endsWith(" هجرياً"));
        verify(part("dateText").text.indexOf("مارس") >= 0);
        compare(cells("totalAge", "value"), ["34", "0", "10"]);
        // And back to English without picking again.
        L10n.applyStoredLanguage("en");
        compare(part("dateText").text, "5 March, 1990");
        compare(findChild(part("dayWhenYouBorn"), "dayName").text, "Monday");
        verify(findChild(part("dayWhenYouBorn"), "hijriText").text.endsWith(" Hijri"));
    }

    // The countdown, on a clock that runs, goes on ticking under a pushed page and
    // through a change of language, and stops when paused.
    function test_liveCountdownRunsThroughAVisitAndALanguageChange() {
        TestClock.run(2024, 3, 15, 10, 30, 0);
        show();
        pickDate(1990, 5);
        const seconds = () => cells("nextBirthDay", "value")[4];
        const spy = createTemporaryObject(spyComponent, testCase, {
                "target": home.homeState,
                "signalName": "changed"
            });
        mouseClick(part("liveToggle"));
        verify(part("liveToggle").live);
        let shown = seconds();
        tryVerify(() => seconds() !== shown, 2500, "the seconds tick");
        mouseClick(part("settingsButton"));
        tryCompare(window.navigator, "busy", false);
        L10n.applyStoredLanguage("ar");
        spy.clear();
        tryVerify(() => spy.count >= 2, 3500, "refreshes go on under the settings page");
        keyClick(Qt.Key_Escape);
        tryCompare(window.navigator, "busy", false);
        compare(window.navigator.currentItem, home);
        verify(part("liveToggle").live);
        compare(part("liveToggle").Accessible.name, L10n.table.pauseLiveTooltip);
        verify(L10n.table.pauseLiveTooltip !== "Pause Next Birthday Live");
        shown = seconds();
        tryVerify(() => seconds() !== shown, 2500, "the seconds tick after coming back");
        mouseClick(part("liveToggle"));
        verify(!part("liveToggle").live);
        spy.clear();
        wait(1300);
        compare(spy.count, 0);
    }

    // In a window too short for the page, Tab scrolls the control it reaches into sight.
    // A figure selected by a double click stays selected only while it has the focus:
    // a press on the page beside the cards takes the focus, and the selection with it.
    function test_aPressBesideTheCardsClearsASelection() {
        show();
        const figure = findChild(cellItems("totalAge")[0], "value");
        mouseMove(figure);
        mouseDoubleClickSequence(figure.textEdit, 2, figure.textEdit.height / 2);
        compare(figure.selectedText, "0");
        const card = part("totalAge");
        const below = card.mapToItem(window.contentItem, card.width / 2, card.height + 25);
        mouseClick(window.contentItem, below.x, below.y);
        compare(figure.selectedText, "");
    }

    function test_keyboardFocusScrollsIntoSight() {
        show(480, 480);
        window.requestActivate();
        tryCompare(window, "active", true);
        const body = part("body");
        compare(body.contentY, 0);
        for (let i = 0; i < 6; ++i)
            keyClick(Qt.Key_Tab);
        const toggle = part("liveToggle");
        verify(toggle.activeFocus);
        verify(body.contentY > 0);
        const top = toggle.mapToItem(body, 0, 0).y;
        verify(top >= 0 && top + toggle.height <= body.height, "toggle at " + top);
        // Back up to the date field: the view follows upwards.
        keyClick(Qt.Key_Backtab);
        keyClick(Qt.Key_Backtab);
        verify(part("dateText").activeFocus);
        verify(part("dateText").mapToItem(body, 0, 0).y >= 0);
    }

    function test_keyboardReachesEveryControlInOrder() {
        show();
        const order = ["aboutButton", "peopleButton", "settingsButton", "dateText", "calendarButton", "liveToggle"];
        window.requestActivate();
        tryCompare(window, "active", true);
        for (const name of order) {
            keyClick(Qt.Key_Tab);
            verify(part(name).activeFocus, name);
            verify(part(name).visualFocus, name);
        }
        compare(part("aboutButton").Accessible.name, "About");
        compare(part("peopleButton").Accessible.name, "People");
        compare(part("settingsButton").Accessible.name, "Settings");
        compare(part("calendarButton").Accessible.name, "Pick a Date");
        compare(part("dateText").Accessible.name, "No Date Chosen");
        compare(part("liveToggle").Accessible.name, "Play Next Birthday Live");
        for (const name of order)
            compare(part(name).Accessible.role, Accessible.Button);
        // Return on the date text opens the dialog.
        keyClick(Qt.Key_Backtab);
        keyClick(Qt.Key_Backtab);
        verify(part("dateText").activeFocus);
        keyClick(Qt.Key_Return);
        tryCompare(dialog(), "opened", true);
    }
    // Nothing of the card before a date; after one, the card under the live toggle,
    // which stays where it was, and Tab goes on from the toggle to "Age on a date…",
    // scrolled into sight.
    function test_moreAboutOnceADateIsChosen() {
        show(480, 800);
        window.requestActivate();
        tryCompare(window, "active", true);
        verify(!part("moreAbout"));
        compare(part("moreAboutLoader").height, 0);
        const toggle = part("liveToggle");
        const toggleY = toggle.mapToItem(part("content"), 0, 0).y;
        pickDate(1990, 5);
        const card = part("moreAbout");
        verify(card);
        verify(card.visible);
        compare(toggle.mapToItem(part("content"), 0, 0).y, toggleY);
        verify(card.mapToItem(part("content"), 0, 0).y >= toggleY + toggle.height);
        compare(findChild(card, "total2").text, "12,429 days");
        compare(findChild(card, "milestone1").text, "13,000 days on 7 October 2025");
        toggle.forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Tab);
        const opener = findChild(card, "ageOnDateButton");
        verify(opener.activeFocus);
        verify(opener.visualFocus);
        const body = part("body");
        const top = opener.mapToItem(body, 0, 0).y;
        verify(top >= 0 && top + opener.height <= body.height, "the button at " + top);
    }

    // A day chosen for the first birth date goes with a new one; the card's dialog is
    // its own, and leaves the field's range as it was.
    function test_moreAboutANewPickClearsTheChosenDay() {
        show(480, 1400);
        pickDate(1990, 5);
        const card = part("moreAbout");
        mouseClick(findChild(card, "ageOnDateButton"));
        tryCompare(card.dialog, "opened", true);
        verify(card.dialog !== dialog());
        mouseClick(findChild(card.dialog.contentItem, "okButton"));
        tryCompare(card.dialog, "visible", false);
        compare(findChild(card, "ageOnDay").text, "On 15 March 2024: 34 years, 0 months, 10 days");
        verify(findChild(card, "ageTodayButton").visible);
        pickDate(1990, 6);
        compare(part("moreAbout"), card);
        verify(!findChild(card, "ageOnDaySection").visible);
        verify(!findChild(card, "ageTodayButton").visible);
        compare(findChild(card, "total2").text, "12,428 days");
        // The field's dialog still offers 1900 to today.
        openDialog(false);
        compare(dialogPart("yearGrid").count, 2024 - 1900 + 1);
        dialog().close();
        tryCompare(dialog(), "visible", false);
    }

    // The totals are read again at each refresh of the live countdown, and only then:
    // the hours move on at 11:00.
    function test_moreAboutTotalsTickWithTheLiveCountdown() {
        TestClock.pin(2024, 3, 15, 10, 59, 59);
        show(480, 1400);
        pickDate(1990, 5);
        const card = part("moreAbout");
        const hours = () => findChild(card, "total3").text;
        compare(hours(), "298,305 hours");
        TestClock.run(2024, 3, 15, 10, 59, 59);
        wait(1300);
        compare(hours(), "298,305 hours");
        mouseClick(part("liveToggle"));
        verify(part("liveToggle").live);
        tryCompare(findChild(card, "total3"), "text", "298,306 hours", 2500);
        mouseClick(part("liveToggle"));
        verify(!part("liveToggle").live);
    }
}
