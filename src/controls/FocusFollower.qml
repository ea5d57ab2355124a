import QtQuick

// Keeps the keyboard's place in sight: when focus moves to an item in `flickable`'s
// content that lies wholly or partly outside the visible part, the view scrolls just
// enough to show it, with a small margin.
QtObject {
    id: follower

    required property Flickable flickable
    property real margin: 8

    function inside(item) {
        for (let up = item; up; up = up.parent) {
            if (up === follower.flickable.contentItem)
                return true;
        }
        return false;
    }

    function show(item) {
        const view = follower.flickable;
        const top = item.mapToItem(view.contentItem, 0, 0).y;
        const bottom = top + item.height;
        let y = view.contentY;
        if (top - follower.margin < y)
            y = top - follower.margin;
        else if (bottom + follower.margin > y + view.height)
            y = bottom + follower.margin - view.height;
        view.contentY = Math.max(0, Math.min(y, view.contentHeight - view.height));
    }

    readonly property Connections focusWatch: Connections {
        target: follower.flickable.Window.window
        function onActiveFocusItemChanged() {
            const item = follower.flickable.Window.activeFocusItem;
            if (item && follower.inside(item))
                follower.show(item);
        }
    }
}
