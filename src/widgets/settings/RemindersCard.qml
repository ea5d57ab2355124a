import QtQuick
import Kestova

// The settings page's reminders: a switch for the birthday reminders, the time of day
// they come (stepped by half hours with Earlier and Later, or Up and Down on the time),
// how far ahead to remind as filter chips (LeadChips: any number of lead times, each a
// check box to assistive technology), the switch of the milestones' reminders and the
// switch of the reminders while the app is closed. Each control shows what Reminders
// holds and hands a change straight to it; the time, the lead times and the two
// switches under them rest while the reminders are off, and everything rests until the
// reminders' box is open.
CustomCard {
    id: root

    borderRadius: 15
    margin: 15
    maximumWidth: 1000

    Column {
        id: body

        // The chips' inset from the card's edges, as the switches' texts.
        readonly property real inset: 15

        SwitchListEntry {
            id: enabledEntry
            objectName: "remindersSwitch"
            width: body.width
            enabled: Reminders.ready
            title: L10n.table.remindersTitle
            subtitle: L10n.table.remindersSubtitle
            checked: Reminders.enabled
            radius: 15
            padding: 15
            topPadding: 15
            bottomPadding: 15
            font.pixelSize: 18
            font.weight: Font.Bold
            subtitleFont: Qt.font({
                    "family": Fonts.subtitleFamily,
                    "pixelSize": 14
                })
            // The switch shows what the reminders took, never a choice they refused.
            onToggled: {
                Reminders.enabled = enabledEntry.checked;
                enabledEntry.checked = Qt.binding(() => Reminders.enabled);
            }
        }

        // The time of day the reminders come, with Earlier and Later either side of it;
        // Up and Down on the focused time step it as well.
        Item {
            id: timeRow
            objectName: "timeRow"
            x: body.inset
            width: body.width - 2 * body.inset
            height: Math.max(timeHeading.implicitHeight, stepper.height)
            enabled: Reminders.ready && Reminders.enabled

            // timeText() is asked again whenever the texts change with the language.
            property string timeText: Reminders.timeText(Reminders.reminderTime)
            Connections {
                target: Reminders
                function onTextsChanged() {
                    timeRow.timeText = Qt.binding(() => Reminders.timeText(Reminders.reminderTime));
                }
            }

            // The previous and the next multiple of 30 minutes, round the clock.
            function earlier() {
                Reminders.reminderTime = ((Math.ceil(Reminders.reminderTime / 30) - 1) * 30 + 1440) % 1440;
            }
            function later() {
                Reminders.reminderTime = (Math.floor(Reminders.reminderTime / 30) + 1) * 30 % 1440;
            }

            Text {
                id: timeHeading
                objectName: "timeHeading"
                anchors.left: parent.left
                anchors.right: stepper.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: L10n.table.reminderTimeTitle
                font.family: Fonts.subtitleFamily
                font.pixelSize: 14
                color: Theme.onSurfaceVariant
                opacity: timeRow.enabled ? 1 : M3.disabledContentOpacity
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            Row {
                id: stepper
                anchors.right: parent.right
                // Later's 40 px state layer ends where the chips do; its 48 px target
                // reaches 4 px further.
                anchors.rightMargin: -4
                anchors.verticalCenter: parent.verticalCenter

                IconButton {
                    objectName: "reminderEarlier"
                    icon.source: "qrc:/Kestova/icons/remove.svg"
                    toolTip: L10n.table.reminderTimeEarlier
                    onClicked: timeRow.earlier()
                }
                Item {
                    id: timeValue
                    objectName: "reminderTime"
                    // Wide enough for any time of the day, so the buttons stay put.
                    width: Math.max(timeLabel.implicitWidth + 16, 96)
                    height: M3.touchTarget
                    activeFocusOnTab: true
                    Keys.onUpPressed: timeRow.later()
                    Keys.onDownPressed: timeRow.earlier()

                    Text {
                        id: timeLabel
                        objectName: "timeLabel"
                        anchors.centerIn: parent
                        text: timeRow.timeText
                        textFormat: Text.PlainText
                        font.pixelSize: M3.titleMedium
                        font.weight: Font.Medium
                        color: Theme.onSurface
                        opacity: timeRow.enabled ? 1 : M3.disabledContentOpacity
                    }
                    // Only the keyboard brings the focus here (Tab), so the ring shows
                    // whenever it has it.
                    FocusRing {
                        targetRadius: M3.cornerSmall
                        offset: -M3.focusRingWidth
                        visible: timeValue.activeFocus
                    }

                    Accessible.role: Accessible.StaticText
                    Accessible.name: timeHeading.text + " " + timeLabel.text
                    Accessible.focusable: true
                    Accessible.onIncreaseAction: timeRow.later()
                    Accessible.onDecreaseAction: timeRow.earlier()
                }
                IconButton {
                    objectName: "reminderLater"
                    icon.source: "qrc:/Kestova/icons/add.svg"
                    toolTip: L10n.table.reminderTimeLater
                    onClicked: timeRow.later()
                }
            }
        }

        Text {
            id: leadHeading
            objectName: "leadHeading"
            x: body.inset
            width: body.width - 2 * body.inset
            topPadding: 4
            bottomPadding: 8
            text: L10n.table.reminderLeadsTitle
            font.family: Fonts.subtitleFamily
            font.pixelSize: 14
            color: Theme.onSurfaceVariant
            opacity: leadChips.enabled ? 1 : M3.disabledContentOpacity
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        // Any number of lead times; each change is stored at once.
        LeadChips {
            id: leadChips
            objectName: "leadChoices"
            x: body.inset
            width: body.width - 2 * body.inset
            enabled: Reminders.ready && Reminders.enabled
            selected: Reminders.leads
            description: leadHeading.text
            onChosen: days => Reminders.leads = days
        }

        Item {
            width: 1
            height: 4
        }

        // The milestones (10,000 days, 400 months, a billion seconds) of everyone
        // reminded, on their day at the same time.
        SwitchListEntry {
            id: milestonesEntry
            objectName: "milestonesSwitch"
            width: body.width
            enabled: Reminders.ready && Reminders.enabled
            title: L10n.table.milestoneRemindersSwitch
            checked: Reminders.milestones
            radius: 15
            padding: 15
            topPadding: 15
            bottomPadding: 15
            font.pixelSize: 18
            font.weight: Font.Bold
            onToggled: {
                Reminders.milestones = milestonesEntry.checked;
                milestonesEntry.checked = Qt.binding(() => Reminders.milestones);
            }
        }

        SwitchListEntry {
            id: closedEntry
            objectName: "whenClosedSwitch"
            width: body.width
            enabled: Reminders.ready && Reminders.enabled
            title: L10n.table.remindWhenClosedTitle
            subtitle: L10n.table.remindWhenClosedSubtitle
            checked: Reminders.whenClosed
            radius: 15
            padding: 15
            topPadding: 15
            bottomPadding: 15
            font.pixelSize: 18
            font.weight: Font.Bold
            subtitleFont: Qt.font({
                    "family": Fonts.subtitleFamily,
                    "pixelSize": 14
                })
            onToggled: {
                Reminders.whenClosed = closedEntry.checked;
                closedEntry.checked = Qt.binding(() => Reminders.whenClosed);
            }
        }
    }
}
