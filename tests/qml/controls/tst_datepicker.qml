import QtQuick
// As in the application: the Material style is loaded, with its Material 2 fonts.
import QtQuick.Controls
import QtQuick.Templates as T
import QtTest
import Kestova
import KestovaTest

// The date-picker dialog as the birth-date field uses it: the range from 1 January 1900
// to today, the initial day, picking by pointer and keyboard, the year grid, leaving
// without a date, and the Arabic layout. The app clock reads 15 March 2024.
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
        dialog.pickerState.reset(s.initial ?? new Date(1990, 2, 5), s.first ?? new Date(1900, 0, 1), new Date(2024, 2, 15));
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
}
