import QtQuick
import QtQuick.Templates as T
import Kestova

// How a control shows the pointer and the keyboard on one of its shapes: the state
// layer over the shape and the focus ring around it. It takes the shape's place
// (anchors.fill) and corner radius, and follows the control's hover, press and keyboard
// focus; a control that tracks a press or hover of its own binds those instead.
Item {
    id: interaction

    required property T.AbstractButton control
    property real radius: 0
    property alias color: layer.color
    property bool hovered: control.enabled && control.hovered
    property bool pressed: control.down
    property bool focused: control.visualFocus
    // The gap between the shape and its ring; negative puts the ring inside the shape,
    // where the shape fills its container.
    property alias ringOffset: ring.offset
    // A menu line marks focus with its state layer alone; a switch rings its track
    // while its state layer follows the handle.
    property bool ringShown: true
    property bool layerShown: true
    property alias layerName: layer.objectName

    StateLayer {
        id: layer
        objectName: "stateLayer"
        anchors.fill: parent
        radius: interaction.radius
        visible: interaction.layerShown
        hovered: interaction.hovered
        pressed: interaction.pressed
        focused: interaction.focused
    }
    FocusRing {
        id: ring
        targetRadius: interaction.radius
        visible: interaction.ringShown && interaction.focused
    }
}
