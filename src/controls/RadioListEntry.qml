import QtQuick
import QtQuick.Templates as T
import Kestova

// Its parts refer to each other by id, so they are built with the control rather than
// on demand; no user of it replaces them.
// qmllint disable deferred-property-id

// A Material 3 list item with a radio button at its start: the 20 px ring (a 10 px dot
// inside once chosen) on its 40 px state layer, then the text. The whole line is one
// control of at least 48 px: a click anywhere on it, Space, Return or Enter choose it.
// The template gives it the radio-button role, so a screen reader announces it as
// checkable with its state. Its owner keeps the group's one choice: `checked` is meant
// to be bound to it, and a press only emits `clicked`.
T.RadioButton {
    id: control

    // Whether this line is the group's choice; `checked` follows it.
    property bool chosen: false

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding, implicitIndicatorHeight + topPadding + bottomPadding)

    padding: 4
    spacing: 4
    // The radio takes the start of the line; the text takes the rest.
    leftPadding: padding + (mirrored ? 0 : implicitIndicatorWidth + spacing)
    rightPadding: padding + (mirrored ? implicitIndicatorWidth + spacing : 0)
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    // The owner's binding decides the one chosen; the template never unchecks a sibling.
    autoExclusive: false

    font.pixelSize: M3.bodyLarge

    // A press chooses the line and nothing else: `checked` goes back to the owner's
    // binding, which follows the choice the press made.
    onClicked: control.checked = Qt.binding(() => control.chosen)
    checked: chosen

    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()

    indicator: Item {
        x: control.mirrored ? control.width - width - control.padding : control.padding
        y: control.topPadding + (control.availableHeight - height) / 2
        implicitWidth: M3.stateLayerSize
        implicitHeight: M3.stateLayerSize

        readonly property color iconColor: !control.enabled ? Theme.onSurface : control.checked ? Theme.primary : control.down || control.hovered || control.visualFocus ? Theme.onSurface : Theme.onSurfaceVariant

        InteractionLayer {
            control: control
            anchors.fill: parent
            radius: width / 2
            color: control.checked ? Theme.primary : Theme.onSurface
        }
        Rectangle {
            objectName: "ring"
            anchors.centerIn: parent
            width: 20
            height: 20
            radius: 10
            color: M3.transparent
            border.width: 2
            border.color: parent.iconColor
            opacity: control.enabled ? 1 : M3.disabledContentOpacity
            Rectangle {
                objectName: "dot"
                anchors.centerIn: parent
                width: 10
                height: 10
                radius: 5
                color: parent.border.color
                visible: control.checked
            }
        }
    }

    contentItem: Text {
        objectName: "label"
        text: control.text
        textFormat: Text.PlainText
        font: control.font
        color: Theme.onSurface
        opacity: control.enabled ? 1 : M3.disabledContentOpacity
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
    }

    background: Item {
        implicitHeight: M3.touchTarget
    }

    // The radio-button role brings its own Toggle and Press actions; both choose the line
    // (a handler on Accessible would list each action a second time).
    function accessibleToggleAction() {
        if (control.enabled)
            control.clicked();
    }
    function accessiblePressAction() {
        if (control.enabled)
            control.clicked();
    }

    Accessible.name: text
    Accessible.checkable: true
    Accessible.focusable: true
}
