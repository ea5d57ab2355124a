import QtQuick
import QtQuick.Controls
import Kestova

// A page with a title only, shown where a page of its own is still to come. Escape
// closes it.
Page {
    id: page

    property string pageTitle

    focus: true
    Keys.onEscapePressed: page.StackView.view.pop()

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
                onClicked: page.StackView.view.pop()
            }
        ]
    }
}
