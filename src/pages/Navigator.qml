import QtQuick
import QtQuick.Templates as T

// The application's page stack. A page opened with the slide comes in from one side,
// linearly, over the page beneath, which stays where it is and stays alive; closed, it
// slides out to its side as the reading direction in force then places it (the side it
// came from, unless the language changed meanwhile). Whether each page's side is
// reversed is kept by its depth, so a pop by any means (a back button, a key) finds it.
T.StackView {
    id: view

    // The toolkit's default animation length.
    readonly property int slideDuration: 250
    // Whether the page at each depth takes the side opposite to the reading direction's.
    property var reversedSides: []
    // The item that had keyboard focus when the page at each depth was opened, which
    // gets it back when that page closes, and whether it showed its focus ring then
    // (it was reached by keyboard), so that it shows it again.
    property var openers: []
    property var openersShowedFocus: []
    property int previousDepth: 0

    // +1: the page at `index` slides from or to the right edge, -1: the left one.
    function signAt(index) {
        return (view.mirrored ? -1 : 1) * (view.reversedSides[index] ? -1 : 1);
    }

    // Pushes `page` (a component, a URL or an item) to slide in from the right in a
    // left-to-right window and from the left in a right-to-left one; `reverseDirection`
    // swaps the sides. While a transition runs nothing is pushed: a page must never be
    // taken down during one, and a second press of a button then opens its page once.
    function pushWithSlide(page, reverseDirection, properties) {
        if (view.busy)
            return null;
        const sides = view.reversedSides;
        sides[view.depth] = reverseDirection ?? false;
        view.reversedSides = sides;
        const opener = view.Window.activeFocusItem;
        view.openers[view.depth] = opener;
        view.openersShowedFocus[view.depth] = opener?.visualFocus ?? false;
        const pushed = view.push(page, properties ?? {});
        if (pushed)
            pushed.forceActiveFocus(Qt.OtherFocusReason);
        return pushed;
    }

    onDepthChanged: {
        if (view.depth < view.previousDepth) {
            const opener = view.openers[view.depth];
            const showFocus = view.openersShowedFocus[view.depth];
            view.openers.length = view.depth;
            view.openersShowedFocus.length = view.depth;
            if (opener)
                opener.forceActiveFocus(showFocus ? Qt.TabFocusReason : Qt.OtherFocusReason);
        }
        view.previousDepth = view.depth;
    }

    pushEnter: Transition {
        NumberAnimation {
            property: "x"
            from: view.signAt(view.depth - 1) * view.width
            to: 0
            duration: view.slideDuration
        }
    }
    // The page beneath stays in place and in sight until the new one covers it.
    pushExit: Transition {
        PauseAnimation {
            duration: view.slideDuration
        }
    }
    popEnter: Transition {
    }
    popExit: Transition {
        NumberAnimation {
            property: "x"
            from: 0
            to: view.signAt(view.depth) * view.width
            duration: view.slideDuration
        }
    }
}
