import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kestova

// The window the People page's benchmarks draw in: the application's window and page
// stack, into which the program pushes the People page as the app does (the home page
// beneath it left out, since it is not what is measured), or, as the baseline, a plain
// list of the same people with one line of text each. Hidden until the program shows it.
ApplicationWindow {
    id: window

    width: 480
    height: 800
    visible: false
    color: Theme.surface
    title: "Kestova people benchmark"

    LayoutMirroring.enabled: L10n.textDirection === Qt.RightToLeft
    LayoutMirroring.childrenInherit: true
    Material.theme: Theme.dark ? Material.Dark : Material.Light

    // "people" or "plain", in place of what was there, without a transition.
    function show(which) {
        navigator.clear(StackView.Immediate);
        if (which === "people")
            navigator.push(Qt.resolvedUrl("qrc:/qt/qml/Kestova/pages/PeopleScreen.qml"), {}, StackView.Immediate);
        else
            navigator.push(plainPage, {}, StackView.Immediate);
    }

    Component {
        id: plainPage

        Item {
            ListView {
                objectName: "plainList"
                anchors.fill: parent
                clip: true
                model: People.model
                delegate: Text {
                    required property string name
                    text: name
                    color: Theme.onSurface
                }
            }
        }
    }

    Navigator {
        id: navigator
        anchors.fill: parent
    }
}
