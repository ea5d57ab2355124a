import QtQuick
import QtQuick.Templates as T
import Kestova
import "switching.js" as Switching

// Its parts refer to each other by id, so they are built with the control rather than
// on demand; no user of it replaces them.
// qmllint disable deferred-property-id

// A Material 3 list item with a switch at its end: a title, an optional subtitle, and
// the switch. The whole line is one control: a click anywhere on it, Space or Enter
// toggles the switch, and the state layer covers the line. It is a check delegate
// drawn as a switch: the toolkit gives a check delegate the check-box role, so screen
// readers announce the line as checkable with its state, where a switch delegate
// would be a plain list item.
T.CheckDelegate {
    id: control

    property alias title: control.text
    property string subtitle
    property font subtitleFont: Qt.font({
            "pixelSize": M3.bodyMedium
        })
    property real radius: 0
    property color containerColor: M3.transparent

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding, implicitIndicatorHeight + topPadding + bottomPadding)

    padding: 16
    topPadding: 8
    bottomPadding: 8
    spacing: 16
    // The switch takes the end of the line; the texts take the rest.
    leftPadding: padding + (mirrored ? implicitIndicatorWidth + spacing : 0)
    rightPadding: padding + (mirrored ? 0 : implicitIndicatorWidth + spacing)
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true

    font.pixelSize: M3.bodyLarge

    Keys.onReturnPressed: Switching.turn(control)
    Keys.onEnterPressed: Switching.turn(control)

    indicator: SwitchTrack {
        control: control
        standalone: false
        x: control.mirrored ? control.padding : control.width - width - control.padding
        y: control.topPadding + (control.availableHeight - height) / 2
    }

    contentItem: Column {
        spacing: 2
        Text {
            objectName: "title"
            width: parent.width
            text: control.text
            textFormat: Text.PlainText
            font: control.font
            color: Theme.onSurface
            opacity: control.enabled ? 1 : M3.disabledContentOpacity
            // A long title takes a second line in a narrow window rather than losing
            // its end.
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
        Text {
            objectName: "subtitle"
            width: parent.width
            visible: text.length > 0
            text: control.subtitle
            textFormat: Text.PlainText
            font: control.subtitleFont
            color: Theme.onSurfaceVariant
            opacity: control.enabled ? 1 : M3.disabledContentOpacity
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
    }

    background: Rectangle {
        implicitHeight: control.subtitle.length > 0 ? 72 : 56
        radius: control.radius
        color: control.containerColor

        // Its id keeps the line's background built with the control, ahead of the
        // switch: the line's own ring comes before the switch's in the item tree.
        InteractionLayer {
            id: interaction
            control: control
            anchors.fill: parent
            radius: control.radius
            color: Theme.onSurface
            ringOffset: -M3.focusRingWidth
        }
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
    Accessible.description: subtitle
    Accessible.checkable: true
    Accessible.focusable: true
}
