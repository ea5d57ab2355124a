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
// first opening, by address: a page of figures opens no menu at all on most visits,
// and loads no menu type before then.
// A text that Tab does not stop at is drawn as plain text until the pointer comes onto
// it (or presses it, where nothing hovers): only then is its text editor made, laid out
// as the plain text was, to the pixel. A page of figures thus pays for the editors it
// is selected in, not for one per figure at start.
T.Control {
    id: control

    property string text
    property color color: Theme.onSurface
    property int horizontalAlignment: Text.AlignLeft
    property int wrapMode: Text.Wrap
    // Whether Tab stops at the text; such a text is selectable from the start.
    property bool tabStop: true
    // Whether assistive technology meets the text itself (false where its owner names
    // it, as a result cell does with its unit and figure).
    property bool accessibleText: true
    readonly property string selectedText: control._edit ? control._edit.selectedText : ""
    // Null until the text is first made selectable.
    readonly property TextEdit textEdit: control._edit
    property TextEdit _edit: null
    // Null until the menu first opens (a SelectableTextMenu).
    readonly property var contextMenu: _menu
    property var _menu: null
    property bool keyboardFocus: false
    // Whether the focus had come from the keyboard when the menu opened.
    readonly property bool keyboardFocusAtMenu: _keyboardFocusAtMenu
    property bool _keyboardFocusAtMenu: false

    function makeSelectable() {
        if (!control._edit)
            control._edit = editComponent.createObject(control);
        return control._edit;
    }

    function openContextMenu(x, y) {
        const edit = control.makeSelectable();
        edit.forceActiveFocus();
        control._keyboardFocusAtMenu = control.keyboardFocus;
        if (!control._menu)
            control._menu = Qt.createComponent(Qt.resolvedUrl("SelectableTextMenu.qml")).createObject(control, {
                    "control": control
                });
        const menu = control._menu;
        menu.popup(edit, control.mirrored ? x - menu.width : x, y);
    }

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding

    padding: 0
    focusPolicy: Qt.NoFocus
    font.pixelSize: M3.bodyLarge

    Component.onCompleted: {
        if (control.tabStop)
            control.makeSelectable();
    }

    // The plain text, shown until the editor takes its place; both lay the text out
    // with the same font, width, wrapping and alignment, so they draw the same pixels.
    contentItem: Text {
        id: label

        visible: !control._edit
        text: control.text
        textFormat: Text.PlainText
        font: control.font
        color: control.color
        wrapMode: control.wrapMode
        horizontalAlignment: control.horizontalAlignment

        Accessible.role: Accessible.StaticText
        Accessible.name: text
        Accessible.ignored: !control.accessibleText || !visible

        HoverHandler {
            onHoveredChanged: if (hovered)
                control.makeSelectable()
        }
        // A touch press comes without hovering first.
        PointHandler {
            acceptedButtons: Qt.AllButtons
            onActiveChanged: if (active)
                control.makeSelectable()
        }
    }

    Component {
        id: editComponent

        TextEdit {
            id: edit

            x: label.x
            y: label.y
            width: label.width
            height: label.height
            text: control.text
            textFormat: TextEdit.PlainText
            readOnly: true
            selectByMouse: true
            selectByKeyboard: true
            // The selection stays while the context menu has focus.
            persistentSelection: true
            activeFocusOnTab: control.tabStop
            wrapMode: control.wrapMode
            horizontalAlignment: control.horizontalAlignment
            font: control.font
            color: control.color
            selectionColor: Theme.primaryContainer
            selectedTextColor: Theme.onPrimaryContainer

            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.selectableText: true
            Accessible.readOnly: true
            Accessible.ignored: !control.accessibleText

            Keys.onPressed: event => {
                if (event.key === Qt.Key_Menu || (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier))) {
                    const caret = edit.cursorRectangle;
                    control.openContextMenu(caret.x, caret.y + caret.height);
                    event.accepted = true;
                }
            }

            TapHandler {
                acceptedButtons: Qt.RightButton
                onTapped: eventPoint => control.openContextMenu(eventPoint.position.x, eventPoint.position.y)
            }

            // Focus that came from the keyboard, not from a press, shows the focus ring.
            // A selection lasts while the text has focus or its own menu acts on it; the
            // selection is persistent for that menu, so it is cleared here by hand.
            onActiveFocusChanged: {
                control.keyboardFocus = activeFocus && !pointer.active;
                if (!activeFocus && !(control._menu && control._menu.visible))
                    edit.deselect();
            }

            PointHandler {
                id: pointer
                acceptedButtons: Qt.AllButtons
            }

            // Around the text, with the small corners of a text field.
            FocusRing {
                radius: M3.cornerExtraSmall
                visible: edit.activeFocus && !(control._menu && control._menu.opened) && control.keyboardFocus
            }
        }
    }

    // The text itself is what takes focus, so it is what assistive technology meets;
    // a control's own role would be replaced by the toolkit's once accessibility is on.
    Accessible.ignored: true
}
