import QtQuick
import QtTest
import Kestova

// The import preview as the page will use it: made in QML, a file loaded by its URL (read
// on the model's worker, so the test waits for it),
// the entries read by a view's delegates through their role names and unchecked by
// writing the delegate's `checked`.
TestCase {
    id: testCase
    name: "ImportPreviewModel"
    width: 400
    height: 400
    visible: true
    when: windowShown

    Component {
        id: previewList
        ListView {
            width: 400
            height: 400
            model: ImportPreviewModel {
                languageCode: "en"
            }
            delegate: Item {
                required property int index
                required property string name
                required property date birth
                required property string birthText
                required property bool alreadySaved
                required property bool checked
                required property var model
                width: 400
                height: 40
            }
        }
    }

    function init() {
        failOnWarning(/.?/);
    }

    function test_listsAFileAndTakesChecks() {
        const list = createTemporaryObject(previewList, testCase);
        list.model.loadFile(Qt.resolvedUrl("../../data/contacts/gnome-contacts.vcf"));
        verify(list.model.loading);
        tryCompare(list.model, "loading", false);
        compare(list.model.failed, false);
        compare(list.count, 2);
        compare(list.model.checkedCount, 2);
        compare(list.model.skippedTexts, ["Contacts without a birthday: 1"]);
        const first = list.itemAtIndex(0);
        compare(first.name, "Lina Haddad");
        compare(first.birthText, "May 4, 1990");
        compare(first.alreadySaved, false);
        compare(first.checked, true);
        first.model.checked = false;
        compare(first.checked, false);
        compare(list.model.checkedCount, 1);
        list.model.languageCode = "ar";
        compare(list.model.skippedTexts, ["جهات اتصال بلا تاريخ ميلاد: ١"]);
    }

    function test_showsWhyAFileFails() {
        const list = createTemporaryObject(previewList, testCase);
        list.model.loadFile(Qt.resolvedUrl("../../data/contacts/missing.vcf"));
        tryCompare(list.model, "loading", false);
        compare(list.model.failed, true);
        compare(list.count, 0);
        verify(list.model.errorText.startsWith("The file cannot be opened ("), list.model.errorText);
    }
}
