import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kestova

// Every control in its states, the context menu and the open date picker, for the
// screenshots of the gallery. The gallery program calls show() for each picture.
ApplicationWindow {
    id: window

    width: 480
    height: 1000
    visible: true
    color: Theme.surface
    title: "Kestova gallery"

    LayoutMirroring.enabled: L10n.textDirection === Qt.RightToLeft
    LayoutMirroring.childrenInherit: true
    Material.theme: Theme.dark ? Material.Dark : Material.Light

    property string page: "controls"

    // Switches language, theme and page; the program grabs the window afterwards.
    function show(language, dark, pageName) {
        L10n.applyStoredLanguage(language);
        Theme.mode = dark ? ThemeMode.Dark : ThemeMode.Light;
        picker.close();
        yearPicker.close();
        // The menu is made at its first opening.
        if (menuText.contextMenu)
            menuText.contextMenu.close();
        menuText.textEdit.deselect();
        page = pageName;
        if (pageName === "dialog") {
            picker.pickerState.reset(new Date(2024, 2, 5), new Date(1900, 0, 1), new Date(2024, 2, 15), new Date(2024, 2, 15));
            picker.open();
        } else if (pageName === "years") {
            yearPicker.pickerState.reset(new Date(1990, 2, 5), new Date(1900, 0, 1), new Date(2024, 2, 15), new Date(2024, 2, 15));
            yearPicker.open();
        }
    }
    // Once the popups of the previous picture have closed (and handed focus back).
    function settle() {
        if (page === "menu") {
            // Select the first word and ask for the menu where the pointer would be.
            menuText.textEdit.select(0, 3);
            const at = menuText.textEdit.positionToRectangle(2);
            menuText.openContextMenu(at.x, at.y + at.height);
        } else if (page === "controls") {
            focusedButton.forceActiveFocus(Qt.TabFocusReason);
        } else if (page === "dialog") {
            // Keyboard focus on the day after the selected one.
            picker.keyboardNavigation = true;
            picker.pickerState.moveFocus(1);
        }
    }
    // Where the program points the mouse, to show a hovered state.
    readonly property Item hoverTarget: page === "controls" ? hoveredButton : null

    Flickable {
        anchors.fill: parent
        contentHeight: column.height

        Column {
            id: column
            width: parent.width
            spacing: 12

            TopAppBar {
                width: parent.width
                title: L10n.table.homeTitle
                leading: [
                    IconButton {
                        icon.source: "qrc:/Kestova/icons/info.svg"
                        toolTip: L10n.table.aboutTooltip
                        iconColor: Theme.onSurface
                    }
                ]
                trailing: [
                    IconButton {
                        icon.source: "qrc:/Kestova/icons/settings.svg"
                        toolTip: L10n.table.settingsTooltip
                    }
                ]
            }
            TopAppBar {
                width: parent.width
                title: L10n.table.generalSettingsTitle
                scrolled: true
                trailing: [
                    IconButton {
                        icon.source: "qrc:/Kestova/icons/restart_alt.svg"
                        toolTip: L10n.table.resetToDefaultTooltip
                    }
                ]
            }

            Caption {
                text: "IconButton: rest, hovered, focused, pressed, disabled, filled"
            }
            Row {
                x: 16
                spacing: 8
                IconButton {
                    icon.source: "qrc:/Kestova/icons/date_range.svg"
                    iconColor: Theme.primary
                }
                IconButton {
                    id: hoveredButton
                    icon.source: "qrc:/Kestova/icons/play_arrow.svg"
                    toolTip: L10n.table.playLiveTooltip
                }
                IconButton {
                    id: focusedButton
                    icon.source: "qrc:/Kestova/icons/pause.svg"
                }
                IconButton {
                    icon.source: "qrc:/Kestova/icons/restart_alt.svg"
                    down: true
                }
                IconButton {
                    icon.source: "qrc:/Kestova/icons/settings.svg"
                    enabled: false
                }
                IconButton {
                    icon.source: "qrc:/Kestova/icons/check.svg"
                    containerColor: Theme.primary
                    containerSize: 50
                    iconColor: Theme.onPrimary
                }
            }

            Caption {
                text: "TextButton: rest, pressed, disabled, with icon"
            }
            Row {
                x: 16
                spacing: 8
                TextButton {
                    text: L10n.toolkit.cancelButtonLabel
                }
                TextButton {
                    text: L10n.toolkit.okButtonLabel
                    down: true
                }
                TextButton {
                    text: L10n.toolkit.okButtonLabel
                    enabled: false
                }
                TextButton {
                    text: "March 2024"
                    icon.source: "qrc:/Kestova/icons/arrow_drop_down.svg"
                    icon.width: 24
                    icon.height: 24
                    iconAtEnd: true
                    labelColor: Theme.onSurfaceVariant
                }
            }

            Caption {
                text: "ExtendedFab: rest, pressed; OutlinedTextField: empty, with an error"
            }
            Row {
                x: 16
                spacing: 16
                ExtendedFab {
                    icon.source: "qrc:/Kestova/icons/add.svg"
                    text: L10n.table.addPersonLabel
                }
                ExtendedFab {
                    icon.source: "qrc:/Kestova/icons/add.svg"
                    text: L10n.table.addPersonLabel
                    down: true
                }
            }
            Row {
                x: 16
                spacing: 16
                height: 80
                OutlinedTextField {
                    width: 160
                    label: L10n.table.nameLabel
                }
                OutlinedTextField {
                    width: 160
                    label: L10n.table.nameLabel
                    text: " "
                    errorText: L10n.table.personNameRequired
                }
            }

            Caption {
                text: "M3Switch: off, on, pressed off, pressed on, disabled off, disabled on"
            }
            Row {
                x: 16
                spacing: 16
                M3Switch {
                }
                M3Switch {
                    checked: true
                }
                M3Switch {
                    down: true
                }
                M3Switch {
                    checked: true
                    down: true
                }
                M3Switch {
                    enabled: false
                }
                M3Switch {
                    checked: true
                    enabled: false
                }
            }

            Caption {
                text: "SwitchListEntry on a Card (the settings look), plain entry"
            }
            Card {
                x: 15
                width: parent.width - 30
                radius: 15
                focusPolicy: Qt.NoFocus
                contentItem: SwitchListEntry {
                    title: L10n.table.languageTitle
                    subtitle: L10n.table.displayArabicLanguage
                    checked: L10n.languageCode === "ar"
                    radius: 15
                    padding: 15
                    font.pixelSize: 18
                    font.weight: Font.Bold
                    subtitleFont: Qt.font({
                            "family": Fonts.subtitleFamily,
                            "pixelSize": 14
                        })
                }
            }
            Card {
                x: 15
                width: parent.width - 30
                radius: 15
                elevation: 0.5
                focusPolicy: Qt.NoFocus
                contentItem: SwitchListEntry {
                    title: L10n.table.themeModeTitle
                    subtitle: L10n.table.displayDarkTheme
                    checked: Theme.dark
                    radius: 15
                    padding: 15
                    font.pixelSize: 18
                    font.weight: Font.Bold
                    subtitleFont: Qt.font({
                            "family": Fonts.subtitleFamily,
                            "pixelSize": 14
                        })
                    down: true
                }
            }
            SwitchListEntry {
                width: parent.width
                title: L10n.table.languageTitle
            }

            Caption {
                text: "Card: elevation 1, 3, pressed"
            }
            Row {
                x: 16
                spacing: 16
                Repeater {
                    model: [1, 3, 1]
                    Card {
                        required property int index
                        required property real modelData
                        width: 132
                        height: 80
                        elevation: modelData
                        down: index === 2
                        text: L10n.table.totalAgeTitle
                        contentItem: Text {
                            text: L10n.table.totalAgeTitle
                            color: Theme.onSurface
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            wrapMode: Text.Wrap
                        }
                    }
                }
            }

            Caption {
                text: "SelectableText with a selection, PlainToolTip"
            }
            SelectableText {
                id: menuText
                x: 16
                width: parent.width - 32
                text: L10n.table.dayWhenYouBornTitle
            }
            Item {
                width: parent.width
                height: 56
                IconButton {
                    id: tipOwner
                    x: 16
                    icon.source: "qrc:/Kestova/icons/date_range.svg"
                    iconColor: Theme.primary
                    toolTip: L10n.table.pickADateTooltip
                    PlainToolTip {
                        text: L10n.table.pickADateTooltip
                        visible: window.page === "controls"
                        delay: 0
                        enter: null
                    }
                }
            }
        }
    }

    // Today (15 March 2024, as each session says) marked, the days after it out of reach.
    DatePickerDialog {
        id: picker
        enter: null
    }
    DatePickerDialog {
        id: yearPicker
        enter: null
        onOpened: pickerState.showYears()
    }

    component Caption: Text {
        x: 16
        width: parent.width - 32
        font.pixelSize: 12
        color: Theme.onSurfaceVariant
        horizontalAlignment: Text.AlignLeft
    }
}
