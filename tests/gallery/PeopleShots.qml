import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kestova

// The People page as the application shows it, opened from the home page, for the
// screenshots. The program sets the language, the theme and the width, fills or empties
// the book, and may open the add dialog or the import preview of a file, then grabs.
ApplicationWindow {
    id: window

    width: 480
    height: 800
    visible: true
    color: Theme.surface
    title: "Kestova people"

    LayoutMirroring.enabled: L10n.textDirection === Qt.RightToLeft
    LayoutMirroring.childrenInherit: true
    Material.theme: Theme.dark ? Material.Dark : Material.Light

    readonly property var page: navigator.depth > 1 ? navigator.currentItem : null

    function show(language, dark, width) {
        L10n.applyStoredLanguage(language);
        Theme.mode = dark ? ThemeMode.Dark : ThemeMode.Light;
        window.width = width;
        if (page)
            page.dialog.close();
        importDialog.close();
    }

    // The add dialog with a name typed, the date taken from the home page.
    function openDialog(name) {
        page.addPerson();
        page.dialog.name = name;
    }

    // The import preview as the page's overflow menu opens it, over the file at `url`.
    function openImport(url) {
        importDialog.show(url);
    }

    Component.onCompleted: {
        home.showBirthDate(new Date(1990, 2, 5));
        navigator.push(Qt.resolvedUrl("qrc:/qt/qml/Kestova/pages/PeopleScreen.qml"), {
                "homeDate": new Date(1990, 2, 5)
            }, StackView.Immediate);
    }

    Navigator {
        id: navigator
        anchors.fill: parent
        initialItem: HomeScreen {
            id: home
        }
    }

    ImportPreviewDialog {
        id: importDialog
    }
}
