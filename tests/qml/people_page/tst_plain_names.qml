import QtQuick
import QtQuick.Controls
import QtTest
import Kestova
import KestovaTest

// Names written like markup, and a contacts file whose folder, name and text are too,
// on every view that shows them: the People page's row, the person dialog, the removal
// snackbar, the home page the row opens, the file chooser, the import preview and its
// fault, and a new window over the imported people. Every text item shows them as typed
// (styled or rich text would draw the tags and fetch the images they name), assistive
// technology reads them as typed, and no view asks the network for anything. The clock
// reads 15 March 2024.
TestCase {
    id: testCase

    name: "PlainNames"
    when: windowShown

    Component {
        id: appComponent
        MyApp {
        }
    }

    // The visible words of the names below, which markup leaves in place.
    readonly property string nameMarker: "Bold"
    readonly property string folderMarker: "Zora"
    readonly property string fileMarker: "Yuki"
    readonly property string folderName: "<i>Zora &amp; <font color=\"red\">co"
    readonly property string fileName: "<b>Yuki &amp; <img src=\"x.png\">.vcf"
    property var app
    property var page

    function init() {
        failOnWarning(/.?/);
        GeneralSettings.resetGeneralSettings();
        GeneralSettings.setLanguage(false);
        TestSupport.pinDay(2024, 3, 15);
        TestSupport.clearPeople();
        TestSupport.clearNetworkRequests();
    }

    function cleanup() {
        // An image that markup names is asked for a moment after its text is laid out.
        wait(50);
        compare(TestSupport.networkRequests(), [], "the views asked the network");
    }

    function markupNames() {
        return [{
                "tag": "image, bold, entity and link",
                "name": "<img src=\"http://127.0.0.1:9/x.png\"><b>Bold</b> &amp; <a href=\"x\">link</a>"
            }, {
                "tag": "font and a file's image",
                "name": "<font color=\"red\" size=\"7\">Bold</font> <img src=\"file:///etc/passwd\">"
            }, {
                "tag": "unclosed tags",
                "name": "<u><big>Bold &lt;3"
            }];
    }

    // A window with the home page, then the People page opened by its button.
    function openPeople() {
        app = createTemporaryObject(appComponent, testCase, {
                "width": 480,
                "height": 800
            });
        verify(app);
        waitForRendering(app.contentItem);
        mouseClick(findChild(app.navigator.currentItem, "peopleButton"));
        tryVerify(() => app.navigator.depth === 2 && !app.navigator.busy);
        page = app.navigator.currentItem;
    }
    function firstRow() {
        page.list.positionViewAtIndex(0, ListView.Beginning);
        const row = page.list.itemAtIndex(0);
        verify(row, "a row for the person");
        return row;
    }
    // Every text item of the window with `marker` in it shows `text` as typed; at least
    // `atLeast` of them do.
    function expectPlain(text, marker, atLeast, where) {
        const result = TestSupport.plainTextCheck(app.contentItem, text, marker);
        verify(result.showing.length >= atLeast, where + " shows it: " + JSON.stringify(result.showing));
        compare(result.faults, [], where);
    }
    function shown(objectName) {
        const item = TestSupport.shownItem(app.contentItem, objectName);
        verify(item, objectName);
        return item;
    }
    function vCard(fn, bday) {
        return "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:" + fn + "\r\nBDAY:" + bday + "\r\nEND:VCARD\r\n";
    }

    function test_savedNamesShowAsTyped_data() {
        return markupNames();
    }

    function test_savedNamesShowAsTyped(data) {
        const id = People.add(data.name, new Date(1990, 4, 20));
        verify(id.length > 0);
        openPeople();
        const row = firstRow();
        compare(findChild(row, "name").text, data.name);
        verify(row.Accessible.name.startsWith(data.name), row.Accessible.name);
        expectPlain(data.name, nameMarker, 1, "the People page");

        // The dialog that edits them has the name in its field.
        page.editPerson(id);
        tryCompare(page.dialog, "opened", true);
        compare(findChild(page.dialog.contentItem, "nameField").text, data.name);
        expectPlain(data.name, nameMarker, 2, "the person dialog");
        keyClick(Qt.Key_Escape);
        tryCompare(page.dialog, "visible", false);

        // The snackbar of their removal names them.
        page.removePerson(id);
        tryCompare(page.removal, "opacity", 1);
        compare(page.removal.text, "Removed " + data.name);
        compare(page.removal.Accessible.name, "Removed " + data.name);
        expectPlain(data.name, nameMarker, 1, "the removal snackbar");
        mouseClick(findChild(page.removal, "snackbarAction"));
        compare(People.count, 1);

        // Their row opens their birth date on the home page.
        mouseClick(firstRow());
        tryVerify(() => app.navigator.depth === 1 && !app.navigator.busy);
        compare(findChild(app.navigator.currentItem, "datePiker").pickedDateText, "20 May, 1990");
        expectPlain(data.name, nameMarker, 0, "the home page");
    }

    function test_importedNamesShowAsTyped_data() {
        return markupNames();
    }

    // Chosen in the file chooser, previewed, imported, then listed in a new window.
    function test_importedNamesShowAsTyped(data) {
        const file = TestSupport.writeFile("import/" + folderName + "/" + fileName, vCard(data.name, "1990-05-20"));
        verify(file.toString().length > 0);
        openPeople();
        const chooser = findChild(page, "openDialog");
        chooser.show(TestSupport.fileUrl("import"));
        tryCompare(chooser, "opened", true);
        const entries = findChild(chooser.contentItem, "entries");
        compare(entries.count, 1);
        compare(entries.itemAtIndex(0).Accessible.name, folderName);
        expectPlain(folderName, folderMarker, 1, "the folder's entry");
        mouseClick(entries.itemAtIndex(0));
        compare(findChild(chooser.contentItem, "folderName").text, folderName);
        compare(entries.count, 1);
        compare(entries.itemAtIndex(0).Accessible.name, fileName);
        expectPlain(folderName, folderMarker, 2, "the folder's name and path");
        expectPlain(fileName, fileMarker, 1, "the file's entry");
        mouseDoubleClickSequence(entries.itemAtIndex(0));
        tryCompare(chooser, "visible", false);
        const list = shown("entries");
        compare(list.count, 1);
        compare(list.itemAtIndex(0).text, data.name);
        verify(list.itemAtIndex(0).Accessible.name.startsWith(data.name), list.itemAtIndex(0).Accessible.name);
        expectPlain(data.name, nameMarker, 1, "the import preview");
        mouseClick(shown("importButton"));
        compare(People.count, 1);
        compare(findChild(firstRow(), "name").text, data.name);
        expectPlain(data.name, nameMarker, 1, "the People page after the import");

        // Another window over the saved people, as after a restart.
        app.visible = false;
        openPeople();
        compare(findChild(firstRow(), "name").text, data.name);
        expectPlain(data.name, nameMarker, 1, "the People page of a new window");
    }

    function test_aFileFaultShowsTheFileTextAsTyped_data() {
        return markupNames();
    }

    // A birthday the preview cannot read is quoted in its fault.
    function test_aFileFaultShowsTheFileTextAsTyped(data) {
        const file = TestSupport.writeFile("fault/fault.vcf", vCard("Sara", data.name));
        verify(file.toString().length > 0);
        openPeople();
        findChild(page, "openDialog").choose(file);
        // The preview reads the file on its worker.
        tryVerify(() => TestSupport.shownItem(app.contentItem, "errorText"), 5000, "the fault");
        const error = shown("errorText");
        compare(error.text, "Line 4: the birthday \"" + data.name + "\" is not a date");
        expectPlain(data.name, nameMarker, 1, "the import preview's fault");
    }
}
