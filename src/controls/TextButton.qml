import QtQuick
import QtQuick.Controls.impl
import QtQuick.Templates as T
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

    // The icon and the label beside it, placed as the toolkit's IconLabel places them (the
    // pair centred, the icon on whole pixels of the button), but with the label as plain
    // text: IconLabel reads markup in the text it is given.
    contentItem: Item {
        id: content

        // The label's font, as IconLabel has it.
        readonly property alias font: label.font
        readonly property bool iconShown: control.display !== T.AbstractButton.TextOnly && (String(control.icon.source).length > 0 || control.icon.name.length > 0)
        readonly property bool textShown: control.display !== T.AbstractButton.IconOnly && control.text.length > 0
        readonly property bool iconAtRight: control.iconAtEnd !== control.mirrored
        readonly property real iconWidth: iconShown ? Math.min(glyph.implicitWidth, width) : 0
        readonly property real iconHeight: iconShown ? Math.min(glyph.implicitHeight, height) : 0
        readonly property real gap: textShown && iconWidth > 0 && iconHeight > 0 ? control.spacing : 0
        readonly property real textWidth: textShown ? Math.min(label.implicitWidth, width - iconWidth - gap) : 0
        readonly property real textHeight: textShown ? Math.min(label.implicitHeight, height) : 0
        readonly property real pairWidth: iconWidth + gap + textWidth
        readonly property real pairHeight: Math.max(iconHeight, textHeight)
        readonly property real pairX: width / 2 - pairWidth / 2
        readonly property real pairY: height / 2 - pairHeight / 2

        implicitWidth: (iconShown ? glyph.implicitWidth : 0) + (textShown ? label.implicitWidth : 0) + (iconShown && textShown && glyph.implicitWidth > 0 ? control.spacing : 0)
        implicitHeight: Math.max(iconShown ? glyph.implicitHeight : 0, textShown ? label.implicitHeight : 0)
        opacity: control.enabled ? 1 : M3.disabledContentOpacity

        IconImage {
            id: glyph
            visible: content.iconShown
            x: Math.round(content.x + (content.pairX + (content.iconAtRight ? content.pairWidth - content.iconWidth : 0))) - content.x
            y: Math.round(content.y + (content.pairY + (content.pairHeight / 2 - content.iconHeight / 2))) - content.y
            width: content.iconWidth
            height: content.iconHeight
            name: control.icon.name
            source: control.icon.source
            sourceSize.width: control.icon.width
            sourceSize.height: control.icon.height
            color: control.icon.color
            cache: control.icon.cache
        }
        Text {
            id: label
            visible: content.textShown
            x: content.pairX + (content.iconAtRight ? 0 : content.pairWidth - content.textWidth)
            y: content.pairY + (content.pairHeight / 2 - content.textHeight / 2)
            width: content.textWidth
            height: content.textHeight
            text: control.text
            textFormat: Text.PlainText
            font: control.font
            color: control.icon.color
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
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
