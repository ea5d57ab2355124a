import QtQuick
import QtQuick.Templates as T
import Kestova

// The Material 3 switch on its own, 48 px tall to the pointer. It draws no label: its
// text names it for assistive technology, and a visible label belongs to the line it
// stands on (see SwitchListEntry).
T.Switch {
    id: control

    implicitWidth: implicitIndicatorWidth + leftPadding + rightPadding
    implicitHeight: Math.max(M3.touchTarget, implicitIndicatorHeight + topPadding + bottomPadding)

    padding: 0
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true

    Keys.onReturnPressed: { control.toggle(); control.toggled() }
    Keys.onEnterPressed: { control.toggle(); control.toggled() }

    indicator: SwitchTrack {
        control: control
        visualPosition: control.visualPosition
        x: control.leftPadding + (control.availableWidth - width) / 2
        y: control.topPadding + (control.availableHeight - height) / 2
    }
    contentItem: Item {}

    Accessible.role: Accessible.CheckBox
    Accessible.name: text
    Accessible.checkable: true
    Accessible.checked: checked
    Accessible.focusable: true
    Accessible.onToggleAction: { control.toggle(); control.toggled() }
    Accessible.onPressAction: { control.toggle(); control.toggled() }
}
