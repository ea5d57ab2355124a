import QtQuick
import QtQuick.Controls
import Kestova

// A page with a title only, shown where a page of its own is still to come. Escape
// closes it.
Page {
    id: page

    property string pageTitle

    // Not while a slide runs: a page must not be taken down during a transition.
    function close() {
        const view = page.StackView.view
        if (view && !view.busy)
            view.pop()
    }

    focus: true
    Keys.onEscapePressed: page.close()

    background: Rectangle { color: Theme.surface }
    header: TopAppBar {
        objectName: "placeholderBar"
        title: page.pageTitle
        leading: [
            IconButton {
                objectName: "closeButton"
                icon.source: "qrc:/Kestova/icons/chevron_left.svg"
                iconMirrored: true
                toolTip: L10n.toolkit.cancelButtonLabel
                onClicked: page.close()
            }
        ]
    }
}
