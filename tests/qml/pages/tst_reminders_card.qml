import QtQuick
import QtQuick.Controls
import QtTest
import Kestova
import KestovaTest

// The reminders' card on the settings page, on the real root over the reminders' box of
// a temporary store: the defaults, each change stored in the `reminders` box (never in
// the settings' three keys), the login entry of the closed-app switch written and
// removed, the controls at rest while the reminders are off, and the card by keyboard
// and in Arabic.
TestCase {
    id: testCase

    name: "RemindersCard"
    when: windowShown

    // The lead times offered, in days, in the order of their chips.
    readonly property var leadDays: [0, 1, 3, 7]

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
        Reminders.leadDays = 0;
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

    function control(card, name) {
        const found = findChild(card, name);
        verify(found, name);
        return found;
    }

    function leadChoices(card) {
        return testCase.leadDays.map(days => control(card, "leadChoice" + days));
    }

    function sceneX(item) {
        return item.mapToItem(null, 0, 0).x;
    }

    function test_showsTheDefaults() {
        const card = openCard().card;
        verify(control(card, "remindersSwitch").checked);
        compare(leadChoices(card).map(chip => chip.checked), [true, false, false, false]);
        verify(!control(card, "whenClosedSwitch").checked);
        verify(!TestSupport.autostartEntryExists());
    }

    function test_eachChangeIsStoredInTheRemindersBox_data() {
        return [{
                "tag": "reminders off",
                "control": "remindersSwitch",
                "key": "enabled",
                "value": false
            }, {
                "tag": "a day ahead",
                "control": "leadChoice1",
                "key": "leadDays",
                "value": 1
            }, {
                "tag": "three days ahead",
                "control": "leadChoice3",
                "key": "leadDays",
                "value": 3
            }, {
                "tag": "a week ahead",
                "control": "leadChoice7",
                "key": "leadDays",
                "value": 7
            }, {
                "tag": "when closed",
                "control": "whenClosedSwitch",
                "key": "whenClosed",
                "value": true
            },];
    }

    function test_eachChangeIsStoredInTheRemindersBox(data) {
        const card = openCard().card;
        const settingsKeys = TestSupport.settingsKeys();
        mouseClick(control(card, data.control));
        compare(TestSupport.storedReminder(data.key), data.value);
        compare(Reminders[data.key], data.value);
        if (data.key === "leadDays")
            compare(leadChoices(card).map(chip => chip.checked), testCase.leadDays.map(days => days === data.value));
        else
            compare(control(card, data.control).checked, data.value);
        // The settings' own box gains no key.
        compare(TestSupport.settingsKeys(), settingsKeys);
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

    // Off, the lead time and the closed-app switch rest, keeping their choices; the
    // settings' reset leaves the reminders as they are.
    function test_reminderOffRestsTheOtherControls() {
        const opened = openCard();
        const card = opened.card;
        mouseClick(control(card, "leadChoice3"));
        mouseClick(control(card, "remindersSwitch"));
        verify(!leadChoices(card).some(chip => chip.enabled));
        verify(!control(card, "whenClosedSwitch").enabled);
        mouseClick(control(card, "leadChoice7"));
        compare(Reminders.leadDays, 3);
        mouseClick(control(card, "remindersSwitch"));
        verify(leadChoices(card).every(chip => chip.enabled));
        mouseClick(findChild(opened.page, "resetButton"));
        compare(Reminders.leadDays, 3);
        verify(Reminders.enabled);
    }

    function test_namesAndTargets_data() {
        return [{
                "tag": "English",
                "arabic": false,
                "names": ["Off", "1 day", "3 days", "1 week"]
            }, {
                "tag": "Arabic",
                "arabic": true,
                "names": ["بدون", "يوم", "3 أيام", "أسبوع"]
            },];
    }

    function test_namesAndTargets(data) {
        GeneralSettings.setLanguage(data.arabic);
        const card = openCard().card;
        const chips = leadChoices(card);
        compare(chips.map(chip => chip.Accessible.name), data.names);
        for (const chip of chips) {
            compare(chip.Accessible.description, L10n.table.reminderLeadTitle);
            verify(chip.width >= 24 && chip.height >= 24, chip.objectName);
            // The label fits its chip.
            const label = findChild(chip, "label");
            verify(!label.truncated, chip.objectName);
        }
        compare(control(card, "remindersSwitch").Accessible.name, L10n.table.remindersTitle);
        compare(control(card, "whenClosedSwitch").Accessible.name, L10n.table.remindWhenClosedTitle);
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

    function test_arabicMirrorsTheCard(data) {
        GeneralSettings.setLanguage(data.arabic);
        const card = openCard(data.width).card;
        const chips = leadChoices(card);
        for (let i = 1; i < chips.length; ++i)
            compare(sceneX(chips[i]) < sceneX(chips[i - 1]), data.arabic, chips[i].objectName);
        for (const name of ["remindersSwitch", "whenClosedSwitch"]) {
            const line = control(card, name);
            const trackCentre = sceneX(line.indicator) + line.indicator.width / 2;
            compare(trackCentre < sceneX(line) + line.width / 2, data.arabic, name);
        }
        const heading = control(card, "leadHeading");
        compare(heading.effectiveHorizontalAlignment, data.arabic ? Text.AlignRight : Text.AlignLeft);
        // The chips stay inside the card, their labels whole, whichever is chosen.
        Reminders.leadDays = 3;
        const inner = findChild(card, "card");
        for (const chip of chips) {
            verify(!findChild(chip, "label").truncated, chip.objectName);
            verify(sceneX(chip) >= sceneX(inner), chip.objectName);
            verify(sceneX(chip) + chip.width <= sceneX(inner) + inner.width, chip.objectName);
        }
    }

    // Tab goes from the palette to the switch, each lead time in reading order and the
    // closed-app switch; Space and Enter choose.
    function test_theCardWorksByKeyboard() {
        const opened = openCard();
        const app = opened.app;
        const card = opened.card;
        findChild(opened.page, "paletteEntry11").forceActiveFocus(Qt.TabFocusReason);
        const reached = [];
        for (let i = 0; i < 6; ++i) {
            keyClick(Qt.Key_Tab);
            reached.push(app.activeFocusItem.objectName);
        }
        compare(reached, ["remindersSwitch", "leadChoice0", "leadChoice1", "leadChoice3", "leadChoice7", "whenClosedSwitch"]);
        keyClick(Qt.Key_Space);
        verify(Reminders.whenClosed);
        keyClick(Qt.Key_Backtab);
        verify(findChild(control(card, "leadChoice7"), "focusRing").visible);
        keyClick(Qt.Key_Return);
        compare(TestSupport.storedReminder("leadDays"), 7);
        keyClick(Qt.Key_Backtab);
        keyClick(Qt.Key_Space);
        compare(TestSupport.storedReminder("leadDays"), 3);
        compare(leadChoices(card).map(chip => chip.checked), [false, false, true, false]);
    }
}
