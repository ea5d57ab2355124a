import QtQuick
import QtQuick.Templates as T
import Kestova

// The Material 3 switch drawn for a check box or a check delegate: a 52 x 32 track,
// and a handle that grows from 16 px (off) to 24 px (on) and to 28 px while pressed,
// placed by the control's visual position, so that it follows the reading direction.
Item {
    id: indicator

    required property T.AbstractButton control
    // The handle's place from 0 (the left) to 1 (the right): the end of the reading
    // direction when on.
    readonly property real visualPosition: control.checked !== control.mirrored ? 1 : 0
    // A stand-alone switch has its own state layer and focus ring; a list entry has
    // them on the whole line instead.
    property bool standalone: true

    readonly property bool engaged: control.enabled && (control.down || control.hovered || control.visualFocus)
    readonly property real handleSize: control.down ? 28 : control.checked ? 24 : 16
    // The handle's centre glides to its new place; its size changes around the centre.
    property real handleCenter: height / 2 + indicator.visualPosition * (width - height)
    Behavior on handleCenter  {
        NumberAnimation {
            duration: M3.durationMedium
            easing.type: Easing.BezierSpline
            easing.bezierCurve: M3.standardEasing
        }
    }

    implicitWidth: 52
    implicitHeight: 32

    Rectangle {
        id: track
        objectName: "track"
        anchors.fill: parent
        radius: height / 2
        color: !indicator.control.checked ? Theme.surfaceContainerHighest : indicator.control.enabled ? Theme.primary : Theme.onSurface
        border.width: indicator.control.checked ? 0 : 2
        border.color: indicator.control.enabled ? Theme.outline : Theme.onSurface
        opacity: indicator.control.enabled ? 1 : M3.disabledContainerOpacity
    }

    // The state layer follows the handle; the ring marks the track (below).
    InteractionLayer {
        control: indicator.control
        layerName: "handleStateLayer"
        x: indicator.handleCenter - width / 2
        y: (indicator.height - height) / 2
        width: M3.stateLayerSize
        height: M3.stateLayerSize
        radius: width / 2
        layerShown: indicator.standalone
        ringShown: false
        color: indicator.control.checked ? Theme.primary : Theme.onSurface
    }

    Rectangle {
        id: handle
        objectName: "handle"
        x: indicator.handleCenter - width / 2
        y: (indicator.height - height) / 2
        width: indicator.handleSize
        height: indicator.handleSize
        radius: width / 2
        color: !indicator.control.enabled ? (indicator.control.checked ? Theme.surface : Theme.onSurface) : indicator.control.checked ? (indicator.engaged ? Theme.primaryContainer : Theme.onPrimary) : (indicator.engaged ? Theme.onSurfaceVariant : Theme.outline)
        opacity: !indicator.control.enabled && !indicator.control.checked ? M3.disabledContentOpacity : 1

        Behavior on width  {
            NumberAnimation {
                duration: M3.durationShort
            }
        }
        Behavior on height  {
            NumberAnimation {
                duration: M3.durationShort
            }
        }
    }

    FocusRing {
        target: track
        targetRadius: track.radius
        visible: indicator.standalone && indicator.control.visualFocus
    }
}
