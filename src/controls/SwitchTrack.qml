import QtQuick
import QtQuick.Templates as T
import Kestova

// The Material 3 switch drawn for a Switch or a SwitchDelegate: a 52 x 32 track, and
// a handle that grows from 16 px (off) to 24 px (on) and to 28 px while pressed,
// placed by the control's visual position, so that it follows the reading direction.
Item {
    id: indicator

    required property T.AbstractButton control
    // The handle's place from 0 (off) to 1 (on), mirrored with the control: the
    // control's visualPosition, which Switch and SwitchDelegate each have.
    required property real visualPosition
    // A stand-alone switch has its own state layer and focus ring; a list entry has
    // them on the whole line instead.
    property bool standalone: true

    readonly property bool engaged: control.enabled
                                    && (control.down || control.hovered || control.visualFocus)
    readonly property real handleSize: control.down ? 28 : control.checked ? 24 : 16
    readonly property real handleCenter: height / 2 + indicator.visualPosition * (width - height)

    implicitWidth: 52
    implicitHeight: 32

    Rectangle {
        id: track
        objectName: "track"
        anchors.fill: parent
        radius: height / 2
        color: !indicator.control.checked ? Theme.surfaceContainerHighest
             : indicator.control.enabled ? Theme.primary : Theme.onSurface
        border.width: indicator.control.checked ? 0 : 2
        border.color: indicator.control.enabled ? Theme.outline : Theme.onSurface
        opacity: indicator.control.enabled ? 1 : M3.disabledContainerOpacity
    }

    StateLayer {

        objectName: "handleStateLayer"
        x: indicator.handleCenter - width / 2
        y: (indicator.height - height) / 2
        width: M3.stateLayerSize
        height: M3.stateLayerSize
        radius: width / 2
        visible: indicator.standalone
        color: indicator.control.checked ? Theme.primary : Theme.onSurface
        hovered: indicator.control.enabled && indicator.control.hovered
        pressed: indicator.control.down
        focused: indicator.control.visualFocus
    }

    Rectangle {
        id: handle
        objectName: "handle"
        x: indicator.handleCenter - width / 2
        y: (indicator.height - height) / 2
        width: indicator.handleSize
        height: indicator.handleSize
        radius: width / 2
        color: !indicator.control.enabled
               ? (indicator.control.checked ? Theme.surface : Theme.onSurface)
               : indicator.control.checked
                 ? (indicator.engaged ? Theme.primaryContainer : Theme.onPrimary)
                 : (indicator.engaged ? Theme.onSurfaceVariant : Theme.outline)
        opacity: !indicator.control.enabled && !indicator.control.checked
                 ? M3.disabledContentOpacity : 1

        Behavior on width { NumberAnimation { duration: M3.durationShort } }
        Behavior on height { NumberAnimation { duration: M3.durationShort } }
        // The handle follows a drag directly and glides only to its resting place.
        Behavior on x {
            enabled: !indicator.control.pressed
            NumberAnimation { duration: M3.durationMedium; easing.type: Easing.BezierSpline; easing.bezierCurve: M3.standardEasing }
        }
    }

    FocusRing {
        target: track
        targetRadius: track.radius
        visible: indicator.standalone && indicator.control.visualFocus
    }
}
