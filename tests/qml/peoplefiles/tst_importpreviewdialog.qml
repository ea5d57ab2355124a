import QtQuick
import QtQuick.Controls
import QtTest
import Kestova

// The import preview dialog over a contacts file: checks by pointer and keyboard, Import
// held back while nothing is checked, the Tab order, a file's fault where the list
// would be, people already saved unchecked and marked, the Arabic layout, and the
// import through the file dialogs and PeopleFiles into the saved people.
TestCase {
    id: testCase
    name: "ImportPreviewDialog"
    width: 480
    height: 640
    visible: true
    when: windowShown

    Component {
        id: dialogComponent
        ImportPreviewDialog {
        }
    }
    Component {
        id: filesComponent
        PeopleFileDialogs {
        }
    }
    Component {
        id: spyComponent
        SignalSpy {
        }
    }

    readonly property url contacts: Qt.resolvedUrl("../../data/contacts/gnome-contacts.vcf")
    property var dialog

    function initTestCase() {
        People.open();
        tryCompare(People, "status", People.Ready);
    }

    function init() {
        failOnWarning(/.?/);
        L10n.applyStoredLanguage("en");
    }

    function cleanup() {
        L10n.applyStoredLanguage("en");
    }

    function show(url) {
        dialog = createTemporaryObject(dialogComponent, testCase);
        dialog.show(url);
        tryCompare(dialog, "opened", true);
        tryCompare(dialog.previewModel, "loading", false);
        return dialog;
    }

    function part(name) {
        return findChild(dialog.contentItem, name);
    }

    function row(index) {
        return part("entries").itemAtIndex(index);
    }

    function test_checksByPointerAndKeyboard() {
        show(contacts);
        const list = part("entries");
        const importButton = part("importButton");
        compare(list.count, 2);
        compare(row(0).text, "Lina Haddad");
        compare(row(0).Accessible.name, "Lina Haddad, May 4, 1990");
        compare(row(1).checked, true);
        verify(importButton.enabled);
        compare(findChild(dialog.contentItem, "skipped").text, "Contacts without a birthday: 1");
        verify(!part("errorText").visible);
        mouseClick(row(0));
        compare(row(0).checked, false);
        compare(dialog.previewModel.checkedCount, 1);

        // The list has the focus: Down moves to John, Space unchecks him.
        verify(list.activeFocus);
        keyClick(Qt.Key_Down);
        compare(list.currentIndex, 1);
        keyClick(Qt.Key_Space);
        compare(row(1).checked, false);
        compare(dialog.previewModel.checkedCount, 0);
        verify(!importButton.enabled);
        keyClick(Qt.Key_Space);
        verify(importButton.enabled);
        keyClick(Qt.Key_Tab);
        verify(part("cancelButton").activeFocus);
        keyClick(Qt.Key_Tab);
        verify(importButton.activeFocus);
        const requested = createTemporaryObject(spyComponent, testCase, {
                "target": dialog,
                "signalName": "importRequested"
            });
        keyClick(Qt.Key_Space);
        compare(requested.count, 1);
        tryCompare(dialog, "visible", false);
    }

    // Until the worker hands the file back, a progress line stands where the list will
    // be, and nothing can be imported yet.
    function test_showsProgressWhileReading() {
        dialog = createTemporaryObject(dialogComponent, testCase);
        dialog.show(contacts);
        verify(dialog.previewModel.loading);
        verify(part("loading").visible);
        const progress = findChild(part("loading"), "progress");
        compare(progress.Accessible.role, Accessible.ProgressBar);
        compare(progress.Accessible.name, "Reading the file…");
        verify(!part("entries").visible);
        verify(!part("importButton").enabled);
        tryCompare(dialog.previewModel, "loading", false);
        verify(!part("loading").visible);
        compare(progress.value, 1);
        verify(part("entries").visible);
        tryCompare(dialog, "opened", true);
        verify(part("entries").activeFocus);
    }

    function test_refusesWhatIsNoRegularFile_data() {
        return [{
                "tag": "device en",
                "language": "en",
                "url": "file:///dev/zero",
                "text": "This is not an ordinary file but a folder, a device, a pipe or a socket, so it cannot be imported."
            }, {
                "tag": "folder ar",
                "language": "ar",
                "url": Qt.resolvedUrl("../../data/contacts"),
                "text": "هذا ليس ملفًا عاديًا بل مجلد أو جهاز أو أنبوب أو مقبس، فلا يمكن استيراده."
            }];
    }

    function test_refusesWhatIsNoRegularFile(data) {
        L10n.applyStoredLanguage(data.language);
        show(data.url);
        const error = part("errorText");
        verify(error.visible);
        compare(error.text, data.text);
        verify(!part("entries").visible);
        verify(!part("importButton").enabled);
        verify(part("cancelButton").activeFocus);
    }

    function test_aFileThatFailsShowsItsFaultAndOnlyCancels() {
        show(Qt.resolvedUrl("../../data/contacts/no-such-file.vcf"));
        const error = part("errorText");
        verify(error.visible);
        verify(error.text.startsWith("The file cannot be opened ("), error.text);
        verify(!part("entries").visible);
        verify(!part("importButton").enabled);
        verify(part("cancelButton").activeFocus);
        const requested = createTemporaryObject(spyComponent, testCase, {
                "target": dialog,
                "signalName": "importRequested"
            });
        keyClick(Qt.Key_Escape);
        tryCompare(dialog, "visible", false);
        compare(requested.count, 0);
    }

    function test_layout_data() {
        return [{
                "tag": "en",
                "language": "en",
                "boxAtStart": true,
                "title": "Import people"
            }, {
                "tag": "ar",
                "language": "ar",
                "boxAtStart": false,
                "title": "استيراد الأشخاص"
            }];
    }

    // The check box sits at the start of the line: the left in English, the right in
    // Arabic.
    function test_layout(data) {
        L10n.applyStoredLanguage(data.language);
        show(contacts);
        compare(part("title").text, data.title);
        const line = row(0);
        const box = findChild(line, "box");
        const boxCentre = box.mapToItem(line, box.width / 2, 0).x;
        compare(boxCentre < line.width / 2, data.boxAtStart);
    }

    function test_importsThroughPeopleFilesAndMarksTheSaved() {
        const files = createTemporaryObject(filesComponent, testCase);
        const messages = createTemporaryObject(spyComponent, testCase, {
                "target": files,
                "signalName": "message"
            });
        const before = People.count;
        dialog = files.preview;
        dialog.show(contacts);
        tryCompare(dialog, "opened", true);
        tryCompare(dialog.previewModel, "loading", false);
        mouseClick(row(1)); // John stays out
        mouseClick(part("importButton"));
        compare(messages.count, 1);
        compare(messages.signalArguments[0][0], "Imported 1 person");
        compare(People.count, before + 1);
        tryCompare(dialog, "visible", false);

        // Opened again on the same file, Lina is saved: unchecked and marked.
        dialog.show(contacts);
        tryCompare(dialog, "opened", true);
        tryCompare(dialog.previewModel, "loading", false);
        compare(row(0).checked, false);
        verify(findChild(row(0), "alreadySaved").visible);
        compare(row(0).Accessible.description, "Already saved");
        verify(!findChild(row(1), "alreadySaved").visible);
        compare(dialog.previewModel.checkedCount, 1);
    }
}
