pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Kestova

// The chips' parts refer to each other by id, so they are built with the chip rather
// than on demand.
// qmllint disable deferred-property-id

// The settings page's reminders: a switch for the birthday reminders, how far ahead to
// remind as a row of choice chips (radio buttons to assistive technology, each named by
// its lead time and described by the row's heading), and the switch of the
// reminders while the app is closed. Each control shows what Reminders holds and hands
// a change straight to it; the lead time and the closed-app switch rest while the
// reminders are off, and everything rests until the reminders' box is open.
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

        Text {
            id: leadHeading
            objectName: "leadHeading"
            x: body.inset
            width: body.width - 2 * body.inset
            topPadding: 4
            bottomPadding: 8
            text: L10n.table.reminderLeadTitle
            font.family: Fonts.subtitleFamily
            font.pixelSize: 14
            color: Theme.onSurfaceVariant
            opacity: leadRow.enabled ? 1 : M3.disabledContentOpacity
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        // One chip per lead time, of equal widths; the chosen one is filled and marked.
        Row {
            id: leadRow
            objectName: "leadChoices"
            x: body.inset
            width: body.width - 2 * body.inset
            spacing: 8
            enabled: Reminders.ready && Reminders.enabled

            Repeater {
                model: Reminders.leadDayChoices

                T.RadioButton {
                    id: chip

                    required property int index
                    required property int modelData

                    objectName: "leadChoice" + modelData
                    width: (leadRow.width - (Reminders.leadDayChoices.length - 1) * leadRow.spacing) / Reminders.leadDayChoices.length
                    implicitHeight: 32
                    leftPadding: 8
                    rightPadding: 8
                    focusPolicy: Qt.StrongFocus
                    hoverEnabled: true
                    // Checked follows the stored lead time alone (see ColorsRow).
                    autoExclusive: false
                    checked: Reminders.leadDays === modelData
                    text: Reminders.leadDayTexts[index] ?? ""

                    onClicked: {
                        Reminders.leadDays = chip.modelData;
                        chip.checked = Qt.binding(() => Reminders.leadDays === chip.modelData);
                    }
                    Keys.onReturnPressed: chip.clicked()
                    Keys.onEnterPressed: chip.clicked()

                    indicator: null
                    contentItem: Item {
                        implicitHeight: label.implicitHeight
                        opacity: chip.enabled ? 1 : M3.disabledContentOpacity
                        Row {
                            anchors.centerIn: parent
                            width: Math.min(implicitWidth, parent.width)
                            spacing: 4
                            SvgIcon {
                                id: mark
                                anchors.verticalCenter: parent.verticalCenter
                                width: 18
                                height: 18
                                // Where the label needs the room, the fill alone marks it.
                                visible: chip.checked && label.implicitWidth + width + 4 <= chip.availableWidth
                                source: "qrc:/Kestova/icons/check.svg"
                                color: Theme.onSecondaryContainer
                            }
                            Text {
                                id: label
                                objectName: "label"
                                anchors.verticalCenter: parent.verticalCenter
                                width: Math.min(implicitWidth, chip.availableWidth - (mark.visible ? mark.width + 4 : 0))
                                text: chip.text
                                font.pixelSize: M3.labelLarge
                                font.weight: Font.Medium
                                color: chip.checked ? Theme.onSecondaryContainer : Theme.onSurfaceVariant
                                elide: Text.ElideRight
                            }
                        }
                    }
                    background: Item {
                        Rectangle {
                            id: shape
                            anchors.fill: parent
                            radius: 8
                            color: chip.checked ? Theme.secondaryContainer : M3.transparent
                            border.width: chip.checked ? 0 : 1
                            border.color: Theme.outline
                            opacity: chip.enabled ? 1 : M3.disabledContainerOpacity
                        }
                        InteractionLayer {
                            control: chip
                            anchors.fill: shape
                            radius: shape.radius
                            color: chip.checked ? Theme.onSecondaryContainer : Theme.onSurfaceVariant
                        }
                    }

                    // The radio-button role brings its own Toggle and Press actions; both
                    // choose the chip.
                    function accessiblePressAction() {
                        chip.clicked();
                    }
                    function accessibleToggleAction() {
                        chip.clicked();
                    }

                    Accessible.name: text
                    Accessible.description: leadHeading.text
                    Accessible.checkable: true
                    Accessible.focusable: true
                }
            }
        }

        Item {
            width: 1
            height: 4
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
