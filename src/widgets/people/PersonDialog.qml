pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Kestova

// Its parts refer to each other by id, so they are built with the control rather than
// on demand; no user of it replaces them.
// qmllint disable deferred-property-id

// The Material 3 dialog that adds a person or changes one: the name in an outlined
// field, the birth date in the app's date field, the switch "Also remind on the Hijri
// birthday" and which reminders this person gets (the default lead times, their own
// lead times chosen with the same chips as the settings page, or none), with Cancel and
// Save. The fields scroll between the title and the buttons when the window is too low
// for them. Save (or Enter in the name field) asks People to check the name and the
// date; a refusal shows its text under the field it concerns and keeps the dialog open,
// and the text follows the field as it is corrected. The reminder choices are held here
// and handed to Reminders only by a successful Save; Escape and Cancel close it without
// a change.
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
    // Which lead times this person is reminded at: "default" (the settings page's),
    // "own" (ownLeads) or "none"; with ownLeads, as staged until Save.
    property string leadsChoice: "default"
    property var ownLeads: []

    // Emitted after a save, with the person's id.
    signal saved(string id)

    // Opens empty for a new person; `birthDate` (a QDate, possibly invalid) prefills
    // the date.
    function openToAdd(birthDate) {
        dialog.personId = "";
        hijriSwitch.checked = false;
        dialog.leadsChoice = "default";
        dialog.ownLeads = Array.from(Reminders.leads);
        dialog.prepare("", birthDate);
    }
    // Opens on a saved person, by id.
    function openToEdit(id) {
        const person = People.personById(id);
        if (Object.keys(person).length === 0)
            return;
        dialog.personId = id;
        hijriSwitch.checked = Reminders.hijriChosen(id);
        const own = Array.from(Reminders.personLeads(id));
        dialog.leadsChoice = Reminders.usesDefaultLeads(id) ? "default" : own.length > 0 ? "own" : "none";
        // "Choose for this person" starts from what they get now.
        dialog.ownLeads = own.length > 0 ? own : Array.from(Reminders.leads);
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
        if (dialog.leadsChoice === "default")
            Reminders.useDefaultLeads(id);
        else
            Reminders.setPersonLeads(id, dialog.leadsChoice === "own" ? dialog.ownLeads : []);
        dialog.close();
        dialog.saved(id);
    }

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    width: parent ? Math.min(parent.width - 32, 400) : 400
    // The template sizes nothing itself: the sheet is as tall as what it holds, and no
    // taller than the window leaves.
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    height: parent ? Math.min(implicitHeight, parent.height - 32) : implicitHeight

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

    contentItem: Item {
        id: body

        implicitHeight: titleText.height + 24 + fields.height + 16 + buttons.height

        Text {
            id: titleText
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

        Flickable {
            id: scroller
            objectName: "fieldsScroller"
            y: titleText.height + 24
            width: parent.width
            height: parent.height - y - 16 - buttons.height
            contentWidth: width
            contentHeight: fields.height
            // Cut at its edges only while it scrolls: the fields' focus rings reach a
            // little past their sides.
            clip: contentHeight > height
            interactive: contentHeight > height
            boundsBehavior: Flickable.StopAtBounds
            // Only while the fields scroll, in the sheet's padding at the end side, clear
            // of the fields' lines.
            T.ScrollBar.vertical: PageScrollBar {
                objectName: "scrollBar"
                parent: body
                x: dialog.mirrored ? -width - 4 : body.width + 4
                y: scroller.y
                height: scroller.height
                policy: scroller.interactive ? T.ScrollBar.AsNeeded : T.ScrollBar.AlwaysOff
                Accessible.name: dialog.title
            }

            FocusFollower {
                flickable: scroller
            }

            Column {
                id: fields
                width: scroller.width
                spacing: 0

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
                // Whether this person is also reminded on their Hijri birthday; at rest,
                // with the reason, for a birth date outside the years the Hijri table
                // covers.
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
                Text {
                    id: leadsHeading
                    objectName: "leadsHeading"
                    width: parent.width
                    leftPadding: 4
                    rightPadding: 4
                    topPadding: 12
                    bottomPadding: 4
                    text: L10n.table.personRemindersTitle
                    font.pixelSize: M3.bodyMedium
                    font.weight: Font.Medium
                    color: Theme.onSurfaceVariant
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                // The three choices, one group for assistive technology named like the
                // heading above it; with "Choose for this person", the chips of the lead
                // times under that choice.
                Column {
                    objectName: "leadsGroup"
                    width: parent.width
                    Accessible.role: Accessible.Grouping
                    Accessible.name: leadsHeading.text

                    RadioListEntry {
                        objectName: "leads_default"
                        width: parent.width
                        text: L10n.table.personRemindersDefault
                        chosen: dialog.leadsChoice === "default"
                        onClicked: dialog.leadsChoice = "default"
                    }
                    RadioListEntry {
                        objectName: "leads_own"
                        width: parent.width
                        text: L10n.table.personRemindersOwn
                        chosen: dialog.leadsChoice === "own"
                        onClicked: dialog.leadsChoice = "own"
                    }
                    // Right under the choice they belong to, past the radio buttons.
                    LeadChips {
                        objectName: "personLeadChoices"
                        anchors.left: parent.left
                        anchors.leftMargin: 48
                        width: parent.width - 48
                        topPadding: 4
                        bottomPadding: 4
                        visible: dialog.leadsChoice === "own"
                        selected: dialog.ownLeads
                        description: L10n.table.personRemindersOwn
                        onChosen: days => dialog.ownLeads = days
                    }
                    RadioListEntry {
                        objectName: "leads_none"
                        width: parent.width
                        text: L10n.table.personRemindersNone
                        chosen: dialog.leadsChoice === "none"
                        onClicked: dialog.leadsChoice = "none"
                    }
                }
            }
        }

        Row {
            id: buttons
            anchors.right: parent.right
            anchors.rightMargin: -12
            anchors.bottom: parent.bottom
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
