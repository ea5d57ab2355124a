import QtQuick

// Whether the pointer has moved over the item it is declared in. A pointer resting
// where a control appears (a page slid in beneath it) hovers the control without
// moving, and the toolkit reports that hover all the same; only a real move changes
// the pointer's place in the window, so a tooltip that waits for `moved` opens for a
// user who points at the control and not for one who has just clicked beside it.
HoverHandler {
    id: handler

    readonly property bool moved: hovered && _moved

    property bool _moved: false
    property bool _placed: false
    property point _place

    onHoveredChanged: {
        handler._moved = false;
        handler._placed = false;
    }
    onPointChanged: {
        if (!handler.hovered)
            return;
        const place = handler.point.scenePosition;
        if (handler._placed && (place.x !== handler._place.x || place.y !== handler._place.y))
            handler._moved = true;
        handler._place = place;
        handler._placed = true;
    }
}
