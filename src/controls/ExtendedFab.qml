import QtQuick
import Kestova

// Its parts refer to each other by id, so they are built with the control rather than
// on demand; no user of it replaces them.
// qmllint disable deferred-property-id

// The Material 3 extended floating action button in its primary colours: a 56 px tall
// container with 16 px corners, a 24 px icon 16 px in from its start edge and the label
// 12 px after it, 20 px to the end edge; elevation level 3, level 4 under the pointer.
ButtonBase {
    id: control

    implicitWidth: leftPadding + rightPadding + implicitContentWidth
    implicitHeight: 56
    leftPadding: mirrored ? 20 : 16
    rightPadding: mirrored ? 16 : 20
    spacing: 12

    font.pixelSize: M3.labelLarge
    font.weight: Font.Medium
    // Material 3 labels keep their case (the toolkit's Material 2 style capitalises).
    font.capitalization: Font.MixedCase
    icon.width: M3.iconSize
    icon.height: M3.iconSize
    icon.color: Theme.onPrimaryContainer

    contentItem: Item {
        implicitWidth: glyph.width + control.spacing + label.implicitWidth
        implicitHeight: Math.max(glyph.height, label.implicitHeight)

        SvgIcon {
            id: glyph
            objectName: "icon"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: control.icon.width
            height: control.icon.height
            source: control.icon.source
            color: control.icon.color
        }
        Text {
            id: label
            anchors.left: glyph.right
            anchors.leftMargin: control.spacing
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: control.text
            textFormat: Text.PlainText
            font: control.font
            color: Theme.onPrimaryContainer
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignLeft
        }
    }

    background: Item {
        ElevationShadow {
            anchors.fill: container
            anchors.margins: -extent
            level: control.hovered ? 4 : 3
            radius: container.radius
            color: Theme.shadow
        }
        Rectangle {
            id: container
            objectName: "container"
            anchors.fill: parent
            radius: M3.cornerLarge
            color: Theme.primaryContainer
        }
        InteractionLayer {
            control: control
            anchors.fill: parent
            radius: container.radius
            color: Theme.onPrimaryContainer
        }
    }
}
