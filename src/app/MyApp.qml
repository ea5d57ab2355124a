import QtQuick
import QtQuick.Templates as T
import Kestova

// The application root: the one window, where the three settings take effect (the
// themes of the seed colour, the theme mode, the language and reading direction), and
// the one navigator, created once, whose first page is the home page.
T.ApplicationWindow {
    id: window

    // The navigator the pages push onto and pop from; it lives as long as the window.
    readonly property alias navigator: navigator
    // A person asked for while a page was still sliding: opened once it stops.
    property string pendingPerson

    // Shows a saved person's birth date on the home page, as a press on their row on the
    // People page does, closing whatever pages are open (a reminder's "Open"). False
    // when no one has that id.
    function openPerson(id: string): bool {
        if (Object.keys(People.personById(id)).length === 0)
            return false;
        window.pendingPerson = id;
        window.openPendingPerson();
        return true;
    }
    function openPendingPerson() {
        // A page is never taken down while it slides.
        if (navigator.busy || window.pendingPerson.length === 0)
            return;
        const person = People.personById(window.pendingPerson);
        window.pendingPerson = "";
        if (Object.keys(person).length === 0)
            return;
        if (navigator.depth > 1)
            navigator.pop(null);
        home.showBirthDate(person["birthDate"]);
    }

    width: 480
    height: 800
    minimumWidth: 320
    minimumHeight: 480
    visible: true
    title: "Kestova"
    color: Theme.surface

    LayoutMirroring.enabled: L10n.textDirection === Qt.RightToLeft
    LayoutMirroring.childrenInherit: true

    // The controls' text in the application font at 14 px, as every control of the
    // window inherits it; no toolkit style is loaded to give them one.
    font: Fonts.controls

    Binding {
        target: Theme
        property: "seed"
        value: GeneralSettings.currentColor
    }
    Binding {
        target: Theme
        property: "mode"
        value: GeneralSettings.themeMode
    }
    Binding {
        target: Theme
        property: "systemDark"
        value: SystemAppearance.dark
    }
    Connections {
        target: GeneralSettings
        function onChanged() {
            L10n.applyStoredLanguage(GeneralSettings.currentLanguage);
        }
    }
    Component.onCompleted: {
        L10n.applyStoredLanguage(GeneralSettings.currentLanguage);
        Theme.animated = true;
    }

    Navigator {
        id: navigator
        anchors.fill: parent
        initialItem: HomeScreen {
            id: home
        }
        onBusyChanged: window.openPendingPerson()
    }

    // A setting that could not be saved: the reason, above every page. The snackbar is
    // made at the first failure, by address: the first frame loads no snackbar type.
    Loader {
        id: saveFailure
        z: 1
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        width: Math.min(parent.width - 32, 560)
        active: false
        source: Qt.resolvedUrl("../controls/Snackbar.qml")
        // The loaded Snackbar. Untyped: the loader's item is a plain QObject, and this
        // file names no snackbar type, which loads only at the first failure.
        readonly property var snackbar: saveFailure.item
        onLoaded: item.text = Qt.binding(() => L10n.table[GeneralSettings.saveFailure] ?? "")
        Connections {
            target: GeneralSettings
            function onSaveFailed() {
                saveFailure.active = true;
                saveFailure.snackbar.show();
            }
        }
    }
}
