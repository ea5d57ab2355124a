import QtQuick
import QtQuick.Controls.impl
import Kestova

// Its parts refer to each other by id, so they are built with the control rather than
// on demand; no user of it replaces them.
// qmllint disable deferred-property-id

// The Material 3 text button: a label in the primary colour on a 40 px pill-shaped
// state layer, 48 px tall to the pointer. Dialog actions are text buttons.
ButtonBase {
    id: control

    property color labelColor: Theme.primaryText
    // The icon after the label instead of before it (a drop-down arrow).
    property bool iconAtEnd: false

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)

    topInset: (M3.touchTarget - M3.stateLayerSize) / 2
    bottomInset: (M3.touchTarget - M3.stateLayerSize) / 2
    leftPadding: 12
    rightPadding: 12
    spacing: 8

    font.pixelSize: M3.labelLarge
    font.weight: Font.Medium
    // Material 3 labels keep their case (the toolkit's Material 2 style capitalises).
    font.capitalization: Font.MixedCase
    icon.width: 18
    icon.height: 18
    icon.color: enabled ? labelColor : Theme.onSurface

    contentItem: IconLabel {
        spacing: control.spacing
        mirrored: control.iconAtEnd !== control.mirrored
        display: control.display
        icon: control.icon
        text: control.text
        font: control.font
        color: control.icon.color
        opacity: control.enabled ? 1 : M3.disabledContentOpacity
    }

    background: Item {
        implicitWidth: M3.touchTarget
        implicitHeight: M3.stateLayerSize

        // Its id keeps the background built with the control, as before the label.
        InteractionLayer {
            id: interaction
            control: control
            anchors.fill: parent
            radius: height / 2
            color: control.labelColor
        }
    }
}
