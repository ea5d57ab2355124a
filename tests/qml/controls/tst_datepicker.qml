import QtQuick
// As in the application: the Material style is loaded, with its Material 2 fonts.
import QtQuick.Controls
import QtQuick.Templates as T
import QtTest
import Kestova
import KestovaTest

// The date-picker dialog as the birth-date field uses it: the range from 1 January 1900
// to today, the initial day, picking by pointer and keyboard, the year grid, leaving
// without a date, the Arabic layout, the input mode with its errors, and the Hijri
// grid. Today is 15 March 2024.
TestCase {
    id: testCase
    name: "DatePickerDialog"
    width: 480
    height: 800
    visible: true
    when: windowShown

    Component {
        id: dialogComponent
        DatePickerDialog {
        }
    }
    Component {
        id: spyComponent
        SignalSpy {
        }
    }
    Component {
        id: filterComponent
        RefusedDays {
        }
    }

    property var dialog
    property var picked
    property var dismissed

    function init() {
        failOnWarning(/.?/);
        L10n.applyStoredLanguage("en");
    }

    function cleanup() {
        L10n.applyStoredLanguage("en");
    }

    // A session from `first` (1 January 1900 unless given) to today, on `initial`
    // (5 March 1990 unless given), with the day filter `filter` if given.
    function open(session) {
        const s = session ?? {};
        dialog = createTemporaryObject(dialogComponent, testCase, s.filter ? {
                "dayFilter": s.filter
            } : {});
        picked = createTemporaryObject(spyComponent, testCase, {
                "target": dialog,
                "signalName": "picked"
            });
        dismissed = createTemporaryObject(spyComponent, testCase, {
                "target": dialog,
                "signalName": "dismissed"
            });
        dialog.pickerState.reset(s.initial ?? new Date(1990, 2, 5), s.first ?? new Date(1900, 0, 1), new Date(2024, 2, 15), new Date(2024, 2, 15));
        dialog.open();
        tryCompare(dialog, "opened", true);
        return dialog;
    }

    function part(name) {
        return findChild(dialog.contentItem, name);
    }

    // The cell of day `day` of the month on screen.
    function dayCell(day) {
        const grid = part("dayGrid");
        for (let i = 0; i < grid.count; ++i) {
            const cell = grid.itemAtIndex(i);
            if (cell && cell.day === day)
                return cell;
        }
        return null;
    }

    function yearCell(year) {
        const grid = part("yearGrid");
        for (let i = 0; i < grid.count; ++i) {
            const cell = grid.itemAtIndex(i);
            if (cell && cell.year === year)
                return cell;
        }
        return null;
    }

    // The selected day as an ISO date: a C++ date reaches JavaScript as the start of its
    // day in UTC.
    function selectedDay() {
        return dialog.pickerState.selectedDate.toISOString().slice(0, 10);
    }

    function monthTitle() {
        return part("yearToggle").text;
    }

    function test_opensOnTheInitialDaysMonth() {
        open();
        compare(monthTitle(), "March 1990");
        compare(part("heading").text, "Mon, Mar 5");
        compare(part("helpText").text, "Select date");
        verify(dayCell(5).selected);
        verify(part("dayGrid").activeFocus);
        // OK without a click returns the initial day.
        mouseClick(part("okButton"));
        compare(picked.count, 1);
        compare(selectedDay(), "1990-03-05");
        compare(dismissed.count, 0);
        tryCompare(dialog, "visible", false);
    }

    function test_opensOnTodaysMonthWithTodayMarked() {
        open({
                "initial": new Date(2024, 2, 15)
            });
        compare(monthTitle(), "March 2024");
        const today = dayCell(15);
        verify(today.today);
        verify(today.selected);
        verify(!dayCell(14).today);
    }

    function test_scrimDimsTheWindow() {
        open();
        // The modal dimmer in the window's overlay: the scrim colour at 32 %.
        const overlay = T.Overlay.overlay;
        let strength = -1;
        for (let i = 0; i < overlay.children.length; ++i) {
            const item = overlay.children[i];
            if (item.color !== undefined && Qt.colorEqual(Qt.rgba(item.color.r, item.color.g, item.color.b, 1), Theme.scrim))
                strength = item.color.a * item.opacity;
        }
        fuzzyCompare(strength, 0.32, 0.01);
    }

    function test_refusesDaysOutsideTheRange_data() {
        return [{
                "tag": "after the last day",
                "initial": new Date(2024, 2, 10),
                "refused": 16,
                "accepted": 15,
                "step": "nextMonth"
            }, {
                "tag": "before the first day",
                "initial": new Date(1900, 0, 10),
                "refused": 2,
                "accepted": 3,
                "first": new Date(1900, 0, 3),
                "step": "previousMonth"
            },];
    }

    function test_refusesDaysOutsideTheRange(data) {
        open({
                "initial": data.initial,
                "first": data.first
            });
        const heading = part("heading").text;
        const refused = dayCell(data.refused);
        verify(!refused.enabled);
        compare(refused.contentItem.opacity, 0.38);
        mouseClick(refused);
        compare(part("heading").text, heading);
        // No month beyond the range either.
        verify(!part(data.step).enabled);
        mouseClick(dayCell(data.accepted));
        verify(dayCell(data.accepted).selected);
        mouseClick(part("okButton"));
        compare(picked.count, 1);
        compare(selectedDay().slice(-2), String(data.accepted).padStart(2, "0"));
    }

    function test_monthButtons() {
        open();
        mouseClick(part("nextMonth"));
        compare(monthTitle(), "April 1990");
        mouseClick(part("previousMonth"));
        mouseClick(part("previousMonth"));
        compare(monthTitle(), "February 1990");
        compare(part("previousMonth").Accessible.name, "Previous month");
        compare(part("nextMonth").Accessible.name, "Next month");
    }

    function test_yearGridTo1900AndBack() {
        open({
                "initial": new Date(2024, 2, 15)
            });
        mouseClick(part("yearToggle"));
        const years = part("yearGrid");
        verify(years.visible);
        verify(!part("dayGrid").visible);
        verify(yearCell(2024).selected);
        // Scroll to the start of the list, as a wheel or a flick would, and take 1900.
        years.positionViewAtBeginning();
        const year1900 = yearCell(1900);
        verify(year1900);
        mouseClick(year1900);
        verify(part("dayGrid").visible);
        compare(monthTitle(), "March 1900");
        // The selection stays until a day is picked.
        compare(part("heading").text, "Fri, Mar 15");

        // And back to the last year by keyboard.
        mouseClick(part("yearToggle"));
        verify(years.activeFocus);
        keyClick(Qt.Key_End);
        keyClick(Qt.Key_Return);
        compare(monthTitle(), "March 2024");
        verify(part("dayGrid").activeFocus);
    }

    function test_picksByKeyboard_data() {
        return [
            // Right and Left follow the reading direction: in Arabic, Left is the next day.
            {
                "tag": "English",
                "language": "en",
                "forward": Qt.Key_Right,
                "back": Qt.Key_Left
            }, {
                "tag": "Arabic",
                "language": "ar",
                "forward": Qt.Key_Left,
                "back": Qt.Key_Right
            },];
    }

    function test_picksByKeyboard(data) {
        L10n.applyStoredLanguage(data.language);
        open();
        keyClick(data.forward); // 6 March
        keyClick(Qt.Key_Down); // 13 March
        keyClick(Qt.Key_PageDown); // 13 April
        keyClick(data.back); // 12 April
        keyClick(data.back); // 11 April
        verify(dayCell(11).focused);
        verify(findChild(dayCell(11), "focusRing").visible);
        keyClick(Qt.Key_Return);
        compare(picked.count, 1);
        compare(selectedDay(), "1990-04-11");
        tryCompare(dialog, "visible", false);
    }

    function test_spaceSelectsWithoutClosing() {
        open();
        keyClick(Qt.Key_PageUp); // 5 February
        keyClick(Qt.Key_Up); // 29 January
        keyClick(Qt.Key_Space);
        compare(part("heading").text, "Mon, Jan 29");
        verify(dialog.opened);
        // Tab reaches the actions; the last one is OK.
        keyClick(Qt.Key_Tab);
        keyClick(Qt.Key_Tab);
        verify(part("okButton").activeFocus);
        keyClick(Qt.Key_Space);
        compare(picked.count, 1);
        compare(selectedDay(), "1990-01-29");
    }

    function test_leavingReturnsNothing_data() {
        return [{
                "tag": "Cancel",
                "how": "cancel"
            }, {
                "tag": "Escape",
                "how": "escape"
            }, {
                "tag": "a click outside",
                "how": "outside"
            },];
    }

    function test_leavingReturnsNothing(data) {
        open();
        mouseClick(dayCell(20));
        if (data.how === "cancel")
            mouseClick(part("cancelButton"));
        else if (data.how === "escape")
            keyClick(Qt.Key_Escape);
        else {
            // Once a double click's time has passed: its second press must not close it.
            tryCompare(dialog, "settling", false);
            mouseClick(testCase, 5, 5);
        }
        tryCompare(dialog, "visible", false);
        compare(dismissed.count, 1);
        compare(picked.count, 0);
    }

    function test_dayFilterTakesDaysOut() {
        const filter = createTemporaryObject(filterComponent, testCase, {
                "days": ["1990-03-06"]
            });
        open({
                "filter": filter
            });
        verify(!dayCell(6).enabled);
        keyClick(Qt.Key_Right);
        verify(dayCell(7).focused);
        // A filter that changes while the dialog is open takes effect at once.
        filter.days = ["1990-03-06", "1990-03-08"];
        verify(!dayCell(8).enabled);
    }

    function test_cellsAreNamedAndPressable() {
        open();
        const cell = dayCell(20);
        compare(cell.Accessible.role, Accessible.Button);
        compare(cell.Accessible.name, "Tuesday, March 20, 1990");
        cell.accessiblePressAction();
        compare(part("heading").text, "Tue, Mar 20");
        compare(part("yearToggle").Accessible.name, "March 1990");
        compare(part("okButton").Accessible.name, "OK");
        // The weekday initials over the grid are column headers read by their full names.
        const headers = Array.from(part("weekdayHeaders").children).filter(child => child.Accessible.role === Accessible.ColumnHeader);
        compare(headers.map(header => header.Accessible.name), ["Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"]);
        compare(headers.map(header => header.text), ["S", "M", "T", "W", "T", "F", "S"]);
    }

    function test_arabicRunsRightToLeft() {
        L10n.applyStoredLanguage("ar");
        open();
        compare(monthTitle(), "مارس ١٩٩٠");
        compare(part("heading").text, "الاثنين، ٥ مارس");
        compare(part("okButton").text, "حسنًا");
        compare(part("cancelButton").text, "إلغاء");
        // 1 and 2 March 1990 were a Thursday and a Friday: the later day stands further
        // left. Weeks start on Saturday (3 March), in the rightmost column.
        const x = day => dayCell(day).mapToItem(null, 0, 0).x;
        verify(x(1) > x(2));
        compare(x(3), x(10));
        verify(x(3) > x(1));
        verify(x(4) < x(3));
        compare(dayCell(5).label, "٥");
        // The actions stand at the end edge: the left.
        verify(part("okButton").mapToItem(null, 0, 0).x < part("cancelButton").mapToItem(null, 0, 0).x);
        verify(part("previousMonth").mapToItem(null, 0, 0).x > part("nextMonth").mapToItem(null, 0, 0).x);
    }

    function typeText(text) {
        for (const c of text)
            keyClick(c);
    }

    // The grid's button to the input mode, then the field, its text selected.
    function openInput(session) {
        open(session);
        mouseClick(part("modeToggle"));
        const field = part("dateInput");
        tryVerify(() => field.activeFocus);
        return field;
    }

    function test_typedDayIsPickedByEnterOrOk_data() {
        return [{
                "tag": "English, Enter",
                "language": "en",
                "shown": "03/05/1990",
                "typed": "7/4/1985",
                "how": "enter"
            }, {
                "tag": "English, OK",
                "language": "en",
                "shown": "03/05/1990",
                "typed": "07/04/1985",
                "how": "ok"
            }, {
                "tag": "Arabic, Enter",
                "language": "ar",
                "shown": "٠٥\u200F/٠٣\u200F/١٩٩٠",
                "typed": "04/07/1985",
                "how": "enter"
            },];
    }

    function test_typedDayIsPickedByEnterOrOk(data) {
        L10n.applyStoredLanguage(data.language);
        const field = openInput();
        compare(field.text, data.shown);
        compare(field.selectedText, data.shown);
        // What is typed replaces the selected text.
        typeText(data.typed);
        compare(field.text, data.typed);
        verify(part("okButton").enabled);
        if (data.how === "enter")
            keyClick(Qt.Key_Return);
        else
            mouseClick(part("okButton"));
        compare(picked.count, 1);
        compare(selectedDay(), "1985-07-04");
        tryCompare(dialog, "visible", false);
        compare(dismissed.count, 0);
        // Typed, the date was the keyboard's: the opener shows its ring again.
        verify(dialog.leftByKeyboard);
    }

    function test_wrongDatesShowUnderTheFieldAndKeepOkDisabled_data() {
        return [{
                "tag": "not a day",
                "language": "en",
                "typed": "02/30/1990",
                "error": "Type the date as mm/dd/yyyy"
            }, {
                "tag": "after today",
                "language": "en",
                "typed": "03/16/2024",
                "error": "Choose a day from 1 January 1900 to today"
            }, {
                "tag": "not a day, Arabic",
                "language": "ar",
                "typed": "31/04/1990",
                "error": "اكتب التاريخ بالشكل يوم/شهر/سنة"
            }, {
                "tag": "before 1900, Arabic",
                "language": "ar",
                "typed": "31/12/1899",
                "error": "اختر يومًا من ١ يناير ١٩٠٠ إلى اليوم"
            },];
    }

    function test_wrongDatesShowUnderTheFieldAndKeepOkDisabled(data) {
        L10n.applyStoredLanguage(data.language);
        const field = openInput();
        const line = findChild(field, "supportingText");
        const hint = data.language === "ar" ? "يوم/شهر/سنة" : "mm/dd/yyyy";
        compare(line.text, hint);
        typeText(data.typed);
        compare(line.text, data.error);
        compare(line.color, Theme.error);
        compare(field.Accessible.description, data.error);
        verify(!part("okButton").enabled);
        // Enter keeps the dialog open with the error; nothing is picked.
        keyClick(Qt.Key_Return);
        verify(dialog.opened);
        compare(picked.count, 0);
        compare(line.text, data.error);
        compare(selectedDay(), "1990-03-05");
    }

    function test_enterOnAnUnfinishedDateTellsTheForm() {
        const field = openInput();
        const line = findChild(field, "supportingText");
        typeText("03/05/19");
        // Not finished: the hint stays, OK waits.
        compare(line.text, "mm/dd/yyyy");
        verify(!part("okButton").enabled);
        keyClick(Qt.Key_Enter);
        compare(line.text, "Type the date as mm/dd/yyyy");
        compare(picked.count, 0);
        // Typed on to a day, the error goes and OK picks it.
        typeText("85");
        compare(line.text, "mm/dd/yyyy");
        mouseClick(part("okButton"));
        compare(picked.count, 1);
        compare(selectedDay(), "1985-03-05");
    }

    function test_theToggleNamesWhereItLeads_data() {
        return [{
                "tag": "English",
                "language": "en",
                "toInput": "Type the date",
                "toCalendar": "Show the calendar",
                "help": "Enter date",
                "label": "Date"
            }, {
                "tag": "Arabic",
                "language": "ar",
                "toInput": "اكتب التاريخ",
                "toCalendar": "اعرض التقويم",
                "help": "إدخال التاريخ",
                "label": "التاريخ"
            },];
    }

    function test_theToggleNamesWhereItLeads(data) {
        L10n.applyStoredLanguage(data.language);
        open();
        const toggle = part("modeToggle");
        compare(toggle.Accessible.role, Accessible.Button);
        compare(toggle.Accessible.name, data.toInput);
        verify(!part("dateInput").visible);
        toggle.accessiblePressAction();
        compare(toggle.Accessible.name, data.toCalendar);
        compare(part("helpText").text, data.help);
        compare(dialog.title, data.help);
        const field = part("dateInput");
        verify(field.visible);
        compare(field.Accessible.name, data.label);
        verify(!part("dayGrid").visible);
        verify(!part("yearToggle").visible);
        // The input mode is shorter than the grid, with the actions still in it.
        tryVerify(() => dialog.height < 400);
        verify(part("okButton").mapToItem(dialog.contentItem, 0, 0).y < dialog.height);
        toggle.accessiblePressAction();
        verify(part("dayGrid").visible);
        verify(part("dayGrid").activeFocus);
        compare(toggle.Accessible.name, data.toInput);
    }

    function test_inputModeByKeyboard_data() {
        return [{
                "tag": "English",
                "language": "en"
            }, {
                "tag": "Arabic",
                "language": "ar"
            },];
    }

    // Tab from the field goes to Cancel and OK, then round to the calendar choice and the
    // toggle; Escape leaves.
    function test_inputModeByKeyboard(data) {
        L10n.applyStoredLanguage(data.language);
        open();
        const toggle = part("modeToggle");
        toggle.forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Space);
        const field = part("dateInput");
        tryVerify(() => field.activeFocus);
        keyClick(Qt.Key_Tab);
        verify(part("cancelButton").activeFocus);
        keyClick(Qt.Key_Tab);
        verify(part("okButton").activeFocus);
        keyClick(Qt.Key_Backtab);
        keyClick(Qt.Key_Backtab);
        verify(field.activeFocus);
        keyClick(Qt.Key_Backtab);
        verify(toggle.activeFocus);
        keyClick(Qt.Key_Backtab);
        verify(findChild(part("calendarChoice"), "segment0").activeFocus);
        keyClick(Qt.Key_Escape);
        tryCompare(dialog, "visible", false);
        compare(dismissed.count, 1);
        compare(picked.count, 0);
    }

    function test_hijriGrid_data() {
        return [{
                "tag": "English",
                "language": "en",
                "gregorian": "Gregorian",
                "hijri": "Hijri",
                "title": "Sha'aban 1410",
                "next": "Ramadan 1410",
                "firstLabel": "1",
                "firstName": "1 Ramadan 1410, Tuesday, March 27, 1990"
            }, {
                "tag": "Arabic",
                "language": "ar",
                "gregorian": "ميلادي",
                "hijri": "هجري",
                "title": "شعبان ١٤١٠",
                "next": "رمضان ١٤١٠",
                "firstLabel": "١",
                "firstName": "١ رمضان ١٤١٠، الثلاثاء، ٢٧ مارس ١٩٩٠"
            },];
    }

    function test_hijriGrid(data) {
        L10n.applyStoredLanguage(data.language);
        open();
        const choice = part("calendarChoice");
        const gregorian = findChild(choice, "segment0");
        const hijri = findChild(choice, "segment1");
        compare(gregorian.Accessible.role, Accessible.RadioButton);
        compare(hijri.Accessible.role, Accessible.RadioButton);
        compare(gregorian.Accessible.name, data.gregorian);
        compare(hijri.Accessible.name, data.hijri);
        verify(gregorian.checked);
        verify(!hijri.checked);
        mouseClick(hijri);
        verify(hijri.checked);
        verify(!gregorian.checked);
        verify(dialog.pickerState.hijri);
        // 5 March 1990 was 8 Sha'ban 1410, and stays selected.
        compare(monthTitle(), data.title);
        verify(dayCell(8).selected);
        mouseClick(part("nextMonth"));
        compare(monthTitle(), data.next);
        const first = dayCell(1);
        compare(first.label, data.firstLabel);
        compare(first.Accessible.name, data.firstName);
        mouseClick(first);
        mouseClick(part("okButton"));
        compare(picked.count, 1);
        // The pick is the Gregorian day.
        compare(selectedDay(), "1990-03-27");
    }

    function test_calendarChoiceByKeyboard_data() {
        return [{
                "tag": "English",
                "language": "en",
                "forward": Qt.Key_Right,
                "back": Qt.Key_Left
            }, {
                "tag": "Arabic",
                "language": "ar",
                "forward": Qt.Key_Left,
                "back": Qt.Key_Right
            },];
    }

    // The choice is one stop of the Tab chain; the arrows choose the segment beside in
    // the reading direction, and the ring goes round the whole pill.
    function test_calendarChoiceByKeyboard(data) {
        L10n.applyStoredLanguage(data.language);
        open();
        const choice = part("calendarChoice");
        const gregorian = findChild(choice, "segment0");
        const hijri = findChild(choice, "segment1");
        // Segment order follows the reading direction.
        if (data.language === "ar")
            verify(gregorian.mapToItem(null, 0, 0).x > hijri.mapToItem(null, 0, 0).x);
        else
            verify(gregorian.mapToItem(null, 0, 0).x < hijri.mapToItem(null, 0, 0).x);
        part("modeToggle").forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Backtab);
        verify(gregorian.activeFocus);
        verify(findChild(choice, "focusRing").visible);
        keyClick(data.forward);
        verify(hijri.activeFocus);
        verify(hijri.checked);
        verify(dialog.pickerState.hijri);
        keyClick(data.forward); // no segment beyond
        verify(hijri.activeFocus);
        keyClick(data.back);
        verify(gregorian.checked);
        verify(!dialog.pickerState.hijri);
        // From the chosen segment, Tab goes on to the toggle.
        keyClick(Qt.Key_Tab);
        verify(part("modeToggle").activeFocus);
    }

    function test_hijriKeysAndTypedDates() {
        open();
        mouseClick(findChild(part("calendarChoice"), "segment1"));
        part("dayGrid").forceActiveFocus();
        // A Hijri year on with Shift+Page Down: 8 Sha'ban 1411.
        keyClick(Qt.Key_PageDown, Qt.ShiftModifier);
        compare(monthTitle(), "Sha'aban 1411");
        verify(dayCell(8).focused);
        // Typed, a Hijri day is day first and picked as the Gregorian one.
        mouseClick(part("modeToggle"));
        const field = part("dateInput");
        tryVerify(() => field.activeFocus);
        compare(findChild(field, "supportingText").text, "dd/mm/yyyy");
        compare(field.text, "08/08/1410");
        typeText("01/09/1420");
        keyClick(Qt.Key_Return);
        compare(picked.count, 1);
        compare(selectedDay(), "1999-12-09");
    }
}
