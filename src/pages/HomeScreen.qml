import QtQuick
import QtQuick.Templates as T
import Kestova

// The home page: the app bar with About at the leading side and People and Settings at
// the trailing side, and a scrolling column inset by the page margin with the birth-date
// field, the three result cards, the live countdown and, once a date is chosen, "More
// about this date". The page's state object holds the birth date and the Person; the
// cards bind to its figures, which it computes from the clock whenever it signals a
// change, and hands each change on to the details card, whose own state computes its
// lines.
T.Page {
    id: page
    objectName: "homeScreen"

    readonly property alias homeState: homeState
    readonly property real pageMargin: PageLayout.pageMargin(page.Window.width || page.width)

    // Shows a birth date as if it had been picked: the field and every card (a saved
    // person opened from the People page).
    function showBirthDate(day) {
        datePiker.setDate(day);
        homeState.addBirthDate(day);
    }

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, contentWidth + leftPadding + rightPadding, implicitHeaderWidth, implicitFooterWidth)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, contentHeight + topPadding + bottomPadding + (implicitHeaderHeight > 0 ? implicitHeaderHeight + spacing : 0) + (implicitFooterHeight > 0 ? implicitFooterHeight + spacing : 0))

    // The window's font from the start: a page is made before the navigator takes it
    // into the window, and its texts would otherwise be laid out once in the
    // platform's font first.
    font: Fonts.controls

    title: L10n.table.homeTitle
    Accessible.name: title

    HomeScreenState {
        id: homeState
    }
    // An invalid date reaches JavaScript as an invalid Date, whose time is NaN.
    readonly property bool hasBirthDate: !isNaN(homeState.birthDate)
    // Every change of the page's state (a date, a refresh of the live countdown, a
    // language, a rebuild) reaches the details card in the same frame as the cards.
    Connections {
        target: homeState
        function onChanged() {
            page._showDetails();
        }
    }
    function _showDetails() {
        const details = moreAbout.item as MoreAboutThisDate;
        if (details)
            details.show(homeState.birthDate);
    }
    // What rebuilds the page besides a date or a language, and with it every figure:
    // a new theme (seed colour, mode, the system's appearance) and a new window size.
    Connections {
        target: Theme
        function onInputsChanged() {
            homeState.rebuild();
        }
    }
    readonly property size windowSize: Qt.size(page.Window.width, page.Window.height)
    onWindowSizeChanged: homeState.rebuild()

    background: Rectangle {
        color: Theme.surface
    }

    header: TopAppBar {
        objectName: "homeBar"
        title: page.title
        scrolled: !body.atYBeginning
        leading: [
            IconButton {
                id: aboutButton
                objectName: "aboutButton"
                icon.source: "qrc:/Kestova/icons/info.svg"
                toolTip: L10n.table.aboutTooltip
                onClicked: Navigation.goToScreenWithSlideTransition(aboutButton, page.aboutPage, true)
            }
        ]
        trailing: [
            IconButton {
                id: peopleButton
                objectName: "peopleButton"
                icon.source: "qrc:/Kestova/icons/group.svg"
                toolTip: L10n.table.peopleTitle
                onClicked: {
                    const people = Navigation.goToScreenWithSlideTransition(peopleButton, page.peoplePage, false);
                    if (!people)
                        return;
                    people.homeDate = homeState.birthDate;
                    people.personOpened.connect(page.showBirthDate);
                }
            },
            IconButton {
                id: settingsButton
                objectName: "settingsButton"
                icon.source: "qrc:/Kestova/icons/settings.svg"
                toolTip: L10n.table.settingsTooltip
                onClicked: Navigation.goToScreenWithSlideTransition(settingsButton, page.settingsPage, false)
            }
        ]
    }

    // The other pages by address: their types load at the first visit, not with the
    // home page before the first frame.
    readonly property url aboutPage: Qt.resolvedUrl("AboutAppScreen.qml")
    readonly property url settingsPage: Qt.resolvedUrl("GeneralSettingsScreen.qml")
    readonly property url peoplePage: Qt.resolvedUrl("PeopleScreen.qml")

    Flickable {
        id: body
        objectName: "body"
        anchors.fill: parent
        contentWidth: width
        contentHeight: content.height
        boundsBehavior: Flickable.StopAtBounds
        T.ScrollBar.vertical: PageScrollBar {
            objectName: "scrollBar"
            Accessible.name: page.title
        }

        FocusFollower {
            flickable: body
        }

        // A press on the page's background takes the focus from a figure, and the
        // figure's selection goes with it.
        Item {
            objectName: "background"
            width: body.contentWidth
            height: Math.max(body.height, body.contentHeight)
            TapHandler {
                onTapped: body.forceActiveFocus(Qt.MouseFocusReason)
            }
        }

        Column {
            id: content
            objectName: "content"
            x: page.pageMargin
            width: body.width - 2 * page.pageMargin

            Item {
                width: 1
                height: 20
            }
            DatePiker {
                id: datePiker
                objectName: "datePiker"
                width: content.width
                onDatePicked: day => homeState.addBirthDate(day)
            }
            Item {
                width: 1
                height: 50
            }
            TotalAge {
                objectName: "totalAge"
                width: content.width
                title: L10n.table.totalAgeTitle
                age: homeState.totalAge
            }
            Item {
                width: 1
                height: 50
            }
            DayWhenYouBorn {
                objectName: "dayWhenYouBorn"
                width: content.width
                dayName: homeState.dayOfBorn
                hijriText: homeState.hijriDate
            }
            Item {
                width: 1
                height: 50
            }
            NextBirthDay {
                objectName: "nextBirthDay"
                width: content.width
                title: L10n.table.nextBirthdayTitle
                remainingTime: homeState.remainingTime
            }
            Item {
                width: 1
                height: 10
            }
            // The live countdown toggle, centred; it hands homeState.birthDate back to
            // homeState.addBirthDate once a second while it runs.
            Item {
                width: content.width
                height: liveToggle.height
                NextBirthDayLive {
                    id: liveToggle
                    anchors.horizontalCenter: parent.horizontalCenter
                    birthDate: homeState.birthDate
                    onRefresh: date => homeState.addBirthDate(date)
                }
            }
            // "More about this date", once a date is chosen; made at the first one.
            Loader {
                id: moreAbout
                objectName: "moreAboutLoader"
                width: content.width
                active: page.hasBirthDate
                sourceComponent: MoreAboutThisDate {
                    objectName: "moreAbout"
                    topPadding: 30
                }
                onLoaded: page._showDetails()
            }
            Item {
                width: 1
                height: 20
            }
        }
    }
}
