import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kestova

// The home page as the application shows it, with a birth date chosen, for the
// screenshots. The program sets the language, the theme and the width, then grabs; then
// scrolls down to "More about this date" with the age on a day, grabs, and goes back.
ApplicationWindow {
    id: window

    width: 480
    height: 1000
    visible: true
    color: Theme.surface
    title: "Kestova home"

    LayoutMirroring.enabled: L10n.textDirection === Qt.RightToLeft
    LayoutMirroring.childrenInherit: true
    Material.theme: Theme.dark ? Material.Dark : Material.Light

    function show(language, dark, width) {
        L10n.applyStoredLanguage(language);
        Theme.mode = dark ? ThemeMode.Dark : ThemeMode.Light;
        window.width = width;
    }

    function find(item, name) {
        if (item.objectName === name)
            return item;
        for (let i = 0; i < item.children.length; ++i) {
            const found = find(item.children[i], name);
            if (found)
                return found;
        }
        return null;
    }

    // The page scrolled to its end, "More about this date" showing the age on 1 January
    // 2030 as if picked in its dialog.
    function showDetails() {
        const card = find(navigator.currentItem, "moreAbout");
        card._openDialog();
        card.dialogState.reset(new Date(2030, 0, 1), new Date(1990, 2, 5), new Date(2200, 11, 31), new Date());
        card.dialog.picked();
        card.dialog.close();
        const body = find(navigator.currentItem, "body");
        body.contentY = Math.max(0, body.contentHeight - body.height);
    }

    // Back to today, at the top of the page.
    function hideDetails() {
        find(navigator.currentItem, "moreAbout").details.backToToday();
        find(navigator.currentItem, "body").contentY = 0;
    }

    // 5 March 1990, as if picked in the field's dialog.
    Component.onCompleted: {
        const field = find(navigator.currentItem, "datePiker");
        field._showDateTimePicker();
        // The dialog's own range: 1 January 1900 to today.
        field.dialogState.reset(new Date(1990, 2, 5), new Date(1900, 0, 1), new Date(), new Date());
        field.dialog.picked();
        field.dialog.close();
    }

    Navigator {
        id: navigator
        anchors.fill: parent
        initialItem: HomeScreen {
        }
    }
}
