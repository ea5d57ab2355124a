import QtQuick
import QtQuick.Templates as T
import Kestova

// Its parts refer to each other by id, so they are built with the control rather than
// on demand; no user of it replaces them.
// qmllint disable deferred-property-id

// The Material 3 dialog that adds a person or changes one: the name in an outlined
// field, the birth date in the app's date field and the switch "Also remind on the
// Hijri birthday", with Cancel and Save. Save (or
// Enter in the name field) asks People to check both; a refusal shows its text under
// the field it concerns and keeps the dialog open, and the text follows the field as
// it is corrected. Escape and Cancel close it without a change.
T.Dialog {
    id: dialog

    // The person being changed, or "" while adding.
    property string personId
    readonly property bool editing: personId.length > 0
    // The name as typed so far.
    property alias name: nameField.text
    // Set by the first Save: from then on each field shows what is wrong with it.
    property bool checked: false
    readonly property string nameError: checked ? People.nameError(nameField.text) : ""
    readonly property string dateError: checked ? People.birthDateError(dateField.pickedDate) : ""
    // Why the Hijri reminder cannot be chosen for the date picked; "" when it can.
    readonly property string hijriUnavailable: Reminders.hijriUnavailableText(dateField.pickedDate)
    property alias hijriChosen: hijriSwitch.checked

    // Emitted after a save, with the person's id.
    signal saved(string id)

    // Opens empty for a new person; `birthDate` (a QDate, possibly invalid) prefills
    // the date.
    function openToAdd(birthDate) {
        dialog.personId = "";
        hijriSwitch.checked = false;
        dialog.prepare("", birthDate);
    }
    // Opens on a saved person, by id.
    function openToEdit(id) {
        const person = People.personById(id);
        if (Object.keys(person).length === 0)
            return;
        dialog.personId = id;
        hijriSwitch.checked = Reminders.hijriChosen(id);
        dialog.prepare(person["name"], person["birthDate"]);
    }
    function prepare(name, birthDate) {
        dialog.checked = false;
        nameField.text = name;
        dateField.setDate(birthDate);
        dialog.open();
    }

    function save() {
        dialog.checked = true;
        if (dialog.nameError.length > 0) {
            nameField.forceActiveFocus(Qt.OtherFocusReason);
            return;
        }
        if (dialog.dateError.length > 0)
            return;
        const date = dateField.pickedDate;
        let id = dialog.personId;
        if (dialog.editing) {
            if (!People.update(id, nameField.text, date))
                return;
        } else {
            id = People.add(nameField.text, date);
            if (id.length === 0)
                return;
        }
        Reminders.setHijri(id, hijriSwitch.checked && dialog.hijriUnavailable.length === 0);
        dialog.close();
        dialog.saved(id);
    }

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    width: parent ? Math.min(parent.width - 32, 400) : 400
    // The template sizes nothing itself: the sheet is as tall as what it holds.
    implicitHeight: implicitContentHeight + topPadding + bottomPadding

    title: dialog.editing ? L10n.table.editPersonTitle : L10n.table.addPersonLabel
    modal: true
    focus: true
    // A stray press outside must not throw away what was typed.
    closePolicy: T.Popup.CloseOnEscape
    padding: 24
    topPadding: 24
    bottomPadding: 16

    onOpened: nameField.forceActiveFocus(Qt.PopupFocusReason)

    T.Overlay.modal: Rectangle {
        color: Theme.modalScrim
    }

    enter: Transition {
        NumberAnimation {
            property: "opacity"
            from: 0
            to: 1
            duration: M3.durationShort
        }
    }
    exit: Transition {
        NumberAnimation {
            property: "opacity"
            from: 1
            to: 0
            duration: M3.durationShort
        }
    }

    // The popup's own item is what assistive technology sees as the dialog.
    Binding {
        target: body.parent
        property: "Accessible.name"
        value: dialog.title
    }

    background: Item {
        ElevationShadow {
            anchors.fill: sheet
            anchors.margins: -extent
            level: 3
            radius: sheet.radius
            color: Theme.shadow
        }
        Rectangle {
            id: sheet
            anchors.fill: parent
            radius: M3.cornerExtraLarge
            color: Theme.surfaceContainerHigh
        }
    }

    contentItem: Column {
        id: body
        spacing: 0

        Text {
            objectName: "dialogTitle"
            width: parent.width
            text: dialog.title
            font.pixelSize: M3.headlineSmall
            color: Theme.onSurface
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignLeft
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Item {
            width: 1
            height: 24
        }
        OutlinedTextField {
            id: nameField
            objectName: "nameField"
            width: parent.width
            label: L10n.table.nameLabel
            errorText: dialog.nameError
            notchColor: Theme.surfaceContainerHigh
            maximumLength: 200
            Keys.onReturnPressed: dialog.save()
            Keys.onEnterPressed: dialog.save()
        }
        Item {
            width: 1
            height: nameField.supportingHeight + 4
        }
        DatePiker {
            id: dateField
            objectName: "dateField"
            width: parent.width
        }
        Text {
            objectName: "dateError"
            width: parent.width
            height: M3.bodySmall + 8
            leftPadding: 16
            rightPadding: 16
            topPadding: 4
            text: dialog.dateError
            font.pixelSize: M3.bodySmall
            color: Theme.error
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.ignored: text.length === 0
        }
        // Whether this person is also reminded on their Hijri birthday; at rest, with
        // the reason, for a birth date outside the years the Hijri table covers.
        SwitchListEntry {
            id: hijriSwitch
            objectName: "hijriSwitch"
            width: parent.width
            padding: 4
            radius: M3.cornerSmall
            title: L10n.table.hijriReminderSwitch
            subtitle: dialog.hijriUnavailable
            enabled: dialog.hijriUnavailable.length === 0
        }
        Item {
            width: 1
            height: 16
        }
        Row {
            anchors.right: parent.right
            anchors.rightMargin: -12
            spacing: 8

            TextButton {
                objectName: "cancelButton"
                text: L10n.toolkit.cancelButtonLabel
                onClicked: dialog.close()
            }
            TextButton {
                objectName: "saveButton"
                text: L10n.table.saveButton
                onClicked: dialog.save()
            }
        }
    }
}
