import QtQuick
import QtQuick.Templates as T

// What every push button of the app shares, whatever it draws: it takes focus from the
// keyboard and the pointer, watches the hover, clicks on Return and Enter as on Space,
// and shows assistive technology a button named by its text that clicks when pressed.
T.Button {
    id: control

    focusPolicy: Qt.StrongFocus
    hoverEnabled: true

    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()

    // The button role brings its own Press action, and this is what it runs: a Press
    // handler on Accessible would list the action a second time.
    function accessiblePressAction() {
        if (control.enabled)
            control.clicked();
    }

    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.focusable: control.focusPolicy !== Qt.NoFocus
}
