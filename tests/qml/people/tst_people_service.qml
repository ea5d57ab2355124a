// The People singleton from QML: its open, the list model's roles in order, the dialog's
// checks, remove with undo, and the search.
import QtQuick
import QtTest
import Kestova

TestCase {
    id: testCase
    name: "PeopleService"
    when: windowShown

    Repeater {
        id: rows
        model: People.model
        delegate: PersonRoles {
        }
    }

    // The row at `index`, typed, so that the lint checks the roles read from it.
    function row(index: int): PersonRoles {
        return rows.itemAt(index) as PersonRoles;
    }

    function initTestCase() {
        People.open();
        tryCompare(People, "status", People.Ready);
        compare(People.loadError, "");
    }

    function init() {
        failOnWarning(/.?/);
    }

    // Each test starts from an empty book, whatever the last one left.
    function cleanup() {
        People.filter = "";
        while (rows.count > 0)
            People.remove(rows.itemAt(0).objectName);
        People.dismissRemoved();
    }

    function test_rolesInBirthdayOrder() {
        const sara = People.add("  Sara Ali ", new Date(1990, 11, 20));
        const omar = People.add("Omar", new Date(1985, 11, 17));
        verify(sara !== "" && omar !== "");
        compare(People.count, 2);
        compare(rows.count, 2);
        const first = row(0);
        compare(first.id, omar);
        compare(first.name, "Omar");
        compare(first.initials, "O");
        compare(first.daysUntil, 0);
        compare(first.nextBirthdayText, "Turns 41 today");
        compare(first.accessibleName, "Omar, Turns 41 today");
        const second = row(1);
        compare(second.name, "Sara Ali");
        compare(second.initials, "SA");
        compare(second.nextBirthdayText, "Turns 36 in 3 days");
        compare(second.birthDateText, "Dec 20, 1990");
        compare(second.birthDate.getFullYear(), 1990);
        compare(People.personById(sara).name, "Sara Ali");
    }

    function test_dialogChecks_data() {
        return [{
                "tag": "empty name",
                "name": "  ",
                "date": new Date(1990, 0, 1),
                "nameError": "Enter a name",
                "dateError": ""
            }, {
                "tag": "future date",
                "name": "Sara",
                "date": new Date(2026, 11, 18),
                "nameError": "",
                "dateError": "Choose a date that is not in the future"
            }, {
                "tag": "before 1900",
                "name": "Sara",
                "date": new Date(1899, 11, 31),
                "nameError": "",
                "dateError": "Choose a date from 1 January 1900 on"
            },];
    }

    function test_dialogChecks(data) {
        compare(People.nameError(data.name), data.nameError);
        compare(People.birthDateError(data.date), data.dateError);
        compare(People.add(data.name, data.date), "");
        compare(People.count, 0);
    }

    function test_removeAndUndo() {
        const sara = People.add("Sara", new Date(1990, 2, 5));
        People.remove(sara);
        compare(rows.count, 0);
        verify(People.canUndoRemove);
        compare(People.removedText, "Removed Sara");
        People.undoRemove();
        compare(rows.count, 1);
        compare(row(0).id, sara);
        verify(!People.canUndoRemove);
        compare(People.removedText, "");
    }

    function test_search() {
        const zoe = People.add("Zoë", new Date(1990, 0, 1));
        const emile = People.add("Émile", new Date(1990, 0, 2));
        People.filter = "zoe";
        compare(rows.count, 1);
        compare(People.model.count, 1);
        compare(People.count, 2);
        People.filter = "";
        compare(rows.count, 2);
        compare(row(0).id, zoe);
        compare(row(1).id, emile);
    }
}
