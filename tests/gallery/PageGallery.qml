import QtQuick
import QtQuick.Controls
import Kestova

// The real root with one of the pushed pages on its navigator, for the screenshots of
// the pages. The page gallery program calls showPage() for each picture.
MyApp {
    id: root

    function showPage(name) {
        navigator.pop(null, StackView.Immediate);
        navigator.push(name === "settings" ? settingsPage : aboutPage, {}, StackView.Immediate);
    }

    Component {
        id: settingsPage
        GeneralSettingsScreen {
        }
    }
    Component {
        id: aboutPage
        AboutAppScreen {
        }
    }
}
