import QtQuick
import QtQuick.Controls
import Kestova

// The home page: the app bar with the page title.
Page {
    id: page

    background: Rectangle { color: Theme.surface }

    header: ToolBar {
        height: 64
        background: Rectangle { color: Theme.surface }

        Label {
            objectName: "pageTitle"
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.right: parent.right
            anchors.rightMargin: 16
            text: L10n.table.homeTitle
            color: Theme.onSurface
            font.pixelSize: 22
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignLeft
        }
    }
}
