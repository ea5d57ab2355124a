pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Kestova

// The birth-date field: its label over a framed box with the picked date and the
// calendar button. The date text across its whole width and the button each open the
// date-picker dialog, whose session the field's state starts; a day picked there is
// kept and handed on.
Column {
    id: field

    // The picked day (a date from C++, to hand on to C++ as it is), each time one is
    // picked (also the same again).
    signal datePicked(var day)

    readonly property alias pickedDateText: fieldState.text
    // The picked day (a QDate, invalid while none is), and a way to show one without
    // the dialog.
    readonly property var pickedDate: fieldState.pickedDate
    function setDate(day) {
        fieldState.setPickedDate(day);
    }
    // Made at the first opening, which most starts never reach, and only then loaded
    // (with the layouts module it alone uses); kept from then on. Typed T.Dialog, which
    // has no picker state, so that state is kept beside it.
    property T.Dialog dialog: null
    property DatePickerDialogState dialogState: null
    // The window's overlay: the dialog lives there, so it centres and fits itself in the
    // window rather than in the field.
    readonly property Item overlay: T.Overlay.overlay
    // What had keyboard focus when the dialog opened, and whether it showed its ring
    // then, so that closing the dialog gives it back as it was.
    property Item opener: null
    property bool openerShowedFocus: false

    function _showDateTimePicker() {
        // The dialog is modal; a second press (by keyboard or an assistive tool) while
        // it is open or opening does nothing more.
        if (field.dialog && field.dialog.visible)
            return;
        if (!field.dialog)
            field.dialog = field._makeDialog();
        const dialog = field.dialog;
        field.opener = field.Window.activeFocusItem;
        // Only a control shows a focus ring.
        field.openerShowedFocus = (field.opener as T.Control)?.visualFocus ?? false;
        fieldState.prepareDialog(field.dialogState);
        dialog.open();
    }

    function _makeDialog() {
        const component = Qt.createComponent(Qt.resolvedUrl("DatePickerDialog.qml"));
        const dialog = component.createObject(field, {
                "parent": field.overlay,
                "objectName": "datePickerDialog"
            });
        dialog.picked.connect(() => fieldState.takePick(dialog.pickerState));
        dialog.closed.connect(() => field._giveFocusBack(dialog.leftByKeyboard));
        field.dialogState = dialog.pickerState;
        return dialog;
    }

    // Focus goes back to the opener, with its ring when the keyboard had reached it or
    // was used in the dialog.
    function _giveFocusBack(keyboard) {
        const opener = field.opener;
        field.opener = null;
        if (opener)
            opener.forceActiveFocus(field.openerShowedFocus || keyboard ? Qt.TabFocusReason : Qt.OtherFocusReason);
    }

    DateFieldState {
        id: fieldState
        onDatePicked: day => field.datePicked(day)
    }

    Item {
        width: 1
        height: 8
    }
    CardTitle {
        objectName: "label"
        text: L10n.table.dateOfBirthTitle
    }
    Item {
        width: 1
        height: 8
    }
    Item {
        id: box
        objectName: "box"
        anchors.horizontalCenter: parent.horizontalCenter
        width: PageLayout.rowWidth(field.width, field.Window.width)
        height: 40

        CardDecoration {
            id: frame
            anchors.fill: parent
            filled: false
            radius: 25
            borderColor: Theme.decorationBorder
        }

        ButtonBase {
            id: dateButton
            objectName: "dateText"
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.right: calendarButton.left
            anchors.verticalCenter: parent.verticalCenter
            height: parent.height
            text: fieldState.text
            onClicked: field._showDateTimePicker()

            contentItem: Text {
                text: dateButton.text
                font.pixelSize: 18
                color: Theme.onSurface
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
                verticalAlignment: Text.AlignVCenter
            }

            Accessible.description: L10n.table.dateOfBirthTitle
        }

        // Keyboard focus on the date text rings the whole frame.
        FocusRing {
            target: frame
            targetRadius: frame.radius
            visible: dateButton.visualFocus
        }

        IconButton {
            id: calendarButton
            objectName: "calendarButton"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            icon.source: "qrc:/Kestova/icons/date_range.svg"
            iconColor: Theme.primary
            toolTip: L10n.table.pickADateTooltip
            onClicked: field._showDateTimePicker()
        }
    }
}
