import QtQuick
import Kestova

// The Material 3 focus indicator: a 3 px ring in the secondary colour, 2 px outside
// the shape it marks (or inside, with a negative offset, where the shape fills its
// container), shown only for keyboard focus. The shape is the ring's parent or one of
// its siblings.
Rectangle {
    id: ring
    objectName: "focusRing"

    // The shape the ring follows, its corner radius, and the gap between them.
    property Item target: parent
    property real targetRadius: 0
    property real offset: M3.focusRingOffset

    readonly property bool _aroundParent: target === parent

    x: target ? (_aroundParent ? 0 : target.x) - offset - M3.focusRingWidth : 0
    y: target ? (_aroundParent ? 0 : target.y) - offset - M3.focusRingWidth : 0
    width: target ? target.width + 2 * (offset + M3.focusRingWidth) : 0
    height: target ? target.height + 2 * (offset + M3.focusRingWidth) : 0
    radius: Math.max(0, targetRadius + offset + M3.focusRingWidth)
    color: M3.transparent
    border.width: M3.focusRingWidth
    border.color: Theme.secondary
}
