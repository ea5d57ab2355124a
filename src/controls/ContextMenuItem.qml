import QtQuick
import QtQuick.Templates as T
import Kestova

// One line of a ContextMenu: a label on a 48 px line with the menu's state layer (the
// highlighted line shows keyboard focus; a menu draws no focus ring).
T.MenuItem {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)

    leftPadding: 12
    rightPadding: 12
    hoverEnabled: true
    font.pixelSize: M3.labelLarge
    font.weight: Font.Medium

    Keys.onReturnPressed: control.triggered()
    Keys.onEnterPressed: control.triggered()

    contentItem: Text {
        text: control.text
        textFormat: Text.PlainText
        font: control.font
        color: Theme.onSurface
        opacity: control.enabled ? 1 : M3.disabledContentOpacity
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: Text.AlignLeft
    }

    background: Item {
        implicitWidth: 112
        implicitHeight: M3.touchTarget

        InteractionLayer {
            control: control
            anchors.fill: parent
            color: Theme.onSurface
            focused: control.highlighted && control.visualFocus
            ringShown: false
        }
    }

    Accessible.role: Accessible.MenuItem
    Accessible.name: text
    Accessible.onPressAction: control.triggered()
}
