import QtQuick
import QtTest
import Kestova

// The file chooser over the test data folder: folders first, into a folder and back up
// by keyboard, Open held back until a file is the current row, a file chosen by Enter
// and by pointer, and in saving mode the name checked, given its suffix and warned
// about when it would replace a file; the Arabic layout.
TestCase {
    id: testCase
    name: "FileChooserDialog"
    width: 600
    height: 720
    visible: true
    when: windowShown

    Component {
        id: dialogComponent
        FileChooserDialog {
            title: "Choose"
            suffixes: ["ics", "vcf"]
        }
    }
    Component {
        id: spyComponent
        SignalSpy {
        }
    }

    readonly property url dataFolder: Qt.resolvedUrl("../../data")
    readonly property url contacts: Qt.resolvedUrl("../../data/contacts")
    property var dialog
    property var chosen

    function init() {
        failOnWarning(/.?/);
        L10n.applyStoredLanguage("en");
    }

    function cleanup() {
        L10n.applyStoredLanguage("en");
    }

    function show(folder, properties, name) {
        dialog = createTemporaryObject(dialogComponent, testCase, properties || {});
        chosen = createTemporaryObject(spyComponent, testCase, {
                "target": dialog,
                "signalName": "chosen"
            });
        dialog.show(folder, name);
        tryCompare(dialog, "opened", true);
        return dialog;
    }

    function part(name) {
        return findChild(dialog.contentItem, name);
    }

    function names() {
        const list = part("entries");
        const shown = [];
        for (let i = 0; i < list.count; ++i)
            shown.push(list.itemAtIndex(i).name + (list.itemAtIndex(i).isFolder ? "/" : ""));
        return shown;
    }

    function test_opensAFileByKeyboard() {
        show(dataFolder);
        const list = part("entries");
        const open = part("acceptButton");
        compare(part("folderName").text, "data");
        compare(names(), ["contacts/"]);
        compare(open.text, "Open");
        verify(list.activeFocus);
        compare(list.currentIndex, 0);
        compare(list.currentItem.Accessible.description, "Folder");
        verify(!open.enabled, "a folder is no file to open");
        keyClick(Qt.Key_Return);
        compare(part("folderName").text, "contacts");
        compare(names(), ["gnome-contacts.vcf", "kaddressbook.vcf", "thunderbird.vcf"]);
        verify(list.activeFocus);
        compare(list.currentIndex, 0);
        verify(open.enabled);
        verify(list.currentItem.highlighted);
        compare(list.currentItem.Accessible.name, "gnome-contacts.vcf");

        // Backspace goes back up, to the folder just left.
        keyClick(Qt.Key_Backspace);
        compare(part("folderName").text, "data");
        compare(list.currentIndex, 0);
        keyClick(Qt.Key_Return);
        keyClick(Qt.Key_Down);
        keyClick(Qt.Key_Enter);
        compare(chosen.count, 1);
        compare(chosen.signalArguments[0][0], Qt.resolvedUrl("../../data/contacts/kaddressbook.vcf"));
        tryCompare(dialog, "visible", false);
    }

    function test_opensAFileByPointer() {
        show(contacts);
        const list = part("entries");
        const open = part("acceptButton");
        mouseClick(list.itemAtIndex(2));
        compare(list.currentIndex, 2);
        verify(open.enabled);
        compare(chosen.count, 0);
        mouseClick(open);
        compare(chosen.count, 1);
        compare(dialog.chosenFile, Qt.resolvedUrl("../../data/contacts/thunderbird.vcf"));

        // The parent-folder button, then a double press on a file.
        show(contacts);
        mouseClick(part("parentFolderButton"));
        compare(part("folderName").text, "data");
        mouseClick(part("entries").itemAtIndex(0));
        compare(part("folderName").text, "contacts");
        mouseDoubleClickSequence(part("entries").itemAtIndex(1));
        compare(chosen.count, 1);
        compare(dialog.chosenFile, Qt.resolvedUrl("../../data/contacts/kaddressbook.vcf"));
    }

    function test_savingChecksTheName() {
        show(contacts, {
                "saving": true,
                "suffix": "vcf"
            }, "people.vcf");
        const field = part("nameField");
        const save = part("acceptButton");
        compare(save.text, "Save");
        verify(field.activeFocus);
        compare(field.selectedText, "people", "the name without its suffix is selected");
        compare(part("replaceWarning").text, "");

        // A file's name from the list; saving over it is said before it happens.
        mouseClick(part("entries").itemAtIndex(0));
        compare(field.text, "gnome-contacts.vcf");
        compare(part("replaceWarning").text, "A file with this name exists: saving replaces it");
        field.forceActiveFocus();
        field.selectAll();
        keyClick(Qt.Key_Slash);
        keyClick(Qt.Key_Return);
        compare(chosen.count, 0);
        compare(field.errorText, "A file name cannot contain “/” or be “.” or “..”");
        verify(dialog.visible);
        keyClick(Qt.Key_Backspace);
        compare(field.errorText, "", "editing clears the shown fault");
        verify(!save.enabled);
        keyClick(Qt.Key_N);
        keyClick(Qt.Key_E);
        keyClick(Qt.Key_W);
        mouseClick(save);
        compare(chosen.count, 1);
        compare(dialog.chosenFile, Qt.resolvedUrl("../../data/contacts/new.vcf"));
    }

    function test_aFolderThatCannotBeReadSaysSo() {
        show(Qt.resolvedUrl("../../data/no-such-folder"), {
                "saving": true,
                "suffix": "ics"
            }, "birthdays.ics");
        const empty = part("emptyText");
        verify(empty.visible);
        compare(empty.text, "This folder cannot be read");
        verify(!part("entries").visible);
        keyClick(Qt.Key_Return);
        compare(chosen.count, 0);
        compare(part("nameField").errorText, "This folder cannot be read");
    }

    function test_layout_data() {
        return [{
                "tag": "en",
                "language": "en",
                "iconAtStart": true
            }, {
                "tag": "ar",
                "language": "ar",
                "iconAtStart": false
            }];
    }

    // The icon and the parent-folder button sit at the start of the line: the left in
    // English, the right in Arabic.
    function test_layout(data) {
        L10n.applyStoredLanguage(data.language);
        show(contacts);
        const row = part("entries").itemAtIndex(0);
        const name = findChild(row, "entryName");
        const up = part("parentFolderButton");
        const folder = part("folderName");
        const nameX = name.mapToItem(dialog.contentItem, 0, 0).x;
        const iconX = findChild(row, "entryIcon").mapToItem(dialog.contentItem, 0, 0).x;
        const upX = up.mapToItem(dialog.contentItem, 0, 0).x;
        const folderX = folder.mapToItem(dialog.contentItem, 0, 0).x;
        compare(iconX < nameX, data.iconAtStart, "the name follows the icon");
        compare(upX < folderX, data.iconAtStart, "the button before the folder's name");
        compare(part("cancelButton").mapToItem(dialog.contentItem, 0, 0).x < part("acceptButton").mapToItem(dialog.contentItem, 0, 0).x, data.iconAtStart);
    }
}
