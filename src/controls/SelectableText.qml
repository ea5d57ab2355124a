pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Kestova

// Its parts refer to each other by id, so they are built with the control rather than
// on demand; no user of it replaces them.
// qmllint disable deferred-property-id

// Read-only text that the pointer and the keyboard can select, with the usual context
// menu (Copy, Select all) in the window's language, opened by the secondary button,
// the Menu key or Shift+F10, and mirrored with the layout. The menu is made at its
// first opening: a page of figures opens no menu at all on most visits.
T.Control {
    id: control

    property alias text: edit.text
    property alias color: edit.color
    property alias horizontalAlignment: edit.horizontalAlignment
    property alias wrapMode: edit.wrapMode
    property alias textFormat: edit.textFormat
    readonly property alias selectedText: edit.selectedText
    readonly property alias textEdit: edit
    // Null until the menu first opens.
    readonly property ContextMenu contextMenu: _menu
    property ContextMenu _menu: null
    property bool keyboardFocus: false
    property bool _keyboardFocusAtMenu: false

    function openContextMenu(x, y) {
        edit.forceActiveFocus()
        control._keyboardFocusAtMenu = control.keyboardFocus
        if (!control._menu)
            control._menu = menuComponent.createObject(control)
        const menu = control._menu
        menu.popup(edit, control.mirrored ? x - menu.width : x, y)
    }

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding

    padding: 0
    focusPolicy: Qt.NoFocus
    font.pixelSize: M3.bodyLarge

    contentItem: TextEdit {
        id: edit

        readOnly: true
        selectByMouse: true
        selectByKeyboard: true
        // The selection stays while the context menu has focus.
        persistentSelection: true
        activeFocusOnTab: true
        wrapMode: TextEdit.Wrap
        horizontalAlignment: TextEdit.AlignLeft
        font: control.font
        color: Theme.onSurface
        selectionColor: Theme.primaryContainer
        selectedTextColor: Theme.onPrimaryContainer

        Accessible.role: Accessible.StaticText
        Accessible.name: text
        Accessible.selectableText: true
        Accessible.readOnly: true

        Keys.onPressed: (event) => {
            if (event.key === Qt.Key_Menu
                    || (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier))) {
                const caret = edit.cursorRectangle
                control.openContextMenu(caret.x, caret.y + caret.height)
                event.accepted = true
            }
        }

        TapHandler {
            acceptedButtons: Qt.RightButton
            onTapped: (eventPoint) => control.openContextMenu(eventPoint.position.x,
                                                              eventPoint.position.y)
        }

        // Focus that came from the keyboard, not from a press, shows the focus ring.
        // A selection lasts while the text has focus or its own menu acts on it; the
        // selection is persistent for that menu, so it is cleared here by hand.
        onActiveFocusChanged: {
            control.keyboardFocus = activeFocus && !pointer.active
            if (!activeFocus && !(control._menu && control._menu.visible))
                edit.deselect()
        }

        PointHandler {
            id: pointer
            acceptedButtons: Qt.AllButtons
        }

        // Around the text, with the small corners of a text field.
        FocusRing {
            radius: M3.cornerExtraSmall
            visible: edit.activeFocus && !(control._menu && control._menu.opened)
                     && control.keyboardFocus
        }
    }

    Component {
        id: menuComponent

        ContextMenu {
            mirroredLayout: control.mirrored
            // The focus comes back to the text unless the press that closed the menu gave
            // it to another control; the selection stays only with the focus.
            onClosed: {
                const focusItem = edit.Window.activeFocusItem
                if (!focusItem || focusItem === edit.Window.contentItem) {
                    edit.forceActiveFocus()
                    control.keyboardFocus = control._keyboardFocusAtMenu
                } else if (!edit.activeFocus)
                    edit.deselect()
            }

            ContextMenuItem {
                objectName: "copyItem"
                text: L10n.toolkit.copyButtonLabel
                enabled: edit.selectedText.length > 0
                onTriggered: edit.copy()
            }
            ContextMenuItem {
                objectName: "selectAllItem"
                text: L10n.toolkit.selectAllButtonLabel
                enabled: edit.text.length > 0 && edit.selectedText.length < edit.length
                onTriggered: edit.selectAll()
            }
        }
    }

    // The text itself is what takes focus, so it is what assistive technology meets;
    // a control's own role would be replaced by the toolkit's once accessibility is on.
    Accessible.ignored: true
}
