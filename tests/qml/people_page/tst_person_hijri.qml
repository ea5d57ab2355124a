import QtQuick
import QtQuick.Controls
import QtTest
import Kestova
import KestovaTest

// The person dialog's switch "Also remind on the Hijri birthday": saved with the person
// through Reminders, shown again when the person is edited, and at rest with its reason
// for a birth date outside the years of the Hijri table. The clock reads 15 March 2024.
TestCase {
    id: testCase

    name: "PersonHijri"
    when: windowShown

    Component {
        id: appComponent
        MyApp {
        }
    }

    property var page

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
    }

    // The People page's dialog, open to add with `birth` prefilled, or on `editId`.
    function openDialog(birth, editId) {
        const app = createTemporaryObject(appComponent, testCase);
        verify(app);
        const page = app.navigator.push(Qt.resolvedUrl("qrc:/qt/qml/Kestova/pages/PeopleScreen.qml"), {}, StackView.Immediate);
        verify(page);
        waitForRendering(app.contentItem);
        testCase.page = page;
        const dialog = page.dialog;
        savedSpy.target = dialog;
        savedSpy.clear();
        if (editId)
            dialog.openToEdit(editId);
        else
            dialog.openToAdd(birth);
        tryVerify(() => dialog.opened);
        return dialog;
    }

    function part(dialog, name) {
        const found = findChild(dialog.contentItem, name);
        verify(found, name);
        return found;
    }

    function save(dialog) {
        mouseClick(part(dialog, "saveButton"));
        compare(savedSpy.count, 1);
        tryVerify(() => !dialog.visible);
        return savedSpy.signalArguments[0][0];
    }

    function test_theChoiceIsSavedWithThePerson() {
        let dialog = openDialog(new Date(1990, 2, 5));
        dialog.name = "Sara";
        const hijri = part(dialog, "hijriSwitch");
        verify(hijri.enabled);
        verify(!hijri.checked);
        compare(hijri.subtitle, "");
        mouseClick(hijri);
        verify(hijri.checked);
        const sara = save(dialog);
        verify(Reminders.hijriChosen(sara));

        // Edited, the dialog shows the choice; turned off and saved, it is gone.
        dialog = openDialog(null, sara);
        const again = part(dialog, "hijriSwitch");
        verify(again.checked);
        mouseClick(again);
        save(dialog);
        verify(!Reminders.hijriChosen(sara));
        // Cancel keeps what was saved.
        dialog = openDialog(null, sara);
        mouseClick(part(dialog, "hijriSwitch"));
        mouseClick(part(dialog, "cancelButton"));
        verify(!Reminders.hijriChosen(sara));
    }

    function test_atRestWithItsReasonOutsideTheTable_data() {
        return [{
                "tag": "English",
                "arabic": false,
                "reason": "Hijri birthdays are known from Mar 14, 1937 on",
                "start": "Hijri birthdays are known from "
            }, {
                "tag": "Arabic",
                "arabic": true,
                "start": "أعياد الميلاد الهجرية معروفة بدءًا من "
            },];
    }

    function test_atRestWithItsReasonOutsideTheTable(data) {
        GeneralSettings.setLanguage(data.arabic);
        const dialog = openDialog(new Date(1930, 0, 1));
        dialog.name = "Omar";
        const hijri = part(dialog, "hijriSwitch");
        verify(!hijri.enabled);
        // The first day the table knows, as the People rows write dates.
        verify(hijri.subtitle.startsWith(data.start), hijri.subtitle);
        if (data.reason)
            compare(hijri.subtitle, data.reason);
        compare(hijri.Accessible.description, hijri.subtitle);
        compare(hijri.Accessible.name, L10n.table.hijriReminderSwitch);
        mouseClick(hijri);
        verify(!hijri.checked);
        const omar = save(dialog);
        verify(!Reminders.hijriChosen(omar));
    }

    // The switch is reached by Tab from the date field and turned by Space.
    function test_reachedAndTurnedByKeyboard() {
        const dialog = openDialog(new Date(1990, 2, 5));
        dialog.name = "Sara";
        const hijri = part(dialog, "hijriSwitch");
        let reached = false;
        for (let i = 0; i < 6 && !reached; ++i) {
            keyClick(Qt.Key_Tab);
            reached = hijri.activeFocus;
        }
        verify(reached);
        keyClick(Qt.Key_Space);
        verify(hijri.checked);
        keyClick(Qt.Key_Tab);
        verify(part(dialog, "leads_default").activeFocus);
    }
    function test_theRowTellsTheDaysToTheHijriBirthday_data() {
        return [{
                "tag": "English",
                "arabic": false,
                "text": "Hijri birthday in 15 days",
                "comma": ", "
            }, {
                "tag": "Arabic",
                "arabic": true,
                "text": "عيد الميلاد الهجري بعد 15 يومًا",
                "comma": "، "
            },];
    }

    // Born on 1 Shawwal 1445 (10 April 2024); 1 Shawwal 1446 is 30 March 2025.
    function test_theRowTellsTheDaysToTheHijriBirthday(data) {
        GeneralSettings.setLanguage(data.arabic);
        TestSupport.pinDay(2025, 3, 15);
        let dialog = openDialog(new Date(2024, 3, 10));
        dialog.name = "Nadia";
        mouseClick(part(dialog, "hijriSwitch"));
        const nadia = save(dialog);
        const list = findChild(testCase.page, "peopleList");
        const row = () => list.itemAtIndex(People.model.indexOf(nadia));
        tryVerify(() => row() && findChild(row(), "hijriBirthday").visible);
        compare(findChild(row(), "hijriBirthday").text, data.text);
        compare(row().height, 108);
        verify(row().Accessible.description.endsWith(data.comma + data.text), row().Accessible.description);
        // Chosen no more: the row is back to three lines.
        savedSpy.clear();
        dialog.openToEdit(nadia);
        tryVerify(() => dialog.opened);
        mouseClick(part(dialog, "hijriSwitch"));
        save(dialog);
        tryVerify(() => !findChild(row(), "hijriBirthday").visible);
        compare(row().height, 88);
        compare(row().Accessible.description, People.model.count > 0 ? row().birthDateText : "");
    }
}
