import QtQuick
// As in the application: the Material style is loaded, with its Material 2 fonts.
import QtQuick.Controls
import QtTest
import Kestova

// Selectable text: selection by pointer and keyboard, Copy and Select all from the
// context menu in the current language, the menu mirrored in Arabic.
TestCase {
    id: testCase
    name: "SelectableText"
    width: 500
    height: 400
    visible: true
    when: windowShown

    Component {
        id: textComponent
        SelectableText {
            x: 100
            y: 40
            width: 300
            text: "Born on a Monday"
        }
    }
    Component {
        id: languageParent
        Item {
            width: 500
            height: 400
            LayoutMirroring.enabled: L10n.textDirection === Qt.RightToLeft
            LayoutMirroring.childrenInherit: true
        }
    }
    Component {
        // Reads the clipboard back.
        id: pasteTarget
        TextEdit {
            y: 300
            width: 200
            height: 30
        }
    }

    Component {
        // Somewhere else for the focus to go.
        id: otherControl
        TextEdit {
            y: 300
            width: 200
            height: 30
            activeFocusOnTab: true
        }
    }

    function init() {
        failOnWarning(/.?/);
        L10n.applyStoredLanguage("en");
    }

    function clipboardText() {
        const target = createTemporaryObject(pasteTarget, testCase);
        target.paste();
        return target.text;
    }

    function menuOf(control) {
        return control.contextMenu;
    }

    function test_copy_data() {
        return [{
                "tag": "Ctrl+C after Select all by keyboard",
                "how": "keys"
            }, {
                "tag": "Copy from the context menu",
                "how": "menu"
            }, {
                "tag": "Copy from the menu opened by the Menu key",
                "how": "menuKey"
            },];
    }

    function test_copy(data) {
        const control = createTemporaryObject(textComponent, testCase);
        const edit = control.textEdit;
        if (data.how === "keys") {
            mouseClick(edit, 5, 5);
            keyClick(Qt.Key_A, Qt.ControlModifier);
            compare(control.selectedText, "Born on a Monday");
            keyClick(Qt.Key_C, Qt.ControlModifier);
        } else {
            // Select "Born" with a drag, then ask the menu for Copy.
            mousePress(edit, 1, 5);
            mouseMove(edit, edit.positionToRectangle(4).x, 5, -1, Qt.LeftButton);
            mouseRelease(edit, edit.positionToRectangle(4).x, 5);
            compare(control.selectedText, "Born");
            if (data.how === "menu")
                mouseClick(edit, 20, 5, Qt.RightButton);
            else
                keyClick(Qt.Key_Menu);
            const menu = menuOf(control);
            tryCompare(menu, "opened", true);
            // The selection stays while the menu is open.
            compare(control.selectedText, "Born");
            mouseClick(findChild(control, "copyItem"));
            tryCompare(menu, "visible", false);
        }
        compare(clipboardText(), data.how === "keys" ? "Born on a Monday" : "Born");
    }

    function test_selectAllFromTheMenu() {
        const control = createTemporaryObject(textComponent, testCase);
        mouseClick(control.textEdit, 5, 5, Qt.RightButton);
        const menu = menuOf(control);
        tryCompare(menu, "opened", true);
        // Nothing is selected yet: Copy has nothing to copy.
        verify(!findChild(control, "copyItem").enabled);
        mouseClick(findChild(control, "selectAllItem"));
        compare(control.selectedText, "Born on a Monday");
    }

    function test_keyboardReachesTheText() {
        const control = createTemporaryObject(textComponent, testCase);
        keyClick(Qt.Key_Tab);
        verify(control.textEdit.activeFocus);
        keyClick(Qt.Key_End, Qt.ShiftModifier);
        compare(control.selectedText, "Born on a Monday");
        compare(control.textEdit.Accessible.role, Accessible.StaticText);
        compare(control.textEdit.Accessible.name, "Born on a Monday");
    }

    // A selection lasts while the text has the focus, also through its own menu, and
    // goes when the focus goes elsewhere.
    function test_selectionGoesWithTheFocus_data() {
        return [{
                "tag": "double-click, then Tab",
                "select": "double-click",
                "leave": "tab"
            }, {
                "tag": "double-click, then a click elsewhere",
                "select": "double-click",
                "leave": "click"
            }, {
                "tag": "Select all from the menu, then Tab",
                "select": "menu",
                "leave": "tab"
            },];
    }

    function test_selectionGoesWithTheFocus(data) {
        const control = createTemporaryObject(textComponent, testCase);
        const other = createTemporaryObject(otherControl, testCase);
        const edit = control.textEdit;
        if (data.select === "menu") {
            mouseClick(edit, 5, 5, Qt.RightButton);
            const menu = menuOf(control);
            tryCompare(menu, "opened", true);
            mouseClick(findChild(control, "selectAllItem"));
            tryCompare(menu, "visible", false);
            compare(control.selectedText, "Born on a Monday");
        } else {
            mouseDoubleClickSequence(edit, 5, 5);
            compare(control.selectedText, "Born");
        }
        verify(edit.activeFocus);
        if (data.leave === "tab")
            keyClick(Qt.Key_Tab);
        else
            mouseClick(other);
        verify(other.activeFocus);
        compare(control.selectedText, "");
    }

    function test_menuSpeaksTheLanguage_data() {
        return [{
                "tag": "English",
                "language": "en",
                "copy": "Copy",
                "selectAll": "Select all",
                "mirrored": false
            }, {
                "tag": "Arabic",
                "language": "ar",
                "copy": "نسخ",
                "selectAll": "تحديد الكل",
                "mirrored": true
            },];
    }

    function test_menuSpeaksTheLanguage(data) {
        L10n.applyStoredLanguage(data.language);
        const parent = createTemporaryObject(languageParent, testCase);
        const control = createTemporaryObject(textComponent, parent);
        const clickX = 150;
        mouseClick(control.textEdit, clickX, 5, Qt.RightButton);
        const menu = menuOf(control);
        tryCompare(menu, "opened", true);
        const copy = findChild(control, "copyItem");
        compare(copy.text, data.copy);
        compare(findChild(control, "selectAllItem").text, data.selectAll);
        // The menu opens towards the reading direction from the pointer, and its labels
        // start at the start edge.
        const pointer = control.textEdit.mapToItem(null, clickX, 5);
        const menuLeft = menu.contentItem.mapToItem(null, 0, 0).x;
        if (data.mirrored)
            verify(menuLeft < pointer.x);
        else
            verify(menuLeft >= pointer.x - 1);
        compare(copy.contentItem.effectiveHorizontalAlignment, data.mirrored ? Text.AlignRight : Text.AlignLeft);
        menu.close();
        tryCompare(menu, "visible", false);
    }
}
