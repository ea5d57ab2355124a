import QtQuick
import QtQuick.Controls
import QtTest
import Kestova
import KestovaTest

// The person dialog's birth date through the date dialog it shares with the home page:
// a day typed in its input mode and a day picked in its Hijri grid, each shown in the
// field as the Gregorian day and saved with the person, in both languages. The clock
// reads 15 March 2024.
TestCase {
    id: testCase

    name: "PersonDateDialog"
    when: windowShown

    Component {
        id: appComponent
        MyApp {
        }
    }

    SignalSpy {
        id: savedSpy
        signalName: "saved"
    }

    function init() {
        failOnWarning(/.?/);
        GeneralSettings.resetGeneralSettings();
        GeneralSettings.setLanguage(false);
        TestSupport.pinDay(2024, 3, 15);
        TestSupport.clearPeople();
    }

    // The People page's dialog, open to add with `birth` prefilled.
    function openPersonDialog(birth) {
        const app = createTemporaryObject(appComponent, testCase, {
                "width": 480,
                "height": 800
            });
        verify(app);
        const page = app.navigator.push(Qt.resolvedUrl("qrc:/qt/qml/Kestova/pages/PeopleScreen.qml"), {}, StackView.Immediate);
        verify(page);
        waitForRendering(app.contentItem);
        const dialog = page.dialog;
        savedSpy.target = dialog;
        savedSpy.clear();
        dialog.openToAdd(birth);
        tryVerify(() => dialog.opened);
        return dialog;
    }

    function part(item, name) {
        const found = findChild(item, name);
        verify(found, name);
        return found;
    }

    // The date dialog, opened by the field's calendar button.
    function openDateDialog(personDialog) {
        const field = part(personDialog.contentItem, "dateField");
        mouseClick(part(field, "calendarButton"));
        tryVerify(() => field.dialog && field.dialog.opened);
        return field.dialog;
    }

    function typeText(text) {
        for (const c of text)
            keyClick(c);
    }

    function save(personDialog) {
        mouseClick(part(personDialog.contentItem, "saveButton"));
        compare(savedSpy.count, 1);
        tryVerify(() => !personDialog.visible);
        return People.personById(savedSpy.signalArguments[0][0]);
    }

    function test_aTypedDayIsTheBirthDate_data() {
        return [{
                "tag": "English",
                "arabic": false,
                "shown": "03/05/1990",
                "typed": "07/04/1985",
                "field": "4 July, 1985"
            }, {
                "tag": "Arabic",
                "arabic": true,
                "shown": "٠٥\u200F/٠٣\u200F/١٩٩٠",
                "typed": "04/07/1985",
                "field": "٤ يوليو, ١٩٨٥"
            },];
    }

    function test_aTypedDayIsTheBirthDate(data) {
        GeneralSettings.setLanguage(data.arabic);
        const personDialog = openPersonDialog(new Date(1990, 2, 5));
        personDialog.name = "Sara";
        const dateDialog = openDateDialog(personDialog);
        mouseClick(part(dateDialog.contentItem, "modeToggle"));
        const input = part(dateDialog.contentItem, "dateInput");
        tryVerify(() => input.activeFocus);
        compare(input.text, data.shown);
        typeText(data.typed);
        keyClick(Qt.Key_Return);
        tryCompare(dateDialog, "visible", false);
        // The person dialog stays, with the day in its field and the focus back on the
        // button that opened the date dialog.
        verify(personDialog.opened);
        const field = part(personDialog.contentItem, "dateField");
        tryVerify(() => part(field, "calendarButton").activeFocus);
        compare(field.pickedDateText, data.field);
        const person = save(personDialog);
        compare(person["name"], "Sara");
        compare(person["birthDate"].toISOString().slice(0, 10), "1985-07-04");
    }

    function test_aHijriDayIsSavedAsItsGregorianDay_data() {
        return [{
                "tag": "English",
                "arabic": false,
                "title": "Ramadan 1410",
                "field": "27 March, 1990"
            }, {
                "tag": "Arabic",
                "arabic": true,
                "title": "رمضان ١٤١٠",
                "field": "٢٧ مارس, ١٩٩٠"
            },];
    }

    function test_aHijriDayIsSavedAsItsGregorianDay(data) {
        GeneralSettings.setLanguage(data.arabic);
        const personDialog = openPersonDialog(new Date(1990, 2, 5));
        personDialog.name = "Omar";
        const dateDialog = openDateDialog(personDialog);
        mouseClick(part(part(dateDialog.contentItem, "calendarChoice"), "segment1"));
        mouseClick(part(dateDialog.contentItem, "nextMonth"));
        compare(part(dateDialog.contentItem, "yearToggle").text, data.title);
        // 1 Ramadan 1410: the first day cell of the month.
        const grid = part(dateDialog.contentItem, "dayGrid");
        let first = null;
        for (let i = 0; i < grid.count && !first; ++i) {
            const cell = grid.itemAtIndex(i);
            if (cell && cell.day === 1)
                first = cell;
        }
        verify(first);
        mouseClick(first);
        mouseClick(part(dateDialog.contentItem, "okButton"));
        tryCompare(dateDialog, "visible", false);
        compare(part(personDialog.contentItem, "dateField").pickedDateText, data.field);
        const person = save(personDialog);
        compare(person["birthDate"].toISOString().slice(0, 10), "1990-03-27");
    }
}
