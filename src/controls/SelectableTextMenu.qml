import QtQuick
import Kestova

// The context menu of a SelectableText: Copy and Select all over its editor, in the
// window's language, mirrored with the text's layout. The text makes it at its first
// opening, by address, so that a page of figures loads no menu type at start.
ContextMenu {
    id: menu

    required property SelectableText control

    mirroredLayout: menu.control.mirrored
    // The focus comes back to the text unless the press that closed the menu gave it to
    // another control; the selection stays only with the focus.
    onClosed: {
        const edit = menu.control.textEdit;
        const focusItem = edit.Window.activeFocusItem;
        if (!focusItem || focusItem === edit.Window.contentItem) {
            edit.forceActiveFocus();
            menu.control.keyboardFocus = menu.control.keyboardFocusAtMenu;
        } else if (!edit.activeFocus)
            edit.deselect();
    }

    ContextMenuItem {
        objectName: "copyItem"
        text: L10n.toolkit.copyButtonLabel
        enabled: menu.control.selectedText.length > 0
        onTriggered: menu.control.textEdit.copy()
    }
    ContextMenuItem {
        objectName: "selectAllItem"
        text: L10n.toolkit.selectAllButtonLabel
        enabled: menu.control.text.length > 0 && menu.control.selectedText.length < (menu.control.textEdit?.length ?? 0)
        onTriggered: menu.control.textEdit.selectAll()
    }
}
