import QtQuick
import Kestova

// Its parts refer to each other by id, so they are built with the control rather than
// on demand; no user of it replaces them.
// qmllint disable deferred-property-id

// A Material 3 elevated card: a rounded surface at an elevation the owner sets (a
// level of the design tokens, 0 to 5, fractions allowed) with an ink surface above
// its content. `inkPressed` is true while a press is held anywhere on the card, also
// on a control inside it that takes the press for itself, and while the card is
// pressed by keyboard. The content is the card's contentItem.
ButtonBase {
    id: control

    property real elevation: 1
    property real radius: M3.cornerMedium
    property color containerColor: Theme.surfaceContainerLow
    readonly property bool inkPressed: control.down || (ink.active && !inkMovedAway)
    // A press that wanders off (a drag, a scroll of the page) is no press any more.
    readonly property bool inkMovedAway: ink.active && Math.hypot(ink.point.position.x - ink.point.pressPosition.x, ink.point.position.y - ink.point.pressPosition.y) > Application.styleHints.startDragDistance

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)

    padding: 0

    background: Item {
        ElevationShadow {
            anchors.fill: surface
            anchors.margins: -extent
            level: control.elevation
            radius: control.radius
            color: Theme.shadow
        }
        Rectangle {
            id: surface
            anchors.fill: parent
            radius: control.radius
            color: control.containerColor
        }
    }

    // The ink surface (with the focus ring, which lies outside the card) is above the
    // content and watches the pointer without taking it: a press still reaches the
    // control underneath.
    Item {
        anchors.fill: parent
        z: 1

        InteractionLayer {
            control: control
            anchors.fill: parent
            radius: control.radius
            color: Theme.onSurface
            hovered: control.enabled && hover.hovered
            pressed: control.inkPressed
        }
        PointHandler {
            id: ink
            enabled: control.enabled
            acceptedButtons: Qt.LeftButton
        }
        HoverHandler {
            id: hover
            enabled: control.enabled
        }
    }
}
