import QtQuick
import Kestova

// The Material 3 state layer: a veil of the content colour over a control at the
// opacity of its strongest state (pressed 0.10, keyboard focus 0.10, hover 0.08).
Item {
    id: layer

    property color color: Theme.onSurface
    property real radius: 0
    property bool hovered: false
    property bool pressed: false
    property bool focused: false

    readonly property real stateOpacity: pressed ? M3.pressOpacity : focused ? M3.focusOpacity : hovered ? M3.hoverOpacity : 0

    Rectangle {
        anchors.fill: parent
        radius: layer.radius
        color: layer.color
        opacity: layer.stateOpacity
        Behavior on opacity  {
            NumberAnimation {
                duration: M3.durationShort
            }
        }
    }
}
