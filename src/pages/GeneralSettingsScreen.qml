import QtQuick
import QtQuick.Templates as T
import Kestova

// The settings page: the language and dark-theme switches, the palette of seed colours,
// the reminders' card, and the reset button in the app bar. It keeps nothing of its own:
// each section binds to GeneralSettings (the reminders' card to Reminders, whose choices
// the reset leaves alone) and shows its new value as soon as they notify, and each change
// goes straight to them, which the whole window follows.
PushedPage {
    id: page
    objectName: "generalSettingsScreen"

    title: L10n.table.generalSettingsTitle
    flatAppBar: true
    trailing: [
        ResetButton {
            objectName: "resetButton"
            onClicked: GeneralSettings.resetGeneralSettings()
        },
        // The button stands 15 in from the end edge of the bar.
        Item {
            width: 15 - page.appBar.rightPadding
            height: 1
        }
    ]

    Flickable {
        id: body
        anchors.fill: parent
        contentWidth: width
        contentHeight: sections.height + 2 * 30
        boundsBehavior: Flickable.StopAtBounds
        // The bar above is flat (see-through): what scrolls up ends at its edge.
        clip: true
        T.ScrollBar.vertical: PageScrollBar {
            objectName: "scrollBar"
            Accessible.name: page.title
        }

        FocusFollower {
            flickable: body
        }

        Column {
            id: sections
            y: 30
            width: body.width
            spacing: 20

            CusomSwitch {
                objectName: "languageSwitch"
                width: parent.width
                title: L10n.table.languageTitle
                subtitle: L10n.table.displayArabicLanguage
                // The language in force, as the page shows it: a stored language without
                // a table resolves like the system's, and the switch says so.
                value: L10n.languageIsArabic
                onChanged: position => GeneralSettings.setLanguage(position)
            }
            CusomSwitch {
                objectName: "themeSwitch"
                width: parent.width
                title: L10n.table.themeModeTitle
                subtitle: L10n.table.displayDarkTheme
                // The theme in force: the stored choice, or the desktop's while none is.
                value: Theme.dark
                onChanged: position => GeneralSettings.setThemeMode(position)
            }
            ColorPicker {
                objectName: "colorPicker"
                width: parent.width
                buttonSize: 50
                spacing: 4
                alignment: Qt.AlignHCenter
                selectedColor: GeneralSettings.currentColor
                onColorChanged: argb => GeneralSettings.setColor(argb)
            }
            RemindersCard {
                objectName: "remindersCard"
                width: parent.width
            }
        }
    }
}
