pragma Singleton
import QtQuick
import QtQuick.Templates as T

// How the application opens a page.
QtObject {
    // Pushes `page` onto the navigator that encloses `context` (an item on a page of
    // it). The page slides in from the right in a left-to-right window and from the
    // left in a right-to-left one; `reverseDirection` swaps the sides. Returns the new
    // page, or null when none was pushed.
    function goToScreenWithSlideTransition(context: Item, page, reverseDirection) {
        let view = null;
        for (let item = context; item && !view; item = item.parent)
            view = item.T.StackView.view;
        if (!view)
            return null;
        return view.pushWithSlide(page, reverseDirection);
    }
}
