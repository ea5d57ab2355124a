import QtQuick
import QtQuick.Templates as T
import Kestova

// The People page: the saved people sorted by their next birthday, a search field over
// the list once it holds more than eight, and the extended "Add person" button. A row
// opens its person on the home page; its menu edits or removes them, and a removal can
// be undone from the snackbar for five seconds. The list, its order and every text of
// it come from People; the page lays them out and hands People the user's requests.
PushedPage {
    id: page
    objectName: "peopleScreen"

    // The home page's birth date when it had one (a QDate), which a new person starts
    // with.
    property var homeDate
    readonly property real pageMargin: PageLayout.pageMargin(page.Window.width || page.width)
    // More than this many people brings the search field.
    readonly property int searchFrom: 9
    readonly property bool searchShown: People.count >= page.searchFrom
    readonly property alias list: list
    readonly property alias dialog: personDialog
    readonly property alias removal: removal

    // A row asked to show its person's birth date on the home page; the page closes.
    signal personOpened(var birthDate)

    title: L10n.table.peopleTitle
    // Export and import, behind the bar's overflow menu.
    trailing: [
        IconButton {
            id: moreButton
            objectName: "peopleMoreButton"
            icon.source: "qrc:/Kestova/icons/more_vert.svg"
            toolTip: L10n.table.moreOptionsTooltip
            onClicked: filesMenu.popup(moreButton, page.mirrored ? moreButton.width - filesMenu.width : 0, moreButton.height)
        }
    ]

    function openPerson(id) {
        const person = People.personById(id);
        if (Object.keys(person).length === 0)
            return;
        page.personOpened(person["birthDate"]);
        page.close();
    }
    function addPerson() {
        personDialog.openToAdd(page.homeDate);
    }
    function editPerson(id) {
        personDialog.openToEdit(id);
    }
    function removePerson(id) {
        const row = People.model.indexOf(id);
        People.remove(id);
        if (!People.canUndoRemove)
            return;
        removal.show();
        // Focus stays in the list, on the row that took the removed one's place.
        if (list.count > 0) {
            list.currentIndex = Math.min(row, list.count - 1);
            list.forceActiveFocus(Qt.OtherFocusReason);
        } else {
            fab.forceActiveFocus(Qt.OtherFocusReason);
        }
    }
    function showMenu(row, x, y) {
        rowMenu.personId = row.personId;
        list.currentIndex = row.index;
        rowMenu.popup(row, page.mirrored ? x - rowMenu.width : x, y);
    }

    // A removal still on offer when the page goes is final.
    Component.onDestruction: if (People.canUndoRemove)
        People.dismissRemoved()

    // The whole page is usable from the keyboard: Ctrl+Z brings back the last removal
    // while it can be undone.
    Shortcut {
        sequences: [StandardKey.Undo]
        enabled: page.T.StackView.status === T.StackView.Active && People.canUndoRemove
        onActivated: removal.undo()
    }

    OutlinedTextField {
        id: search
        objectName: "searchField"
        x: page.pageMargin
        y: 8
        width: Math.max(0, page.width - 2 * page.pageMargin)
        visible: page.searchShown
        label: L10n.table.filterPeopleLabel
        notchColor: Theme.surface
        text: People.filter
        onTextEdited: People.filter = text
        // Down from the search goes into the list.
        Keys.onDownPressed: list.forceActiveFocus(Qt.TabFocusReason)
        // A search hidden again (fewer people) searches no more.
        onVisibleChanged: if (!visible && People.filter.length > 0)
            People.filter = ""
    }

    ListView {
        id: list
        objectName: "peopleList"
        anchors.top: page.searchShown ? search.bottom : parent.top
        anchors.topMargin: page.searchShown ? 8 : 0
        anchors.bottom: parent.bottom
        x: page.pageMargin - 16 < 0 ? 0 : page.pageMargin - 16
        width: page.width - 2 * x
        clip: true
        model: People.model
        // An empty list is no stop of Tab.
        activeFocusOnTab: count > 0
        keyNavigationEnabled: true
        boundsBehavior: Flickable.StopAtBounds
        // A row scrolled out is kept for the next one scrolled in: making rows anew cost
        // most of a scrolled frame in a long list.
        reuseItems: true
        // Room under the last row for the floating button.
        footer: Item {
            width: 1
            height: 56 + 32
        }
        T.ScrollBar.vertical: PageScrollBar {
            objectName: "scrollBar"
            Accessible.name: page.title
        }

        // The rows reach the page and the list by id, as a delegate written here may. The
        // lint would have the file's components bound instead, but with that pragma Qt 6.4
        // does not make this page ("Component is not ready").
        // qmllint disable unqualified
        delegate: PersonRow {
            id: row
            width: list.width
            onOpenRequested: page.openPerson(row.personId)
            onRemoveRequested: page.removePerson(row.personId)
            onMenuRequested: (x, y) => page.showMenu(row, x, y)
            // A pooled row is only culled by the view, which assistive technology does
            // not see: it is hidden until reused, and then starts as one just made (its
            // ring was the earlier person's).
            ListView.onPooled: row.visible = false
            ListView.onReused: {
                row.keyboardFocus = false;
                row.visible = true;
            }
        }

        // qmllint enable unqualified
        Accessible.role: Accessible.List
        Accessible.name: page.title
    }

    // Nobody saved, no match for the search, or the people could not be read.
    Column {
        objectName: "emptyState"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 400)
        spacing: 8
        // The model's own count: the view's can miss a change made while a dialog is up.
        visible: People.model.count === 0 && People.status !== People.Loading

        Text {
            objectName: "emptyTitle"
            width: parent.width
            text: People.loadError.length > 0 ? People.loadError : People.count > 0 ? L10n.table.noPeopleMatch : L10n.table.noPeopleYet
            font.pixelSize: M3.titleLarge
            color: Theme.onSurface
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            objectName: "emptyHint"
            width: parent.width
            visible: People.count === 0 && People.loadError.length === 0
            text: L10n.table.noPeopleHint
            font.pixelSize: M3.bodyMedium
            color: Theme.onSurfaceVariant
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }

    ExtendedFab {
        id: fab
        objectName: "addPersonButton"
        anchors.right: parent.right
        anchors.rightMargin: Math.max(16, page.pageMargin)
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16 + (removal.visible ? removal.height + 16 : 0)
        icon.source: "qrc:/Kestova/icons/add.svg"
        text: L10n.table.addPersonLabel
        enabled: People.status === People.Ready
        onClicked: page.addPerson()
        Behavior on anchors.bottomMargin  {
            NumberAnimation {
                duration: M3.durationShort
            }
        }
    }

    Snackbar {
        id: removal
        objectName: "removalSnackbar"
        z: 1
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        width: Math.min(parent.width - 32, 560)
        duration: 5000
        text: People.removedText
        actionText: L10n.table.undoAction
        onActionTriggered: removal.undo()
        // Gone without Undo: the removal is final.
        onShownChanged: if (!shown && People.canUndoRemove)
            People.dismissRemoved()

        function undo() {
            People.undoRemove();
            removal.hide();
        }
    }

    // A change that did not reach the disk, and was taken back.
    Snackbar {
        id: saveFailure
        objectName: "saveFailureSnackbar"
        z: 1
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        width: Math.min(parent.width - 32, 560)
        text: People.saveError
        Connections {
            target: People
            function onSaveErrorChanged() {
                if (People.saveError.length > 0)
                    saveFailure.show();
            }
        }
    }

    ContextMenu {
        id: rowMenu
        objectName: "rowMenu"
        property string personId
        mirroredLayout: page.mirrored
        // The focus goes back to the list unless the menu's choice moved it.
        onClosed: {
            const focusItem = page.Window.activeFocusItem;
            if (!focusItem || focusItem === page.Window.contentItem)
                list.forceActiveFocus(Qt.OtherFocusReason);
        }

        ContextMenuItem {
            objectName: "editItem"
            text: L10n.table.editAction
            onTriggered: page.editPerson(rowMenu.personId)
        }
        ContextMenuItem {
            objectName: "deleteItem"
            text: L10n.table.deleteAction
            onTriggered: page.removePerson(rowMenu.personId)
        }
    }

    ContextMenu {
        id: filesMenu
        objectName: "filesMenu"
        mirroredLayout: page.mirrored

        ContextMenuItem {
            objectName: "exportItem"
            text: L10n.table.exportMenuItem
            onTriggered: files.exportAll()
        }
        ContextMenuItem {
            objectName: "importItem"
            text: L10n.table.importMenuItem
            onTriggered: files.importFile()
        }
    }

    PeopleFileDialogs {
        id: files
        onMessage: text => {
            filesMessage.text = text;
            filesMessage.show();
        }
    }

    // How an export or import went.
    Snackbar {
        id: filesMessage
        objectName: "filesSnackbar"
        z: 1
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        width: Math.min(parent.width - 32, 560)
    }

    PersonDialog {
        id: personDialog
        objectName: "personDialog"
        // Focus goes to the saved person's row, or back where it was.
        onSaved: id => {
            const row = People.model.indexOf(id);
            if (row >= 0) {
                list.currentIndex = row;
                list.positionViewAtIndex(row, ListView.Contain);
            }
        }
        onClosed: {
            if (list.count > 0)
                list.forceActiveFocus(Qt.OtherFocusReason);
            else
                fab.forceActiveFocus(Qt.OtherFocusReason);
        }
    }
}
