import QtQuick
import QtQuick.Templates as T
import Kestova

// A page pushed over the home page: a top app bar with the back button at its leading
// end, and the desktop's ways back, Escape and Alt+Left (the platform's Back keys).
// Leaving pops the page off the StackView it was pushed onto.
T.Page {
    id: page

    readonly property alias appBar: bar
    property alias trailing: bar.trailing
    property bool flatAppBar: false

    // Pops the page if it is the one on top and no transition is moving it.
    function close() {
        if (page.T.StackView.status === T.StackView.Active)
            page.T.StackView.view.pop();
    }

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, contentWidth + leftPadding + rightPadding, implicitHeaderWidth, implicitFooterWidth)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, contentHeight + topPadding + bottomPadding + (implicitHeaderHeight > 0 ? implicitHeaderHeight + spacing : 0) + (implicitFooterHeight > 0 ? implicitFooterHeight + spacing : 0))

    // The window's font from the start: a page is made before the navigator takes it
    // into the window, and its texts would otherwise be laid out once in the
    // platform's font first.
    font: Fonts.controls

    // Read as the page's name when a screen reader enters it.
    Accessible.name: title

    background: Rectangle {
        color: Theme.surface
    }

    header: TopAppBar {
        id: bar
        title: page.title
        flat: page.flatAppBar
        leading: [
            BackButton {
                objectName: "backButton"
                onClicked: page.close()
            }
        ]
    }

    Shortcut {
        sequences: [StandardKey.Back, "Escape"]
        enabled: page.T.StackView.status === T.StackView.Active
        onActivated: page.close()
    }

    // Keyboard focus starts on the page, so Tab leads into it rather than into the
    // hidden page beneath.
    T.StackView.onActivated: page.forceActiveFocus()
}
