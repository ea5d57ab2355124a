pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Kestova

// "More about this date": under the card's title, one decorated box with the age in
// Hijri years (where the Umm al-Qura table holds both dates), the whole months, weeks,
// days and hours lived, and the next three milestones, one line each; then "Age on a
// date…", which opens the date dialog from the birth date to the end of 2200, and once
// a day is picked the age on it in the box and "Back to today". Every line comes from
// the card's state and can be selected; each is read by its text.
Column {
    id: card

    // Shows the lines of a birth date (a date from C++, handed on as it is): the same
    // date again reads the clock anew, another forgets the day chosen.
    function show(day) {
        details.show(day);
    }

    readonly property alias details: details
    readonly property real boxWidth: PageLayout.rowWidth(card.width, card.Window.width)
    // Made at the first opening and kept from then on, as the birth-date field's
    // dialog is; its picker state is kept beside it.
    property T.Dialog dialog: null
    property DatePickerDialogState dialogState: null
    // The window's overlay, where the dialog centres and fits itself.
    readonly property Item overlay: T.Overlay.overlay
    // Whether "Age on a date…" showed its focus ring when it opened the dialog.
    property bool openerShowedFocus: false

    function _openDialog() {
        // A second press while the dialog is open or opening does nothing more.
        if (card.dialog && card.dialog.visible)
            return;
        if (!card.dialog)
            card.dialog = card._makeDialog();
        card.openerShowedFocus = ageOnDateButton.visualFocus;
        details.prepareDialog(card.dialogState);
        card.dialog.open();
    }

    function _makeDialog() {
        const component = Qt.createComponent(Qt.resolvedUrl("../datepicker/DatePickerDialog.qml"));
        const dialog = component.createObject(card, {
                "parent": card.overlay,
                "objectName": "ageOnDateDialog"
            });
        dialog.picked.connect(() => details.takePick(dialog.pickerState));
        dialog.closed.connect(() => card._focusOpener(card.openerShowedFocus || dialog.leftByKeyboard));
        card.dialogState = dialog.pickerState;
        return dialog;
    }

    // Focus on "Age on a date…", with its ring when the keyboard brought it there. The
    // closing dialog may have handed the button its focus back already, for a reason of
    // its own: the reason is set as well.
    function _focusOpener(keyboard) {
        const reason = keyboard ? Qt.TabFocusReason : Qt.OtherFocusReason;
        ageOnDateButton.forceActiveFocus(reason);
        ageOnDateButton.focusReason = reason;
    }

    AgeDetailsState {
        id: details
    }

    // A section's heading inside the box.
    component SectionLabel: Text {
        width: parent ? parent.width : implicitWidth
        textFormat: Text.PlainText
        font.pixelSize: M3.titleSmall
        font.weight: Font.Medium
        color: Theme.onSurface
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    // One line of figures inside the box; a line not yet filled is kept out of the
    // screen reader's way.
    component Line: SelectableText {
        width: parent ? parent.width : implicitWidth
        horizontalAlignment: Text.AlignHCenter
        font.pixelSize: M3.bodyLarge
        color: Theme.primaryTextOnCard
        tabStop: false
        accessibleText: text.length > 0
    }

    Item {
        width: 1
        height: 10
    }
    CardTitle {
        objectName: "cardTitle"
        text: L10n.table.moreAboutTitle
        // In capitals as drawn, like the other cards' titles; read as written.
        font.capitalization: Font.AllUppercase
    }
    Item {
        width: 1
        height: 8
    }
    Item {
        id: box
        objectName: "box"
        anchors.horizontalCenter: parent.horizontalCenter
        width: card.boxWidth
        height: sections.implicitHeight + 2 * 12

        CardDecoration {
            anchors.fill: parent
            color: Theme.primary
            borderColor: Theme.decorationBorder
        }

        Column {
            id: sections
            x: 16
            y: 12
            width: box.width - 32
            spacing: 12

            Column {
                objectName: "hijriSection"
                width: sections.width
                visible: details.hijriAge.length > 0
                spacing: 2
                SectionLabel {
                    objectName: "hijriAgeLabel"
                    text: L10n.table.hijriAgeLabel
                }
                Line {
                    objectName: "hijriAge"
                    text: details.hijriAge
                }
            }
            Column {
                objectName: "totalsSection"
                width: sections.width
                spacing: 2
                SectionLabel {
                    objectName: "totalsLabel"
                    text: L10n.table.totalsLabel
                }
                // A fixed number of lines, so that a new reading of the clock changes
                // their texts and keeps the lines (and a selection in them).
                Repeater {
                    model: 4
                    delegate: Line {
                        required property int index
                        objectName: "total" + index
                        text: details.totals[index] ?? ""
                    }
                }
            }
            Column {
                objectName: "milestonesSection"
                width: sections.width
                spacing: 2
                SectionLabel {
                    objectName: "milestonesLabel"
                    text: L10n.table.milestonesLabel
                }
                Repeater {
                    model: 3
                    delegate: Line {
                        required property int index
                        objectName: "milestone" + index
                        text: details.milestones[index] ?? ""
                    }
                }
            }
            Column {
                objectName: "ageOnDaySection"
                width: sections.width
                visible: details.hasChosenDay
                spacing: 2
                Line {
                    objectName: "ageOnDay"
                    text: details.ageOnChosenDay
                }
                Line {
                    objectName: "daysToDay"
                    text: details.daysToChosenDay
                }
            }
        }
    }
    Item {
        width: 1
        height: 4
    }
    // The buttons under the box, centred, in the reading direction.
    Row {
        objectName: "buttons"
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 8

        TextButton {
            id: ageOnDateButton
            objectName: "ageOnDateButton"
            text: L10n.table.ageOnDateButton
            onClicked: card._openDialog()
        }
        TextButton {
            id: todayButton
            objectName: "ageTodayButton"
            visible: details.hasChosenDay
            text: L10n.table.ageTodayButton
            onClicked: {
                // The button goes with the day: the focus moves first.
                card._focusOpener(todayButton.visualFocus);
                details.backToToday();
            }
        }
    }
}
