import QtQuick
import QtQuick.Controls
import QtTest
import Kestova
import KestovaTest

// The People page on the real root, opened from the home page's People button: the
// empty page, adding (by the button and by Enter, the date taken from the home page),
// the dialog's refusals, editing from the row menu, removing with the undo snackbar,
// the search above eight people, a person opened on the home page, and the whole page
// by keyboard in both reading directions. The clock reads 15 March 2024, noon.
TestCase {
    id: testCase

    name: "People"
    when: windowShown

    Component {
        id: appComponent
        MyApp {
        }
    }

    property var app
    property var home
    property var page

    function init() {
        failOnWarning(/.?/);
        GeneralSettings.resetGeneralSettings();
        GeneralSettings.setLanguage(false);
        TestSupport.pinDay(2024, 3, 15);
        TestSupport.clearPeople();
    }

    // The window with the home page, optionally with a birth date on it, then the
    // People page opened by its button.
    function openPeople(homeDate) {
        app = createTemporaryObject(appComponent, testCase, {
                "width": 480,
                "height": 800
            });
        verify(app);
        home = app.navigator.currentItem;
        waitForRendering(app.contentItem);
        if (homeDate)
            home.showBirthDate(homeDate);
        mouseClick(findChild(home, "peopleButton"));
        tryVerify(() => app.navigator.depth === 2 && !app.navigator.busy);
        page = app.navigator.currentItem;
        compare(page.objectName, "peopleScreen");
        waitForRendering(app.contentItem);
        return page;
    }

    function part(name) {
        const item = findChild(page, name);
        verify(item, name);
        return item;
    }
    function dialogPart(name) {
        const item = findChild(page.dialog.contentItem, name);
        verify(item, name);
        return item;
    }
    // The row delegates in list order (the view keeps others around for reuse).
    function rows() {
        const list = page.list;
        const out = [];
        for (let i = 0; i < list.count; ++i) {
            list.positionViewAtIndex(i, ListView.Contain);
            out.push(list.itemAtIndex(i));
        }
        return out;
    }
    function rowNames() {
        return rows().map(row => findChild(row, "name").text);
    }
    // Tab from the page's start until a row has the focus, as a keyboard user goes.
    function tabToTheList() {
        for (let i = 0; i < 4 && !page.list.activeFocus; ++i)
            keyClick(Qt.Key_Tab);
        verify(page.list.activeFocus, "Tab reaches the list");
    }
    function typeText(text) {
        for (const c of text)
            keyClick(c);
    }
    function addByDialog(name, date) {
        mouseClick(part("addPersonButton"));
        tryCompare(page.dialog, "opened", true);
        if (date)
            dialogPart("dateField").setDate(date);
        typeText(name);
        keyClick(Qt.Key_Return);
        tryCompare(page.dialog, "visible", false);
    }

    function test_anEmptyPageSaysSoAndOffersAdd() {
        openPeople();
        compare(People.count, 0);
        const empty = part("emptyState");
        verify(empty.visible);
        compare(part("emptyTitle").text, L10n.table.noPeopleYet);
        const fab = part("addPersonButton");
        verify(fab.visible && fab.enabled);
        compare(fab.Accessible.name, L10n.table.addPersonLabel);
        compare(fab.height, 56);
        verify(!part("searchField").visible);
        addByDialog("Sara", new Date(1990, 4, 20));
        verify(!empty.visible);
    }

    // Everyone removed from elsewhere while the dialog is up, then the language and the
    // width change: the page still says that no one is saved.
    function test_theEmptyPageFollowsTheBookBehindTheDialog() {
        People.add("Sara", new Date(1990, 4, 20));
        People.add("Omar", new Date(1985, 3, 1));
        openPeople();
        app.width = 1200;
        page.addPerson();
        tryCompare(page.dialog, "opened", true);
        TestSupport.clearPeople();
        GeneralSettings.setLanguage(true);
        app.width = 360;
        page.dialog.close();
        tryCompare(page.dialog, "visible", false);
        verify(part("emptyState").visible);
        compare(part("emptyTitle").text, L10n.table.noPeopleYet);
    }

    function test_addingTakesTheHomePageDate_data() {
        return [{
                "tag": "Save button",
                "enter": false
            }, {
                "tag": "Enter in the name field",
                "enter": true
            },];
    }

    function test_addingTakesTheHomePageDate(data) {
        openPeople(new Date(1990, 4, 20));
        mouseClick(part("addPersonButton"));
        tryCompare(page.dialog, "opened", true);
        const nameField = dialogPart("nameField");
        verify(nameField.activeFocus);
        compare(dialogPart("dialogTitle").text, L10n.table.addPersonLabel);
        // The sheet holds everything the dialog shows, down to its buttons.
        const sheet = page.dialog.background;
        const save = dialogPart("saveButton");
        verify(save.mapToItem(sheet, 0, save.height).y <= sheet.height);
        verify(sheet.width <= app.width && sheet.height <= app.height);
        // The home page's date is already in the date field.
        compare(dialogPart("dateField").pickedDate.getFullYear(), 1990);
        compare(dialogPart("dateField").pickedDateText, "20 May, 1990");
        typeText("Sara");
        if (data.enter)
            keyClick(Qt.Key_Return);
        else
            mouseClick(dialogPart("saveButton"));
        tryCompare(page.dialog, "visible", false);
        compare(People.count, 1);
        const row = rows()[0];
        compare(findChild(row, "name").text, "Sara");
        compare(findChild(row, "initials").text, "S");
        compare(findChild(row, "nextBirthday").text, "Turns 34 in 2 months, 5 days");
        compare(row.Accessible.role, Accessible.ListItem);
        verify(row.Accessible.name.startsWith("Sara"));
        verify(row.Accessible.name.includes("Turns 34"));
    }

    function test_refusalsShowUnderTheirField_data() {
        return [{
                "tag": "no name",
                "name": "",
                "date": new Date(1990, 4, 20),
                "field": "name"
            }, {
                "tag": "only spaces",
                "name": "   ",
                "date": new Date(1990, 4, 20),
                "field": "name"
            }, {
                "tag": "no date",
                "name": "Sara",
                "date": null,
                "field": "date"
            },];
    }

    function test_refusalsShowUnderTheirField(data) {
        openPeople(data.date);
        mouseClick(part("addPersonButton"));
        tryCompare(page.dialog, "opened", true);
        typeText(data.name);
        mouseClick(dialogPart("saveButton"));
        // Nothing saved, the dialog stays with the reason under the field.
        verify(page.dialog.visible);
        compare(People.count, 0);
        const nameError = findChild(dialogPart("nameField"), "supportingText");
        const dateError = dialogPart("dateError");
        if (data.field === "name") {
            verify(nameError.visible);
            compare(nameError.text, People.nameError(data.name));
            verify(nameError.text.length > 0);
            compare(dialogPart("nameField").Accessible.description, nameError.text);
            verify(dialogPart("nameField").activeFocus);
            // Correcting the name takes the error away at once.
            typeText("Omar");
            verify(!nameError.visible);
        } else {
            verify(!nameError.visible);
            compare(dateError.text, People.birthDateError(new Date(NaN)));
            verify(dateError.text.length > 0);
        }
        // Escape leaves without saving.
        keyClick(Qt.Key_Escape);
        tryCompare(page.dialog, "visible", false);
        compare(People.count, 0);
        compare(app.navigator.depth, 2);
    }

    function test_editFromTheRowMenu() {
        People.add("Sara", new Date(1990, 4, 20));
        People.add("Omar", new Date(1985, 3, 1));
        openPeople();
        compare(rowNames(), ["Omar", "Sara"]);
        const sara = rows()[1];
        mouseClick(findChild(sara, "moreButton"));
        const menu = part("rowMenu");
        tryCompare(menu, "opened", true);
        mouseClick(findChild(menu.contentItem, "editItem"));
        tryCompare(page.dialog, "opened", true);
        compare(dialogPart("dialogTitle").text, L10n.table.editPersonTitle);
        const nameField = dialogPart("nameField");
        compare(nameField.text, "Sara");
        compare(dialogPart("dateField").pickedDateText, "20 May, 1990");
        nameField.selectAll();
        typeText("Sarah");
        dialogPart("dateField").setDate(new Date(1990, 2, 16));
        mouseClick(dialogPart("saveButton"));
        tryCompare(page.dialog, "visible", false);
        compare(People.count, 2);
        // The next birthday is now tomorrow: Sarah moves to the top.
        compare(rowNames(), ["Sarah", "Omar"]);
        compare(findChild(rows()[0], "birthDate").text.includes("1990"), true);
        compare(page.list.currentIndex, 0);
    }

    function test_removeAndUndo_data() {
        return [{
                "tag": "row menu",
                "by": "menu"
            }, {
                "tag": "Delete key",
                "by": "key"
            },];
    }

    function test_removeAndUndo(data) {
        People.add("Sara", new Date(1990, 4, 20));
        People.add("Omar", new Date(1985, 3, 1));
        openPeople();
        const sara = rows()[1];
        if (data.by === "menu") {
            mouseClick(findChild(sara, "moreButton"));
            tryCompare(part("rowMenu"), "opened", true);
            mouseClick(findChild(part("rowMenu").contentItem, "deleteItem"));
        } else {
            page.list.currentIndex = 1;
            page.list.forceActiveFocus(Qt.TabFocusReason);
            verify(sara.activeFocus);
            keyClick(Qt.Key_Delete);
        }
        compare(People.count, 1);
        compare(rowNames(), ["Omar"]);
        const snackbar = page.removal;
        tryCompare(snackbar, "opacity", 1);
        compare(snackbar.text, "Removed Sara");
        compare(snackbar.duration, 5000);
        compare(snackbar.Accessible.role, Accessible.AlertMessage);
        // The floating button moves up out of the snackbar's way.
        const fab = part("addPersonButton");
        tryVerify(() => fab.y + fab.height <= snackbar.y - 16);
        mouseClick(findChild(snackbar, "snackbarAction"));
        compare(People.count, 2);
        compare(rowNames(), ["Omar", "Sara"]);
        tryCompare(snackbar, "visible", false);
        verify(!People.canUndoRemove);
    }

    function test_aRemovalIsFinalOnceTheSnackbarGoes() {
        People.add("Sara", new Date(1990, 4, 20));
        openPeople();
        page.removal.duration = 50;
        page.removePerson(rows()[0].personId);
        verify(People.canUndoRemove);
        tryCompare(page.removal, "shown", true);
        tryVerify(() => !People.canUndoRemove);
        verify(!page.removal.shown);
        compare(People.count, 0);
        // Ctrl+Z has nothing left to bring back.
        keySequence(StandardKey.Undo);
        compare(People.count, 0);
    }

    function test_searchAppearsAboveEightPeople() {
        const names = ["Amal", "Badr", "Dana", "Fadi", "Hala", "Karim", "Lina", "Sami"];
        for (let i = 0; i < names.length; ++i)
            People.add(names[i], new Date(1990, i, 10));
        openPeople();
        const search = part("searchField");
        verify(!search.visible);
        verify(page.list.y < 1);
        People.add("Salma", new Date(1991, 0, 1));
        verify(search.visible);
        compare(search.Accessible.role, Accessible.EditableText);
        compare(search.Accessible.name, L10n.table.filterPeopleLabel);
        // The list begins under the field.
        verify(page.list.y >= search.y + search.height);
        mouseClick(search);
        typeText("sa");
        compare(People.filter, "sa");
        compare(rowNames().sort(), ["Salma", "Sami"]);
        // No match says so.
        typeText("x");
        compare(page.list.count, 0);
        verify(part("emptyState").visible);
        compare(part("emptyTitle").text, L10n.table.noPeopleMatch);
        // Down from the field goes to the first row.
        keyClick(Qt.Key_Backspace);
        keyClick(Qt.Key_Down);
        verify(page.list.itemAtIndex(0).activeFocus);
    }

    function test_aRowOpensItsPersonOnTheHomePage_data() {
        return [{
                "tag": "pointer",
                "keyboard": false
            }, {
                "tag": "keyboard",
                "keyboard": true
            },];
    }

    function test_aRowOpensItsPersonOnTheHomePage(data) {
        People.add("Sara", new Date(1990, 4, 20));
        People.add("Omar", new Date(1985, 3, 1));
        openPeople();
        if (data.keyboard) {
            tabToTheList();
            verify(rows()[0].activeFocus);
            keyClick(Qt.Key_Down);
            verify(rows()[1].activeFocus);
            keyClick(Qt.Key_Return);
        } else {
            mouseClick(rows()[1]);
        }
        tryVerify(() => app.navigator.depth === 1 && !app.navigator.busy);
        // The field and the cards show the day itself, not the one before it west of UTC.
        compare(findChild(home, "datePiker").pickedDateText, "20 May, 1990");
        compare(home.homeState.dayOfBorn, "Sunday");
        compare(home.homeState.totalAge, ["33", "9", "26"]);
    }

    function test_keyboardAlone_data() {
        return [{
                "tag": "en",
                "arabic": false
            }, {
                "tag": "ar",
                "arabic": true
            },];
    }

    function test_keyboardAlone(data) {
        GeneralSettings.setLanguage(data.arabic);
        People.add("Sara", new Date(1990, 4, 20));
        openPeople(new Date(1985, 3, 1));
        verify(page.LayoutMirroring.enabled === data.arabic);
        // The floating button sits at the end edge of the reading direction.
        const fab = part("addPersonButton");
        const fabX = fab.mapToItem(null, 0, 0).x;
        if (data.arabic)
            verify(fabX < app.width / 2);
        else
            verify(fabX > app.width / 2);
        // Tab: past the back button into the list, then the floating button.
        tabToTheList();
        const row = rows()[0];
        verify(row.activeFocus);
        verify(row.keyboardFocus);
        // The menu key opens the row's menu; Down and Enter take its first item, Edit.
        keyClick(Qt.Key_Menu);
        const menu = part("rowMenu");
        tryCompare(menu, "opened", true);
        compare(menu.personId, row.personId);
        keyClick(Qt.Key_Down);
        keyClick(Qt.Key_Return);
        tryCompare(page.dialog, "opened", true);
        verify(dialogPart("nameField").activeFocus);
        compare(dialogPart("nameField").text, "Sara");
        keyClick(Qt.Key_Escape);
        tryCompare(page.dialog, "visible", false);
        // Back in the list, then on to the floating button, which adds by Space.
        verify(page.list.activeFocus);
        keyClick(Qt.Key_Tab);
        verify(fab.activeFocus);
        keyClick(Qt.Key_Space);
        tryCompare(page.dialog, "opened", true);
        typeText("Omar");
        keyClick(Qt.Key_Return);
        tryCompare(page.dialog, "visible", false);
        compare(People.count, 2);
        // Escape leaves the page for the home page.
        keyClick(Qt.Key_Escape);
        tryVerify(() => app.navigator.depth === 1 && !app.navigator.busy);
    }
}
