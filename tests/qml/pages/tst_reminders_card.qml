import QtQuick
import QtQuick.Controls
import QtTest
import Kestova
import KestovaTest

// The reminders' card on the settings page, on the real root over the reminders' box of
// a temporary store: the defaults, each change stored in the `reminders` box (never in
// the settings' three keys), the reminder time stepped by half hours round the clock,
// the lead-time chips as a set, the milestones' switch, the login entry of the
// closed-app switch written and removed, the controls at rest while the reminders are
// off, and the card by keyboard and in Arabic.
TestCase {
    id: testCase

    name: "RemindersCard"
    when: windowShown

    // The lead times offered, in days, in the order of their chips.
    readonly property var leadDays: [0, 1, 3, 7, 14]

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

    function initTestCase() {
        Reminders.open();
        tryVerify(() => Reminders.ready);
    }

    function init() {
        failOnWarning(/.?/);
        TestSupport.setSystemDark(false);
        TestSupport.setSystemLocales(["en-US"]);
        GeneralSettings.resetGeneralSettings();
        // Back to the defaults of a new box.
        Reminders.whenClosed = false;
        Reminders.milestones = false;
        Reminders.leads = [0];
        Reminders.reminderTime = 540;
        Reminders.enabled = true;
    }

    function openCard(windowWidth) {
        const app = createTemporaryObject(appComponent, testCase);
        verify(app);
        if (windowWidth)
            app.width = windowWidth;
        const page = app.navigator.push(settingsComponent, {}, StackView.Immediate);
        verify(page);
        waitForRendering(app.contentItem);
        const card = findChild(page, "remindersCard");
        verify(card);
        return {
            "app": app,
            "page": page,
            "card": card
        };
    }

    // The control `name` of the card, scrolled into the page's view as a user scrolls to
    // it before pressing it: the page shows (and takes presses) only within its view.
    function control(card, name) {
        const found = findChild(card, name);
        verify(found, name);
        let page = card.parent;
        while (page && page.contentY === undefined)
            page = page.parent;
        verify(page, "the page's view");
        const top = found.mapToItem(page.contentItem, 0, 0).y;
        if (top < page.contentY || top + found.height > page.contentY + page.height)
            page.contentY = Math.max(0, Math.min(top - 16, page.contentHeight - page.height));
        return found;
    }

    function leadChoices(card) {
        return testCase.leadDays.map(days => control(card, "leadChoice" + days));
    }

    function sceneX(item) {
        return item.mapToItem(null, 0, 0).x;
    }

    // Whether a chip shows its label whole: not cut, and as wide as it asks.
    function wholeLabel(chip) {
        const label = findChild(chip, "label");
        return !label.truncated && label.width >= label.implicitWidth - 0.5;
    }

    function checkedDays(card) {
        return testCase.leadDays.filter(days => control(card, "leadChoice" + days).checked);
    }

    function test_showsTheDefaults() {
        const card = openCard().card;
        verify(control(card, "remindersSwitch").checked);
        compare(checkedDays(card), [0]);
        compare(control(card, "timeLabel").text, Reminders.timeText(540));
        verify(!control(card, "whenClosedSwitch").checked);
        verify(!control(card, "milestonesSwitch").checked);
        verify(!TestSupport.autostartEntryExists());
    }

    function test_eachChangeIsStoredInTheRemindersBox_data() {
        return [{
                "tag": "reminders off",
                "control": "remindersSwitch",
                "key": "enabled",
                "value": false,
                "stored": false
            }, {
                "tag": "a day ahead as well",
                "control": "leadChoice1",
                "key": "leads",
                "value": [0, 1],
                "stored": 3
            }, {
                "tag": "two weeks ahead as well",
                "control": "leadChoice14",
                "key": "leads",
                "value": [0, 14],
                "stored": 1 + (1 << 14)
            }, {
                "tag": "not on the day",
                "control": "leadChoice0",
                "key": "leads",
                "value": [],
                "stored": 0
            }, {
                "tag": "earlier",
                "control": "reminderEarlier",
                "key": "reminderTime",
                "storedKey": "time",
                "value": 510,
                "stored": 510
            }, {
                "tag": "later",
                "control": "reminderLater",
                "key": "reminderTime",
                "storedKey": "time",
                "value": 570,
                "stored": 570
            }, {
                "tag": "when closed",
                "control": "whenClosedSwitch",
                "key": "whenClosed",
                "value": true,
                "stored": true
            }, {
                "tag": "milestones",
                "control": "milestonesSwitch",
                "key": "milestones",
                "value": true,
                "stored": true
            },];
    }

    function test_eachChangeIsStoredInTheRemindersBox(data) {
        const card = openCard().card;
        const settingsKeys = TestSupport.settingsKeys();
        mouseClick(control(card, data.control));
        compare(TestSupport.storedReminder(data.storedKey ?? data.key), data.stored);
        if (data.key === "leads") {
            compare(Array.from(Reminders.leads), data.value);
            compare(checkedDays(card), data.value);
        } else if (data.key === "reminderTime") {
            compare(Reminders.reminderTime, data.value);
            compare(control(card, "timeLabel").text, Reminders.timeText(data.value));
        } else {
            compare(Reminders[data.key], data.value);
            compare(control(card, data.control).checked, data.value);
        }
        // The settings' own box gains no key.
        compare(TestSupport.settingsKeys(), settingsKeys);
    }

    // Earlier and Later (and Down and Up on the focused time) go to the previous and
    // the next multiple of 30 minutes, round midnight either way.
    function test_theTimeStepsByHalfHoursRoundTheClock_data() {
        const rows = [["on the hour, earlier", 540, "earlier", 510], ["on the hour, later", 540, "later", 570], ["between, earlier", 545, "earlier", 540], ["between, later", 545, "later", 570], ["just before a half hour, earlier", 569, "earlier", 540], ["midnight, earlier", 0, "earlier", 1410], ["just after midnight, earlier", 15, "earlier", 0], ["last half hour, later", 1410, "later", 0], ["last minute, later", 1439, "later", 0], ["last minute, earlier", 1439, "earlier", 1410]];
        const cases = [];
        for (const [tag, from, step, to] of rows) {
            for (const by of ["button", "key"])
                cases.push({
                        "tag": tag + ", by " + by,
                        "from": from,
                        "step": step,
                        "by": by,
                        "to": to
                    });
        }
        return cases;
    }

    function test_theTimeStepsByHalfHoursRoundTheClock(data) {
        Reminders.reminderTime = data.from;
        const card = openCard().card;
        compare(control(card, "timeLabel").text, Reminders.timeText(data.from));
        if (data.by === "button") {
            mouseClick(control(card, data.step === "earlier" ? "reminderEarlier" : "reminderLater"));
        } else {
            control(card, "reminderTime").forceActiveFocus(Qt.TabFocusReason);
            keyClick(data.step === "earlier" ? Qt.Key_Down : Qt.Key_Up);
        }
        compare(Reminders.reminderTime, data.to);
        compare(TestSupport.storedReminder("time"), data.to);
        compare(control(card, "timeLabel").text, Reminders.timeText(data.to));
    }

    // The chips are a set: each toggles its own lead time and leaves the others.
    function test_chipsToggleTheirOwnLeadTime() {
        const card = openCard().card;
        const steps = [["leadChoice7", [0, 7]], ["leadChoice3", [0, 3, 7]], ["leadChoice0", [3, 7]], ["leadChoice7", [3]], ["leadChoice14", [3, 14]]];
        for (const [name, days] of steps) {
            mouseClick(control(card, name));
            compare(Array.from(Reminders.leads), days, name);
            compare(checkedDays(card), days, name);
        }
        compare(TestSupport.storedReminder("leads"), (1 << 3) + (1 << 14));
        // A set given from elsewhere shows as it is.
        Reminders.leads = [1, 7];
        compare(checkedDays(card), [1, 7]);
    }

    // The switch writes the login entry when turned on and removes it when turned off.
    function test_theClosedAppSwitchWritesAndRemovesTheLoginEntry() {
        const card = openCard().card;
        const closed = control(card, "whenClosedSwitch");
        mouseClick(closed);
        verify(closed.checked);
        verify(TestSupport.autostartEntryExists());
        mouseClick(closed);
        verify(!closed.checked);
        compare(TestSupport.storedReminder("whenClosed"), false);
        verify(!TestSupport.autostartEntryExists());
    }

    // Off, the time, the lead times and the closed-app switch rest, keeping their
    // choices; the settings' reset leaves the reminders as they are.
    function test_reminderOffRestsTheOtherControls() {
        const opened = openCard();
        const card = opened.card;
        mouseClick(control(card, "leadChoice3"));
        mouseClick(control(card, "reminderLater"));
        mouseClick(control(card, "remindersSwitch"));
        verify(!leadChoices(card).some(chip => chip.enabled));
        verify(!control(card, "whenClosedSwitch").enabled);
        verify(!control(card, "milestonesSwitch").enabled);
        mouseClick(control(card, "milestonesSwitch"));
        verify(!Reminders.milestones);
        for (const name of ["reminderEarlier", "reminderLater", "reminderTime"])
            verify(!control(card, name).enabled, name);
        mouseClick(control(card, "leadChoice7"));
        mouseClick(control(card, "reminderLater"));
        compare(Array.from(Reminders.leads), [0, 3]);
        compare(Reminders.reminderTime, 570);
        mouseClick(control(card, "remindersSwitch"));
        verify(leadChoices(card).every(chip => chip.enabled));
        verify(control(card, "reminderLater").enabled);
        verify(control(card, "milestonesSwitch").enabled);
        mouseClick(findChild(opened.page, "resetButton"));
        compare(Array.from(Reminders.leads), [0, 3]);
        compare(Reminders.reminderTime, 570);
        verify(Reminders.enabled);
    }

    function test_namesAndTargets_data() {
        return [{
                "tag": "English",
                "arabic": false,
                "names": ["On the day", "1 day before", "3 days before", "1 week before", "2 weeks before"],
                "heading": "Remind me",
                "time": "Reminder time",
                "earlier": "Earlier",
                "later": "Later",
                "nine": "9",
                "otherDigits": /[٠-٩]/,
                "milestones": "Also remind of milestones"
            }, {
                "tag": "Arabic",
                "arabic": true,
                "names": ["في يومه", "قبله بيوم", "قبله بثلاثة أيام", "قبله بأسبوع", "قبله بأسبوعين"],
                "heading": "ذكّرني",
                "time": "وقت التذكير",
                "earlier": "وقت أبكر",
                "later": "وقت لاحق",
                "nine": "٩",
                "otherDigits": /[0-9]/,
                "milestones": "التذكير بالمحطات أيضًا"
            },];
    }

    function test_namesAndTargets(data) {
        GeneralSettings.setLanguage(data.arabic);
        const card = openCard().card;
        const chips = leadChoices(card);
        compare(chips.map(chip => chip.Accessible.name), data.names);
        compare(control(card, "leadHeading").text, data.heading);
        for (const chip of chips) {
            compare(chip.Accessible.description, data.heading);
            verify(chip.width >= 24 && chip.height >= 24, chip.objectName);
            // The label fits its chip.
            verify(wholeLabel(chip), chip.objectName);
        }
        compare(control(card, "reminderEarlier").Accessible.name, data.earlier);
        compare(control(card, "reminderLater").Accessible.name, data.later);
        // The time is read with its heading, in the language's own digits.
        const time = control(card, "reminderTime");
        compare(control(card, "timeHeading").text, data.time);
        compare(time.Accessible.name, data.time + " " + Reminders.timeText(540));
        const shown = control(card, "timeLabel").text;
        verify(shown.includes(data.nine) && !data.otherDigits.test(shown), shown);
        for (const name of ["reminderEarlier", "reminderTime", "reminderLater"])
            verify(control(card, name).width >= 24 && control(card, name).height >= 24, name);
        compare(control(card, "remindersSwitch").Accessible.name, L10n.table.remindersTitle);
        compare(control(card, "whenClosedSwitch").Accessible.name, L10n.table.remindWhenClosedTitle);
        compare(control(card, "milestonesSwitch").Accessible.name, data.milestones);
        verify(control(card, "milestonesSwitch").height >= 24);
    }

    // The time's text follows the language while the page is open.
    function test_theTimeFollowsTheLanguage() {
        const card = openCard().card;
        const label = control(card, "timeLabel");
        const english = label.text;
        GeneralSettings.setLanguage(true);
        compare(label.text, Reminders.timeText(540));
        verify(label.text.includes("٩") && !/[0-9]/.test(label.text), label.text);
        GeneralSettings.setLanguage(false);
        compare(label.text, english);
    }

    function test_arabicMirrorsTheCard_data() {
        return [{
                "tag": "English, narrow",
                "arabic": false,
                "width": 360
            }, {
                "tag": "Arabic, narrow",
                "arabic": true,
                "width": 360
            }, {
                "tag": "Arabic, wide",
                "arabic": true,
                "width": 1200
            },];
    }

    function sceneY(item) {
        return item.mapToItem(null, 0, 0).y;
    }

    function test_arabicMirrorsTheCard(data) {
        GeneralSettings.setLanguage(data.arabic);
        const card = openCard(data.width).card;
        const chips = leadChoices(card);
        // In reading order along a line; a chip that starts a new line is below.
        for (let i = 1; i < chips.length; ++i) {
            if (sceneY(chips[i]) === sceneY(chips[i - 1]))
                compare(sceneX(chips[i]) < sceneX(chips[i - 1]), data.arabic, chips[i].objectName);
            else
                verify(sceneY(chips[i]) > sceneY(chips[i - 1]), chips[i].objectName);
        }
        // A narrow window wraps the chips onto a second line; a wide one keeps one line.
        compare(sceneY(chips[chips.length - 1]) > sceneY(chips[0]), data.width < 600);
        // The time row: the heading at the start, then Earlier, the time and Later.
        const order = ["timeHeading", "reminderEarlier", "reminderTime", "reminderLater"].map(name => control(card, name));
        for (let i = 1; i < order.length; ++i)
            compare(sceneX(order[i]) < sceneX(order[i - 1]), data.arabic, order[i].objectName);
        compare(control(card, "timeHeading").effectiveHorizontalAlignment, data.arabic ? Text.AlignRight : Text.AlignLeft);
        for (const name of ["remindersSwitch", "milestonesSwitch", "whenClosedSwitch"]) {
            const line = control(card, name);
            const trackCentre = sceneX(line.indicator) + line.indicator.width / 2;
            compare(trackCentre < sceneX(line) + line.width / 2, data.arabic, name);
        }
        const heading = control(card, "leadHeading");
        compare(heading.effectiveHorizontalAlignment, data.arabic ? Text.AlignRight : Text.AlignLeft);
        // The chips and the time row stay inside the card, their labels whole, whichever
        // are chosen; choosing moves no chip (one that wrapped to another line would
        // leave the pointer that turned it).
        const places = chips.map(chip => [sceneX(chip), sceneY(chip), chip.width]);
        Reminders.leads = [0, 1, 3, 7, 14];
        Reminders.reminderTime = 1410;
        waitForItemPolished(control(card, "leadChoices"));
        compare(chips.map(chip => [sceneX(chip), sceneY(chip), chip.width]), places);
        const inner = findChild(card, "card");
        for (const item of order.slice(1)) {
            verify(sceneX(item) >= sceneX(inner), item.objectName);
            verify(sceneX(item) + item.width <= sceneX(inner) + inner.width, item.objectName);
        }
        verify(!control(card, "timeHeading").truncated);
        for (const chip of chips) {
            verify(wholeLabel(chip), chip.objectName);
            verify(sceneX(chip) >= sceneX(inner), chip.objectName);
            verify(sceneX(chip) + chip.width <= sceneX(inner) + inner.width, chip.objectName);
        }
    }

    // Tab goes from the palette to the switch, Earlier, the time, Later, each lead time
    // in reading order, the milestones' switch and the closed-app switch; Space turns a
    // switch, Space and Enter turn a chip, Up and Down step the time, Space and Enter
    // press a button.
    function test_theCardWorksByKeyboard() {
        const opened = openCard();
        const app = opened.app;
        const card = opened.card;
        findChild(opened.page, "paletteEntry11").forceActiveFocus(Qt.TabFocusReason);
        const reached = [];
        for (let i = 0; i < 11; ++i) {
            keyClick(Qt.Key_Tab);
            reached.push(app.activeFocusItem.objectName);
        }
        compare(reached, ["remindersSwitch", "reminderEarlier", "reminderTime", "reminderLater", "leadChoice0", "leadChoice1", "leadChoice3", "leadChoice7", "leadChoice14", "milestonesSwitch", "whenClosedSwitch"]);
        keyClick(Qt.Key_Space);
        verify(Reminders.whenClosed);
        keyClick(Qt.Key_Backtab);
        keyClick(Qt.Key_Space);
        verify(Reminders.milestones);
        compare(TestSupport.storedReminder("milestones"), true);
        keyClick(Qt.Key_Backtab);
        verify(findChild(control(card, "leadChoice14"), "focusRing").visible);
        keyClick(Qt.Key_Return);
        compare(TestSupport.storedReminder("leads"), 1 + (1 << 14));
        keyClick(Qt.Key_Backtab);
        keyClick(Qt.Key_Space);
        compare(TestSupport.storedReminder("leads"), 1 + (1 << 7) + (1 << 14));
        compare(checkedDays(card), [0, 7, 14]);
        keyClick(Qt.Key_Space);
        compare(checkedDays(card), [0, 14]);
        // Back to the time: its ring shows, Up and Down step it.
        for (let i = 0; i < 5; ++i)
            keyClick(Qt.Key_Backtab);
        compare(app.activeFocusItem.objectName, "reminderTime");
        verify(findChild(control(card, "reminderTime"), "focusRing").visible);
        keyClick(Qt.Key_Up);
        keyClick(Qt.Key_Up);
        compare(TestSupport.storedReminder("time"), 600);
        keyClick(Qt.Key_Down);
        compare(Reminders.reminderTime, 570);
        keyClick(Qt.Key_Backtab);
        keyClick(Qt.Key_Space);
        compare(Reminders.reminderTime, 540);
    }
}
