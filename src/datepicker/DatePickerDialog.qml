pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Kestova

// Its parts refer to each other by id, so they are built with the control rather than
// on demand; no user of it replaces them.
// qmllint disable deferred-property-id

// The modal Material 3 date picker. Start a session in `pickerState` (from C++, as the
// birth-date field's state does, or with pickerState.reset(initial, first, last, today)),
// then open(). The dialog opens on the initial day's month in the day grid, with a
// year grid a click away, and ends with picked() after OK, the day being
// pickerState.selectedDate, or with dismissed() after Cancel, Escape or a click
// outside it. The button at the heading's end turns the grids into a field where the
// day is typed (input mode) and back; Enter or OK there picks the typed day as OK
// picks a day of the grid. The segmented button at the top end shows the grids, and
// takes the typed date, in Gregorian or in Hijri (Umm al-Qura) months; the day picked
// is a Gregorian one either way.
// Its days live in the C++ state as calendar days; today's mark is the day the session
// was started with. A day filter set in C++ takes further days out of the offer. Texts come from
// CLDR and the toolkit table in the current language; the layout follows the
// language's reading direction, or the window's mirroring.
T.Dialog {
    id: dialog

    // The language of the dialog's CLDR texts; the window's unless set.
    property string languageCode: L10n.languageCode
    property alias dayFilter: pickerState.dayFilter
    readonly property alias pickerState: pickerState

    readonly property bool rtl: mirrored || L10n.toolkit.textDirection === Qt.RightToLeft
    readonly property bool yearMode: pickerState.mode === DatePickerDialogState.Years && !inputMode
    readonly property bool inputMode: pickerState.inputMode
    // Focus rings show once the keyboard moves focus, not for a pointer user.
    property bool keyboardNavigation: false
    // Whether the dialog was left from the keyboard (a ring was showing in it), so the
    // opener can show its own ring again.
    property bool leftByKeyboard: false

    signal picked
    signal dismissed

    // The grids' keys, moved and mapped by the state.
    function handleKey(event) {
        if (!pickerState.handleKey(event.key, event.modifiers, dialog.rtl))
            return;
        dialog.keyboardNavigation = true;
        event.accepted = true;
    }

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    // A window too small for the dialog shows all of it, smaller. The popup itself keeps
    // the drawn size, so the toolkit, which fits popups into the window by cutting their
    // size, never cuts it: the content is laid out at full size and scaled inside.
    readonly property real fit: parent ? Math.max(0.1, Math.min(1, (parent.width - 32) / 360, (parent.height - 32) / body.implicitHeight)) : 1

    // Assistive technology announces the dialog by its help text, then the day picked
    // so far.
    title: inputMode ? L10n.toolkit.datePickerInputHelpText : L10n.toolkit.datePickerHelpText

    modal: true
    focus: true
    // The second press of the double click that opened the dialog lands outside it and
    // must not close it again: a press outside closes it only once a double click's
    // time has passed since it began to open.
    property bool settling: false
    closePolicy: settling ? T.Popup.CloseOnEscape : T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    padding: 0

    implicitWidth: 360 * fit
    implicitHeight: body.implicitHeight * fit

    onAboutToShow: {
        dialog.keyboardNavigation = false;
        dialog.settling = true;
        settle.restart();
    }
    onOpened: dialog.focusContent(Qt.PopupFocusReason)
    onAboutToHide: dialog.leftByKeyboard = dialog.keyboardNavigation || ((body.Window.activeFocusItem as T.Control)?.visualFocus ?? false)
    onAccepted: dialog.picked()
    onRejected: dialog.dismissed()
    onYearModeChanged: {
        if (yearMode) {
            yearGrid.positionViewAtIndex(pickerState.displayedYearIndex, GridView.Center);
            yearGrid.forceActiveFocus(Qt.OtherFocusReason);
        } else if (!inputMode) {
            dayGrid.forceActiveFocus(Qt.OtherFocusReason);
        }
    }
    onInputModeChanged: {
        if (opened)
            dialog.focusContent(Qt.OtherFocusReason);
    }

    // The day grid, or in input mode the field with its text selected, so that what is
    // typed replaces it.
    function focusContent(reason) {
        if (dialog.inputMode) {
            dateInput.forceActiveFocus(reason);
            dateInput.selectAll();
        } else {
            dayGrid.forceActiveFocus(reason);
        }
    }

    // The popup's own item is what assistive technology sees as the dialog.
    Binding {
        target: frame.parent
        property: "Accessible.name"
        value: dialog.title
    }
    Binding {
        target: frame.parent
        property: "Accessible.description"
        value: pickerState.heading
    }

    Timer {
        id: settle
        interval: Application.styleHints.mouseDoubleClickInterval
        onTriggered: dialog.settling = false
    }

    DatePickerDialogState {
        id: pickerState
        languageCode: dialog.languageCode
        onConfirmed: dialog.accept()
    }

    // The popup sets its dimmer's opacity to its own, so the scrim's strength lives in
    // the colour.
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
            radius: M3.cornerExtraLarge * dialog.fit
            color: Theme.surfaceContainerHigh
        }
    }

    contentItem: Item {
        id: frame

        ColumnLayout {
            id: body
            width: 360
            height: implicitHeight
            scale: dialog.fit
            transformOrigin: Item.TopLeft
            LayoutMirroring.enabled: dialog.rtl
            LayoutMirroring.childrenInherit: true
            spacing: 0

            // Heading: what is asked and the calendar at the top, the day picked so far
            // and the button between the grids and the field below.
            Item {
                Layout.fillWidth: true
                implicitHeight: 120

                Text {
                    objectName: "helpText"
                    anchors.left: parent.left
                    anchors.leftMargin: 24
                    anchors.right: calendarChoice.left
                    anchors.rightMargin: 12
                    anchors.verticalCenter: calendarChoice.verticalCenter
                    text: dialog.title
                    font.pixelSize: M3.labelLarge
                    font.weight: Font.Medium
                    color: Theme.onSurfaceVariant
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                }
                SegmentedButtons {
                    id: calendarChoice
                    objectName: "calendarChoice"
                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    y: 8
                    labels: [L10n.toolkit.gregorianCalendarLabel, L10n.toolkit.hijriCalendarLabel]
                    currentIndex: pickerState.hijri ? 1 : 0
                    onActivated: index => pickerState.hijri = index === 1
                }
                Text {
                    id: heading
                    objectName: "heading"
                    anchors.left: parent.left
                    anchors.leftMargin: 24
                    anchors.right: modeToggle.left
                    anchors.rightMargin: 4
                    // Below the calendar choice, whose outline an Arabic line as tall as
                    // this font's would otherwise reach into; the text sits at the bottom.
                    anchors.top: calendarChoice.bottom
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 12
                    text: pickerState.heading
                    font.pixelSize: M3.headlineLarge
                    color: Theme.onSurfaceVariant
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                    verticalAlignment: Text.AlignBottom
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                IconButton {
                    id: modeToggle
                    objectName: "modeToggle"
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    // Centred on the heading's line.
                    y: heading.y + heading.height - heading.contentHeight / 2 - height / 2
                    icon.source: dialog.inputMode ? "qrc:/Kestova/icons/calendar_today.svg" : "qrc:/Kestova/icons/edit.svg"
                    toolTip: dialog.inputMode ? L10n.toolkit.calendarModeTooltip : L10n.toolkit.inputModeTooltip
                    onClicked: pickerState.inputMode = !pickerState.inputMode
                }
            }

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 1
                color: Theme.outlineVariant
            }

            // The month on screen (a button to the year grid) and the month steps.
            Item {
                Layout.fillWidth: true
                implicitHeight: 56
                visible: !dialog.inputMode

                TextButton {
                    id: yearToggle
                    objectName: "yearToggle"
                    anchors.left: parent.left
                    anchors.leftMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    text: pickerState.monthTitle
                    labelColor: Theme.onSurfaceVariant
                    iconAtEnd: true
                    icon.source: dialog.yearMode ? "qrc:/Kestova/icons/arrow_drop_up.svg" : "qrc:/Kestova/icons/arrow_drop_down.svg"
                    icon.width: 24
                    icon.height: 24
                    rightPadding: 8
                    onClicked: dialog.yearMode ? pickerState.showDays() : pickerState.showYears()
                    Accessible.description: L10n.toolkit.selectYearTooltip
                }
                Row {
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    visible: !dialog.yearMode

                    IconButton {
                        objectName: "previousMonth"
                        icon.source: "qrc:/Kestova/icons/chevron_left.svg"
                        iconMirrored: true
                        toolTip: L10n.toolkit.previousMonthTooltip
                        enabled: pickerState.canShowPreviousMonth
                        onClicked: pickerState.showMonthOffset(-1)
                    }
                    IconButton {
                        objectName: "nextMonth"
                        icon.source: "qrc:/Kestova/icons/chevron_right.svg"
                        iconMirrored: true
                        toolTip: L10n.toolkit.nextMonthTooltip
                        enabled: pickerState.canShowNextMonth
                        onClicked: pickerState.showMonthOffset(1)
                    }
                }
            }

            // The day grid under its weekday initials, or the year grid in its place.
            Item {
                Layout.fillWidth: true
                implicitHeight: weekdays.height + dayGrid.height
                visible: !dialog.inputMode

                Row {
                    id: weekdays
                    objectName: "weekdayHeaders"
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: !dialog.yearMode
                    height: 40
                    readonly property var names: pickerState.weekdayNames

                    Repeater {
                        model: pickerState.weekdayInitials
                        delegate: Text {
                            required property int index
                            required property string modelData
                            width: 48
                            height: 40
                            text: modelData
                            font.pixelSize: M3.bodyLarge
                            color: Theme.onSurface
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            Accessible.role: Accessible.ColumnHeader
                            Accessible.name: weekdays.names[index] ?? ""
                        }
                    }
                }

                GridView {
                    id: dayGrid
                    objectName: "dayGrid"
                    anchors.top: weekdays.bottom
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 7 * 48
                    height: 6 * 48
                    visible: !dialog.yearMode
                    cellWidth: 48
                    cellHeight: 48
                    interactive: false
                    keyNavigationEnabled: false
                    currentIndex: -1
                    activeFocusOnTab: true
                    model: pickerState.days
                    delegate: PickerCell {
                        required property int index
                        required property int day
                        required property string name
                        required property bool pickable
                        required property bool today

                        width: 48
                        height: 48
                        // The blanks around the month's days are no cells at all to a screen
                        // reader.
                        visible: day > 0
                        enabled: day > 0 && pickable
                        marked: today
                        markColor: Theme.primary
                        onClicked: dayGrid.pick(index)
                        Accessible.name: name
                        Accessible.ignored: day <= 0
                    }
                    // What the cells ask of the dialog.
                    readonly property bool focusShown: activeFocus && dialog.keyboardNavigation
                    function pick(index) {
                        dialog.keyboardNavigation = false;
                        pickerState.selectCell(index);
                    }
                    Keys.onPressed: event => dialog.handleKey(event)
                    Accessible.role: Accessible.Table
                    Accessible.name: pickerState.focusedDayName
                }

                GridView {
                    id: yearGrid
                    objectName: "yearGrid"
                    anchors.fill: parent
                    anchors.leftMargin: 12
                    anchors.rightMargin: 12
                    visible: dialog.yearMode
                    cellWidth: width / pickerState.yearColumns
                    cellHeight: 52
                    clip: true
                    keyNavigationEnabled: false
                    currentIndex: -1
                    activeFocusOnTab: true
                    model: pickerState.years
                    delegate: PickerCell {
                        required property int year
                        required property bool current

                        width: yearGrid.cellWidth
                        height: yearGrid.cellHeight
                        chipWidth: 72
                        chipHeight: 36
                        restColor: Theme.onSurfaceVariant
                        marked: current
                        // Cells the view keeps ready above and below its clipped viewport are
                        // not shown, so assistive technology does not report them as showing.
                        visible: y + height > yearGrid.contentY && y < yearGrid.contentY + yearGrid.height
                        onClicked: pickerState.chooseYear(year)
                    }
                    readonly property bool focusShown: activeFocus && dialog.keyboardNavigation
                    boundsBehavior: Flickable.StopAtBounds
                    Keys.onPressed: event => dialog.handleKey(event)
                    Accessible.role: Accessible.List
                    Accessible.name: pickerState.focusedYearLabel

                    Connections {
                        target: pickerState
                        function onFocusMoved() {
                            if (dialog.yearMode)
                                yearGrid.positionViewAtIndex(pickerState.focusedYearIndex, GridView.Contain);
                        }
                    }
                    T.ScrollIndicator.vertical: T.ScrollIndicator {
                        contentItem: Rectangle {
                            implicitWidth: 4
                            radius: 2
                            color: Theme.onSurfaceVariant
                            opacity: M3.disabledContentOpacity
                        }
                    }
                }
            }

            // Input mode: the typed date, its hint or what is wrong with it under it.
            Item {
                Layout.fillWidth: true
                implicitHeight: 16 + dateInput.height + dateInput.supportingHeight + 8
                visible: dialog.inputMode

                OutlinedTextField {
                    id: dateInput
                    objectName: "dateInput"
                    anchors.left: parent.left
                    anchors.leftMargin: 24
                    anchors.right: parent.right
                    anchors.rightMargin: 24
                    y: 16
                    label: L10n.toolkit.dateInputLabel
                    supportingText: pickerState.inputHint
                    errorText: pickerState.inputError
                    notchColor: Theme.surfaceContainerHigh
                    inputMethodHints: Qt.ImhPreferNumbers
                    text: pickerState.inputText
                    onTextEdited: pickerState.inputText = text
                    onAccepted: pickerState.pickInput()
                    // Typing is the keyboard's use of the dialog: its opener shows its ring
                    // again when the dialog closes.
                    Keys.onPressed: event => {
                        dialog.keyboardNavigation = true;
                        event.accepted = false;
                    }
                }
            }

            // Actions at the end edge.
            Row {
                Layout.alignment: Qt.AlignRight
                Layout.rightMargin: 12
                Layout.bottomMargin: 8
                Layout.topMargin: 8
                spacing: 8

                TextButton {
                    objectName: "cancelButton"
                    text: L10n.toolkit.cancelButtonLabel
                    onClicked: dialog.reject()
                }
                TextButton {
                    objectName: "okButton"
                    text: L10n.toolkit.okButtonLabel
                    enabled: dialog.inputMode ? pickerState.inputValid : pickerState.hasSelection
                    // A typed day is picked as the grid's Return picks one: confirmed()
                    // accepts the dialog.
                    onClicked: dialog.inputMode ? pickerState.pickInput() : dialog.accept()
                }
            }
        }
    }

    // A cell of either grid: its label on a chip (a circle for a day, a wider one for a
    // year), filled when selected and outlined when marked (today, or this year), under
    // the state layer and, while the keyboard moves focus, the focus ring.
    component PickerCell: T.AbstractButton {
        id: cell

        required property string label
        required property bool selected
        required property bool focused
        property bool marked: false
        // The label's colour when the cell is neither selected nor marked, and the state
        // layer's when it is marked.
        property color restColor: Theme.onSurface
        property color markColor: Theme.onSurfaceVariant
        property real chipWidth: 40
        property real chipHeight: 40
        // The grid, reached through the view: an inline component sees no ids of the
        // dialog.
        readonly property var grid: GridView.view
        readonly property bool focusShown: focused && grid.focusShown

        focusPolicy: Qt.NoFocus
        hoverEnabled: true

        contentItem: Text {
            text: cell.label
            font.pixelSize: M3.bodyLarge
            color: cell.selected ? Theme.onPrimary : cell.marked ? Theme.primaryText : cell.restColor
            opacity: cell.enabled ? 1 : M3.disabledContentOpacity
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }

        background: Item {
            Rectangle {
                id: chip
                anchors.centerIn: parent
                width: cell.chipWidth
                height: cell.chipHeight
                radius: height / 2
                color: cell.selected ? Theme.primary : M3.transparent
                border.width: cell.marked && !cell.selected ? 1 : 0
                border.color: Theme.primary
            }
            StateLayer {
                anchors.fill: chip
                radius: chip.radius
                color: cell.selected ? Theme.onPrimary : cell.marked ? cell.markColor : Theme.onSurfaceVariant
                hovered: cell.enabled && cell.hovered
                pressed: cell.down
                focused: cell.focusShown
            }
            FocusRing {
                target: chip
                targetRadius: chip.radius
                visible: cell.focusShown
            }
        }

        // The button role brings its own Press action; it does what a click does.
        function accessiblePressAction() {
            cell.clicked();
        }

        Accessible.role: Accessible.Button
        Accessible.name: label
        Accessible.selectable: true
        Accessible.selected: selected
    }
}
