import QtQuick
import QtQuick.Templates as T
import Kestova
import "switching.js" as Switching

// The Material 3 switch on its own, 48 px tall to the pointer. It draws no label: its
// text names it for assistive technology, and a visible label belongs to the line it
// stands on (see SwitchListEntry). A check box drawn as a switch, for the check-box
// role the toolkit gives it (a switch template would be announced as a button).
T.CheckBox {
    id: control

    implicitWidth: implicitIndicatorWidth + leftPadding + rightPadding
    implicitHeight: Math.max(M3.touchTarget, implicitIndicatorHeight + topPadding + bottomPadding)

    padding: 0
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true

    Keys.onReturnPressed: Switching.turn(control)
    Keys.onEnterPressed: Switching.turn(control)

    indicator: SwitchTrack {
        control: control
        x: control.leftPadding + (control.availableWidth - width) / 2
        y: control.topPadding + (control.availableHeight - height) / 2
    }
    contentItem: Item {
    }

    // The check-box role brings its own Toggle and Press actions; these are what they
    // run (a handler on Accessible would list each action a second time).
    function accessibleToggleAction() {
        Switching.turn(control);
    }
    function accessiblePressAction() {
        Switching.turn(control);
    }

    Accessible.name: text
    Accessible.checkable: true
    Accessible.focusable: true
}
