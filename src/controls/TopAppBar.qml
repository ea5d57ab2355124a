import QtQuick
import QtQuick.Templates as T
import Kestova

// Its parts refer to each other by id, so they are built with the control rather than
// on demand; no user of it replaces them.
// qmllint disable deferred-property-id

// The Material 3 small top app bar: 64 px, a title in the title-large style, icon
// buttons at its leading and trailing ends. `flat` makes it transparent (the page
// shows through); `scrolled` gives it the container colour of content scrolled
// beneath it.
T.ToolBar {
    id: control

    property string title
    property alias leading: leadingRow.data
    property alias trailing: trailingRow.data
    property bool flat: false
    property bool scrolled: false

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: 64

    leftPadding: 4
    rightPadding: 4

    contentItem: Item {
        implicitWidth: leadingRow.implicitWidth + titleText.implicitWidth + trailingRow.implicitWidth + 24

        Row {
            id: leadingRow
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            id: titleText
            objectName: "title"
            anchors.left: leadingRow.right
            anchors.leftMargin: leadingRow.width > 0 ? 4 : 12
            anchors.right: trailingRow.left
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            text: control.title
            textFormat: Text.PlainText
            font.pixelSize: M3.titleLarge
            color: Theme.onSurface
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignLeft
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Row {
            id: trailingRow
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
        }
    }

    background: Rectangle {
        color: control.flat ? M3.transparent : control.scrolled ? Theme.surfaceContainer : Theme.surface
    }

    Accessible.role: Accessible.ToolBar
    Accessible.name: title
}
