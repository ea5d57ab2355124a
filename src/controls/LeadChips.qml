pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Kestova
import "switching.js" as Switching

// The chips' parts refer to each other by id, so they are built with the chip rather
// than on demand.
// qmllint disable deferred-property-id

// How far ahead of a birthday to remind, as Material 3 filter chips: one chip per lead
// time Reminders offers, any number of them chosen, laid out in reading order and
// wrapped onto further lines where the width runs out. A chosen chip is filled and
// marked with a check. Each chip is a check box to assistive technology, named by its
// lead time and described by `description` (the heading above the chips). The chips
// show `selected` (days, as Reminders gives them) and hand every change to `chosen`
// as the whole new set, ascending; the owner stores or stages it, and the chips follow
// `selected` again, so a refused change never shows as made.
Flow {
    id: chips

    // The chosen lead times, in days.
    property var selected: []
    property string description

    // The lead times offered, as a script array.
    readonly property var choices: Reminders.leadDayChoices

    signal chosen(var days)

    spacing: 8

    Repeater {
        model: chips.choices

        T.CheckBox {
            id: chip

            required property int index
            required property int modelData
            readonly property bool chosenNow: chips.selected.indexOf(modelData) >= 0

            // The set with this chip's lead time in or out, in the order of the choices.
            function toggledSet(): var {
                return chips.choices.filter(days => days === chip.modelData ? chip.checked : chips.selected.indexOf(days) >= 0);
            }

            objectName: "leadChoice" + modelData
            // Filter chip: 32 px high; chosen, 8 px before the 18 px check mark, 8 px
            // between it and the label and 16 px after. A chip keeps that width while
            // unchosen, its label centred, so that turning one never moves the chips
            // after it onto another line, away from the pointer. The label's own width
            // decides the chip's, up to the whole line.
            implicitWidth: Math.min(chips.width, 8 + mark.width + spacing + label.implicitWidth + 16)
            implicitHeight: 32
            readonly property real startPadding: checked ? 8 : 12
            readonly property real endPadding: checked ? 16 : 12
            leftPadding: mirrored ? endPadding : startPadding
            rightPadding: mirrored ? startPadding : endPadding
            topPadding: 0
            bottomPadding: 0
            spacing: 8
            focusPolicy: Qt.StrongFocus
            hoverEnabled: true
            checked: chosenNow
            text: Reminders.leadDayTexts[index] ?? ""

            onToggled: {
                chips.chosen(chip.toggledSet());
                chip.checked = Qt.binding(() => chip.chosenNow);
            }
            Keys.onReturnPressed: Switching.turn(chip)
            Keys.onEnterPressed: Switching.turn(chip)

            indicator: null
            contentItem: Item {
                implicitWidth: row.implicitWidth
                implicitHeight: row.implicitHeight

                Row {
                    id: row
                    anchors.centerIn: parent
                    spacing: chip.spacing
                    SvgIcon {
                        id: mark
                        anchors.verticalCenter: parent.verticalCenter
                        width: 18
                        height: 18
                        visible: chip.checked
                        source: "qrc:/Kestova/icons/check.svg"
                        color: chip.enabled ? Theme.onSecondaryContainer : Theme.onSurface
                        opacity: chip.enabled ? 1 : M3.disabledContentOpacity
                    }
                    Text {
                        id: label
                        objectName: "label"
                        anchors.verticalCenter: parent.verticalCenter
                        // A chip wider than the line gives up its label's end, never its sides.
                        width: Math.min(implicitWidth, chip.availableWidth - (mark.visible ? mark.width + row.spacing : 0))
                        text: chip.text
                        textFormat: Text.PlainText
                        font.pixelSize: M3.labelLarge
                        font.weight: Font.Medium
                        color: !chip.enabled ? Theme.onSurface : chip.checked ? Theme.onSecondaryContainer : Theme.onSurfaceVariant
                        opacity: chip.enabled ? 1 : M3.disabledContentOpacity
                        elide: Text.ElideRight
                    }
                }
            }
            background: Item {
                Rectangle {
                    id: shape
                    anchors.fill: parent
                    radius: M3.cornerSmall
                    color: !chip.checked ? M3.transparent : chip.enabled ? Theme.secondaryContainer : Theme.onSurface
                    border.width: chip.checked ? 0 : 1
                    border.color: chip.enabled ? Theme.outline : Theme.onSurface
                    opacity: chip.enabled ? 1 : M3.disabledContainerOpacity
                }
                InteractionLayer {
                    control: chip
                    anchors.fill: shape
                    radius: shape.radius
                    color: chip.checked ? Theme.onSecondaryContainer : Theme.onSurfaceVariant
                }
            }

            // The check-box role brings its own Toggle and Press actions; both turn the
            // chip (a handler on Accessible would list each action a second time).
            function accessibleToggleAction() {
                if (chip.enabled)
                    Switching.turn(chip);
            }
            function accessiblePressAction() {
                if (chip.enabled)
                    Switching.turn(chip);
            }

            Accessible.name: text
            Accessible.description: chips.description
            Accessible.checkable: true
            Accessible.focusable: true
        }
    }
}
