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

    // Placeholder until the cards come: a line that changes with every refresh, as the
    // countdown's seconds will, under the live toggle's place at the foot of the page.
    Label {
        id: refreshCount
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: liveToggle.top
        text: "0"
        color: Theme.primary
    }
    NextBirthDayLive {
        id: liveToggle
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        onRefresh: refreshCount.text = String(Number(refreshCount.text) + 1)
    }
}
