import QtQuick
import QtQuick.Controls
import QtTest
import Kestova
import KestovaTest

// The person dialog's "Reminders for this person": the default lead times, their own
// (chosen with the lead-time chips, shown only then) or none; the choice is handed to
// Reminders by Save alone, shown again when the person is edited, named in both
// languages, mirrored in Arabic, reached by keyboard, and in reach on a low window,
// where the fields scroll between the title and the buttons.
TestCase {
    id: testCase

    name: "PersonLeads"
    when: windowShown

    // The lead times offered, in days, in the order of their chips, and the three
    // choices in their order.
    readonly property var leadDays: [0, 1, 3, 7, 14]
    readonly property var choiceNames: ["default", "own", "none"]

    Component {
        id: appComponent
        MyApp {
        }
    }

    SignalSpy {
        id: savedSpy
        signalName: "saved"
    }

    function initTestCase() {
        Reminders.open();
        tryVerify(() => Reminders.ready);
    }

    function init() {
        failOnWarning(/.?/);
        GeneralSettings.resetGeneralSettings();
        GeneralSettings.setLanguage(false);
        TestSupport.pinDay(2024, 3, 15);
        TestSupport.clearPeople();
        Reminders.leads = [0, 1];
    }

    // The People page's dialog, open to add (with a name and a birth date) or on
    // `editId`, in a window of `height` (the default one when not given).
    function openDialog(editId, height) {
        const app = createTemporaryObject(appComponent, testCase);
        verify(app);
        if (height)
            app.height = height;
        const page = app.navigator.push(Qt.resolvedUrl("qrc:/qt/qml/Kestova/pages/PeopleScreen.qml"), {}, StackView.Immediate);
        verify(page);
        waitForRendering(app.contentItem);
        const dialog = page.dialog;
        savedSpy.target = dialog;
        savedSpy.clear();
        if (editId) {
            dialog.openToEdit(editId);
        } else {
            dialog.openToAdd(new Date(1990, 2, 5));
            dialog.name = "Sara";
        }
        tryVerify(() => dialog.opened);
        return dialog;
    }

    function part(dialog, name) {
        const found = findChild(dialog.contentItem, name);
        verify(found, name);
        return found;
    }

    function choices(dialog) {
        return testCase.choiceNames.map(choice => part(dialog, "leads_" + choice));
    }

    function chips(dialog) {
        return testCase.leadDays.map(days => part(dialog, "leadChoice" + days));
    }

    function checkedDays(dialog) {
        return testCase.leadDays.filter(days => part(dialog, "leadChoice" + days).checked);
    }

    function save(dialog) {
        mouseClick(part(dialog, "saveButton"));
        compare(savedSpy.count, 1);
        tryVerify(() => !dialog.visible);
        return savedSpy.signalArguments[0][0];
    }

    function sceneX(item) {
        return item.mapToItem(null, 0, 0).x;
    }

    // A new person starts on the default; each choice reaches Reminders with Save and
    // comes back when the person is edited.
    function test_theChoiceIsAppliedOnSave_data() {
        return [{
                "tag": "the default",
                "choice": "default",
                "toggle": [],
                "usesDefault": true,
                "leads": [0, 1]
            }, {
                "tag": "no reminders",
                "choice": "none",
                "toggle": [],
                "usesDefault": false,
                "leads": []
            }, {
                "tag": "their own, from the default",
                "choice": "own",
                "toggle": ["leadChoice7", "leadChoice0"],
                "usesDefault": false,
                "leads": [1, 7]
            }, {
                "tag": "their own, every chip off",
                "choice": "own",
                "toggle": ["leadChoice0", "leadChoice1"],
                "usesDefault": false,
                "leads": []
            },];
    }

    function test_theChoiceIsAppliedOnSave(data) {
        let dialog = openDialog();
        compare(choices(dialog).map(radio => radio.checked), [true, false, false]);
        verify(!part(dialog, "personLeadChoices").visible);
        mouseClick(part(dialog, "leads_" + data.choice));
        compare(choices(dialog).map(radio => radio.checked), testCase.choiceNames.map(choice => choice === data.choice));
        // The chips show only for the person's own set, starting from the default.
        compare(part(dialog, "personLeadChoices").visible, data.choice === "own");
        if (data.choice === "own")
            compare(checkedDays(dialog), [0, 1]);
        for (const name of data.toggle)
            mouseClick(part(dialog, name));
        // Nothing reaches Reminders before Save: the default set stays as it was.
        compare(Array.from(Reminders.leads), [0, 1]);
        const sara = save(dialog);
        compare(Reminders.usesDefaultLeads(sara), data.usesDefault);
        compare(Array.from(Reminders.personLeads(sara)), data.leads);
        compare(Array.from(Reminders.leads), [0, 1]);

        // Edited, the dialog shows the choice as saved.
        dialog = openDialog(sara);
        const shown = data.choice === "own" && data.leads.length === 0 ? "none" : data.choice;
        compare(choices(dialog).map(radio => radio.checked), testCase.choiceNames.map(choice => choice === shown));
        if (shown === "own")
            compare(checkedDays(dialog), data.leads);
    }

    // Cancel and Escape keep what was saved, whatever was chosen and toggled meanwhile.
    function test_cancelKeepsTheSavedChoice_data() {
        return [{
                "tag": "Cancel",
                "key": 0
            }, {
                "tag": "Escape",
                "key": Qt.Key_Escape
            },];
    }

    function test_cancelKeepsTheSavedChoice(data) {
        const id = People.add("Omar", new Date(1985, 6, 20));
        verify(id.length > 0);
        Reminders.setPersonLeads(id, [3]);
        let dialog = openDialog(id);
        compare(choices(dialog).map(radio => radio.checked), [false, true, false]);
        compare(checkedDays(dialog), [3]);
        mouseClick(part(dialog, "leadChoice14"));
        compare(checkedDays(dialog), [3, 14]);
        mouseClick(part(dialog, "leads_none"));
        if (data.key)
            keyClick(data.key);
        else
            mouseClick(part(dialog, "cancelButton"));
        tryVerify(() => !dialog.visible);
        compare(savedSpy.count, 0);
        verify(!Reminders.usesDefaultLeads(id));
        compare(Array.from(Reminders.personLeads(id)), [3]);
        // Opened again, it shows the saved set, not the one thrown away.
        dialog = openDialog(id);
        compare(choices(dialog).map(radio => radio.checked), [false, true, false]);
        compare(checkedDays(dialog), [3]);
        // Back to the default, saved.
        mouseClick(part(dialog, "leads_default"));
        save(dialog);
        verify(Reminders.usesDefaultLeads(id));
        compare(Array.from(Reminders.personLeads(id)), [0, 1]);
    }

    function test_namesInBothLanguages_data() {
        return [{
                "tag": "English",
                "arabic": false,
                "heading": "Reminders for this person",
                "names": ["Use the default", "Choose for this person", "No reminders"],
                "chips": ["On the day", "1 day before", "3 days before", "1 week before", "2 weeks before"]
            }, {
                "tag": "Arabic",
                "arabic": true,
                "heading": "التذكيرات لهذا الشخص",
                "names": ["استخدم الإعداد الافتراضي", "اختر لهذا الشخص", "بلا تذكيرات"],
                "chips": ["في يومه", "قبله بيوم", "قبله بثلاثة أيام", "قبله بأسبوع", "قبله بأسبوعين"]
            },];
    }

    function test_namesInBothLanguages(data) {
        GeneralSettings.setLanguage(data.arabic);
        const dialog = openDialog();
        mouseClick(part(dialog, "leads_own"));
        compare(part(dialog, "leadsHeading").text, data.heading);
        compare(part(dialog, "leadsGroup").Accessible.name, data.heading);
        compare(choices(dialog).map(radio => radio.Accessible.name), data.names);
        compare(chips(dialog).map(chip => chip.Accessible.name), data.chips);
        for (const item of choices(dialog).concat(chips(dialog))) {
            verify(item.width >= 24 && item.height >= 24, item.objectName);
            verify(!findChild(item, "label").truncated, item.objectName);
        }
        // A chip is as wide as its label asks.
        for (const chip of chips(dialog)) {
            const label = findChild(chip, "label");
            verify(label.width >= label.implicitWidth - 0.5, chip.objectName);
        }
    }

    // Each radio button's ring is at the start of its line, the chips under the texts;
    // all of it inside the sheet, whichever the reading direction.
    function test_mirroredInArabic_data() {
        return [{
                "tag": "English",
                "arabic": false
            }, {
                "tag": "Arabic",
                "arabic": true
            },];
    }

    function test_mirroredInArabic(data) {
        GeneralSettings.setLanguage(data.arabic);
        const dialog = openDialog();
        mouseClick(part(dialog, "leads_own"));
        waitForItemPolished(part(dialog, "personLeadChoices"));
        for (const radio of choices(dialog)) {
            const ring = sceneX(radio.indicator) + radio.indicator.width / 2;
            const label = sceneX(radio.contentItem) + radio.contentItem.width / 2;
            compare(ring < label, !data.arabic, radio.objectName);
        }
        const first = chips(dialog)[0];
        const second = chips(dialog)[1];
        compare(sceneX(second) < sceneX(first), data.arabic);
        const radio = choices(dialog)[0];
        const group = part(dialog, "personLeadChoices");
        // Indented on the start side to where the radio buttons' texts begin.
        if (data.arabic)
            verify(Math.abs(sceneX(first) + first.width - (sceneX(radio.contentItem) + radio.contentItem.width)) <= 1);
        else
            verify(Math.abs(sceneX(first) - sceneX(radio.contentItem)) <= 1);
        const sheetLeft = sceneX(dialog.contentItem) - dialog.leftPadding;
        const sheetRight = sheetLeft + dialog.width;
        for (const chip of chips(dialog)) {
            verify(sceneX(chip) >= sheetLeft && sceneX(chip) + chip.width <= sheetRight, chip.objectName);
            verify(sceneX(chip) >= sceneX(group) - 1 && sceneX(chip) + chip.width <= sceneX(group) + group.width + 1, chip.objectName);
        }
    }

    // Tab goes from the Hijri switch through the three choices (and the chips, right
    // after their choice, when shown) to Cancel; Space chooses a line and turns a chip.
    function test_reachedByKeyboard() {
        const dialog = openDialog();
        part(dialog, "hijriSwitch").forceActiveFocus(Qt.TabFocusReason);
        const reach = count => {
            const names = [];
            for (let i = 0; i < count; ++i) {
                keyClick(Qt.Key_Tab);
                names.push(dialog.contentItem.Window.window.activeFocusItem.objectName);
            }
            return names;
        };
        compare(reach(4), ["leads_default", "leads_own", "leads_none", "cancelButton"]);
        keyClick(Qt.Key_Backtab);
        keyClick(Qt.Key_Backtab);
        keyClick(Qt.Key_Space);
        verify(part(dialog, "leads_own").checked);
        verify(findChild(part(dialog, "leads_own"), "focusRing").visible);
        compare(reach(7), ["leadChoice0", "leadChoice1", "leadChoice3", "leadChoice7", "leadChoice14", "leads_none", "cancelButton"]);
        keyClick(Qt.Key_Backtab);
        keyClick(Qt.Key_Backtab);
        keyClick(Qt.Key_Space);
        compare(checkedDays(dialog), [0, 1, 14]);
        keyClick(Qt.Key_Backtab);
        keyClick(Qt.Key_Return);
        compare(checkedDays(dialog), [0, 1, 7, 14]);
        const sara = save(dialog);
        compare(Array.from(Reminders.personLeads(sara)), [0, 1, 7, 14]);
    }

    // In the lowest window the app allows, the sheet stays inside it and its fields
    // scroll, with a scroll bar in the sheet's padding: the keyboard brings the last
    // choice into view, and Save stays in reach. In the default window nothing scrolls
    // and no scroll bar is shown.
    function test_aLowWindowScrollsTheFields_data() {
        return [{
                "tag": "lowest window, English",
                "height": 480,
                "arabic": false
            }, {
                "tag": "lowest window, Arabic",
                "height": 480,
                "arabic": true
            }, {
                "tag": "default window",
                "height": 0,
                "arabic": false
            },];
    }

    function test_aLowWindowScrollsTheFields(data) {
        GeneralSettings.setLanguage(data.arabic);
        const dialog = openDialog("", data.height);
        const window = dialog.contentItem.Window.window;
        verify(dialog.height <= window.height - 32, dialog.height);
        const scroller = part(dialog, "fieldsScroller");
        const scrolls = data.height > 0;
        compare(scroller.contentHeight > scroller.height, scrolls);
        const bar = part(dialog, "scrollBar");
        compare(bar.visible, scrolls);
        if (scrolls) {
            // Beside the fields on their end side, inside the sheet.
            const fieldsStart = sceneX(scroller);
            const fieldsEnd = fieldsStart + scroller.width;
            const sheetStart = sceneX(dialog.contentItem) - dialog.leftPadding;
            if (data.arabic)
                verify(sceneX(bar) + bar.width <= fieldsStart && sceneX(bar) >= sheetStart, sceneX(bar));
            else
                verify(sceneX(bar) >= fieldsEnd && sceneX(bar) + bar.width <= sheetStart + dialog.width, sceneX(bar));
        }
        const none = part(dialog, "leads_none");
        none.forceActiveFocus(Qt.TabFocusReason);
        const top = none.mapToItem(scroller, 0, 0).y;
        verify(top >= 0 && top + none.height <= scroller.height, top);
        mouseClick(none);
        verify(none.checked);
        const saveButton = part(dialog, "saveButton");
        const bottom = saveButton.mapToItem(null, 0, saveButton.height).y;
        verify(bottom <= window.height, bottom);
        const sara = save(dialog);
        compare(Array.from(Reminders.personLeads(sara)), []);
        verify(!Reminders.usesDefaultLeads(sara));
    }
}
