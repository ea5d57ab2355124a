import QtQuick
import QtQuick.Controls

// The application's page stack. A page opened with the slide comes in from one side,
// linearly, over the page beneath, which stays where it is and stays alive; closed, it
// slides back out to the side it came from. Each page's side is kept by its depth, so
// a pop by any means (a back button, a key) finds it.
StackView {
    id: view

    // The toolkit's default animation length.
    readonly property int slideDuration: 250
    // +1: the page came in from the right edge, -1: from the left; by depth.
    property var slideSigns: []
    // The item that had keyboard focus when the page at each depth was opened, which
    // gets it back when that page closes, and whether it showed its focus ring then
    // (it was reached by keyboard), so that it shows it again.
    property var openers: []
    property var openersShowedFocus: []
    property int previousDepth: 0

    function signAt(index) {
        return view.slideSigns[index] ?? 1
    }

    // Pushes `page` (a component, a URL or an item) to slide in from the right for
    // sign +1 and from the left for -1. While a transition runs nothing is pushed: a
    // page must never be taken down during one, and a second press of a button then
    // opens its page once.
    function pushWithSlide(page, sign, properties) {
        if (view.busy)
            return null
        const signs = view.slideSigns
        signs[view.depth] = sign
        view.slideSigns = signs
        const opener = view.Window.activeFocusItem
        view.openers[view.depth] = opener
        view.openersShowedFocus[view.depth] = opener?.visualFocus ?? false
        const pushed = view.push(page, properties ?? {})
        if (pushed)
            pushed.forceActiveFocus(Qt.OtherFocusReason)
        return pushed
    }

    onDepthChanged: {
        if (view.depth < view.previousDepth) {
            const opener = view.openers[view.depth]
            const showFocus = view.openersShowedFocus[view.depth]
            view.openers.length = view.depth
            view.openersShowedFocus.length = view.depth
            if (opener)
                opener.forceActiveFocus(showFocus ? Qt.TabFocusReason : Qt.OtherFocusReason)
        }
        view.previousDepth = view.depth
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
        PauseAnimation { duration: view.slideDuration }
    }
    popEnter: Transition {}
    popExit: Transition {
        NumberAnimation {
            property: "x"
            from: 0
            to: view.signAt(view.depth) * view.width
            duration: view.slideDuration
        }
    }
}
