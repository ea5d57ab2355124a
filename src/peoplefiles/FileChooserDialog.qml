pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Kestova

// Its parts refer to each other by id, so they are built with the control rather than
// on demand; no user of it replaces them.
// qmllint disable deferred-property-id

// The modal Material 3 file chooser of the People page: one folder at a time, its
// folders first and then the files of the kinds asked for, a button to the folder
// above, and in saving mode a name field. A folder opens on a press or Enter; a file is
// chosen by a press and Open (or a double press, or Enter), or in saving mode gives the
// field its name. chosen(url) ends it; Cancel, Escape or a press outside close it with
// nothing chosen.
// Tab goes from the parent-folder button to the list (one stop: the arrows move in it,
// Backspace or Alt+Up goes to the folder above), to the name field, to Cancel and to
// the accepting button.
T.Dialog {
    id: dialog

    // Saving names a file (given `suffix` unless its name ends with it); opening picks
    // an existing one.
    property bool saving: false
    property string suffix
    // The kinds of files listed, as suffixes ("ics"), and the line that says so.
    property alias suffixes: listing.suffixes
    property string filterText
    readonly property alias listing: listing
    readonly property bool rtl: mirrored || L10n.textDirection === Qt.RightToLeft

    // The file the user settled on; set as chosen() is sent.
    property url chosenFile

    signal chosen(url file)

    // Opens on `folder`; in saving mode with `name` in the field.
    function show(folder, name) {
        listing.folder = folder;
        list.currentIndex = -1;
        nameField.text = name || "";
        nameField.shownError = "";
        open();
    }

    function openFolder(url) {
        listing.folder = url;
        list.currentIndex = list.activeFocus && list.count > 0 ? 0 : -1;
        list.positionViewAtBeginning();
    }

    function goUp() {
        const left = listing.goUp();
        list.currentIndex = left >= 0 ? left : (list.activeFocus && list.count > 0 ? 0 : -1);
        if (left >= 0)
            list.positionViewAtIndex(left, ListView.Contain);
    }

    function choose(url) {
        dialog.chosenFile = url;
        dialog.chosen(url);
        dialog.accept();
    }

    function save() {
        const problem = listing.nameError(nameField.text);
        nameField.shownError = problem;
        if (problem.length > 0) {
            nameField.forceActiveFocus(Qt.OtherFocusReason);
            return;
        }
        dialog.choose(listing.fileFor(nameField.text, dialog.suffix));
    }

    // The accepting button's work: saving checks the name, opening takes the file the
    // list's current row stands for.
    function acceptChoice() {
        if (dialog.saving)
            dialog.save();
        else if (list.currentIsFile)
            dialog.choose(listing.urlAt(list.currentIndex));
    }

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    modal: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    padding: 0
    implicitWidth: Math.min(560, parent ? parent.width - 32 : 560)
    implicitHeight: Math.min(body.implicitHeight, parent ? parent.height - 32 : body.implicitHeight)

    onOpened: {
        if (dialog.saving) {
            nameField.forceActiveFocus(Qt.PopupFocusReason);
            // The name without its suffix is what one changes.
            const dot = nameField.text.lastIndexOf(".");
            nameField.select(0, dot > 0 ? dot : nameField.length);
        } else if (list.count > 0) {
            list.forceActiveFocus(Qt.PopupFocusReason);
        } else {
            cancelButton.forceActiveFocus(Qt.PopupFocusReason);
        }
    }

    // The popup's own item is what assistive technology sees as the dialog.
    Binding {
        target: frame.parent
        property: "Accessible.name"
        value: dialog.title
    }

    FolderListing {
        id: listing
        languageCode: L10n.languageCode
    }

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
            radius: M3.cornerExtraLarge
            color: Theme.surfaceContainerHigh
        }
    }

    contentItem: Item {
        id: frame

        ColumnLayout {
            id: body
            width: parent.width
            height: parent.height
            LayoutMirroring.enabled: dialog.rtl
            LayoutMirroring.childrenInherit: true
            spacing: 0

            Text {
                objectName: "title"
                Layout.fillWidth: true
                Layout.margins: 24
                Layout.bottomMargin: 8
                text: dialog.title
                font.pixelSize: M3.headlineSmall
                color: Theme.onSurface
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }

            // Where the list is: the folder's name over its whole path, after the button
            // to the folder above.
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 12
                Layout.rightMargin: 24
                spacing: 4

                IconButton {
                    id: upButton
                    objectName: "parentFolderButton"
                    icon.source: "qrc:/Kestova/icons/arrow_upward.svg"
                    toolTip: L10n.table.parentFolderTooltip
                    enabled: listing.canGoUp
                    onClicked: dialog.goUp()
                }
                Column {
                    Layout.fillWidth: true
                    Text {
                        objectName: "folderName"
                        width: parent.width
                        text: listing.folderName
                        textFormat: Text.PlainText
                        font.pixelSize: M3.titleMedium
                        font.weight: Font.Medium
                        color: Theme.onSurface
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignLeft
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                    Text {
                        objectName: "folderPath"
                        width: parent.width
                        text: listing.folderPath
                        textFormat: Text.PlainText
                        font.pixelSize: M3.bodySmall
                        color: Theme.onSurfaceVariant
                        elide: Text.ElideMiddle
                        horizontalAlignment: Text.AlignLeft
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
            }

            Rectangle {
                Layout.fillWidth: true
                Layout.topMargin: 8
                implicitHeight: 1
                color: Theme.outlineVariant
            }

            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredHeight: 6 * 56
                Layout.minimumHeight: 56

                ListView {
                    id: list
                    objectName: "entries"
                    anchors.fill: parent
                    // Whether the current row is a file, for the accepting button. (The
                    // count is read so that a new listing is looked at again.)
                    readonly property bool currentIsFile: listing.count >= 0 && currentIndex >= 0 && !listing.isFolderAt(currentIndex)
                    clip: true
                    model: listing
                    activeFocusOnTab: true
                    keyNavigationEnabled: true
                    boundsBehavior: Flickable.StopAtBounds
                    currentIndex: -1
                    visible: listing.count > 0
                    Accessible.role: Accessible.List
                    Accessible.name: listing.folderName

                    // Focus from Tab lands on a row, never on nothing.
                    onActiveFocusChanged: {
                        if (activeFocus && currentIndex < 0 && count > 0)
                            currentIndex = 0;
                    }
                    Keys.onPressed: event => {
                        if (event.key === Qt.Key_Backspace || (event.key === Qt.Key_Up && (event.modifiers & Qt.AltModifier))) {
                            dialog.goUp();
                            event.accepted = true;
                        }
                    }

                    T.ScrollBar.vertical: PageScrollBar {
                        objectName: "scrollBar"
                        Accessible.name: listing.folderName
                    }

                    delegate: EntryRow {
                        width: list.width
                    }
                }

                Text {
                    objectName: "emptyText"
                    anchors.fill: parent
                    anchors.margins: 24
                    visible: listing.count === 0
                    text: listing.unreadable ? L10n.table.folderUnreadable : L10n.table.folderEmpty
                    font.pixelSize: M3.bodyMedium
                    color: listing.unreadable ? Theme.error : Theme.onSurfaceVariant
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 1
                color: Theme.outlineVariant
            }

            Text {
                objectName: "filterText"
                Layout.fillWidth: true
                Layout.leftMargin: 24
                Layout.rightMargin: 24
                Layout.topMargin: 8
                text: dialog.filterText
                font.pixelSize: M3.bodySmall
                color: Theme.onSurfaceVariant
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            OutlinedTextField {
                id: nameField
                objectName: "nameField"
                // The problem found at the last Save, until the name changes.
                property string shownError
                Layout.fillWidth: true
                Layout.leftMargin: 24
                Layout.rightMargin: 24
                Layout.topMargin: 16
                visible: dialog.saving
                label: L10n.table.fileNameLabel
                errorText: shownError
                notchColor: Theme.surfaceContainerHigh
                maximumLength: 255
                onTextEdited: shownError = ""
                Keys.onReturnPressed: dialog.save()
                Keys.onEnterPressed: dialog.save()
            }

            // The name field's supporting line, or the warning that saving replaces a file.
            Text {
                objectName: "replaceWarning"
                Layout.fillWidth: true
                Layout.leftMargin: 40
                Layout.rightMargin: 24
                Layout.minimumHeight: dialog.saving ? nameField.supportingHeight : 0
                visible: dialog.saving
                text: nameField.shownError.length === 0 && listing.exists(listing.fileFor(nameField.text, dialog.suffix)) ? L10n.table.fileWillBeReplaced : ""
                font.pixelSize: M3.bodySmall
                color: Theme.onSurfaceVariant
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                Accessible.ignored: text.length === 0
            }

            // Actions at the end edge.
            Row {
                Layout.alignment: Qt.AlignRight
                Layout.rightMargin: 12
                Layout.bottomMargin: 8
                Layout.topMargin: 8
                spacing: 8

                TextButton {
                    id: cancelButton
                    objectName: "cancelButton"
                    text: L10n.toolkit.cancelButtonLabel
                    onClicked: dialog.reject()
                }
                TextButton {
                    objectName: "acceptButton"
                    text: dialog.saving ? L10n.table.saveButton : L10n.table.openButton
                    enabled: dialog.saving ? nameField.text.trim().length > 0 : list.currentIsFile
                    onClicked: dialog.acceptChoice()
                }
            }
        }
    }

    // One folder or file of the list, a Material 3 one-line list item with a leading
    // icon. Assistive technology meets a list item named by the entry's name and, for a
    // folder, described as one.
    component EntryRow: T.ItemDelegate {
        id: row

        required property int index
        required property string name
        required property bool isFolder
        required property url fileUrl
        readonly property bool current: ListView.isCurrentItem
        // Focus that did not come with a press came from the keyboard, and shows the ring.
        property bool keyboardFocus: false
        onActiveFocusChanged: row.keyboardFocus = row.activeFocus && !row.pressed

        implicitHeight: 56
        // Rows scrolled out of the list are not there for assistive technology either.
        visible: y + height > list.contentY && y < list.contentY + list.height
        leftPadding: 24
        rightPadding: 24
        spacing: 16
        hoverEnabled: true
        focusPolicy: Qt.ClickFocus
        highlighted: row.current && !row.isFolder && !dialog.saving

        function activate() {
            if (row.isFolder)
                dialog.openFolder(row.fileUrl);
            else if (dialog.saving)
                nameField.text = row.name;
            else
                dialog.choose(row.fileUrl);
        }

        onClicked: {
            ListView.view.currentIndex = row.index;
            if (row.isFolder)
                dialog.openFolder(row.fileUrl);
            else if (dialog.saving)
                nameField.text = row.name;
        }
        onDoubleClicked: {
            if (!row.isFolder)
                row.activate();
        }
        Keys.onReturnPressed: row.activate()
        Keys.onEnterPressed: row.activate()
        Keys.onSpacePressed: {
            if (!row.isFolder && dialog.saving)
                nameField.text = row.name;
        }

        contentItem: Item {
            implicitHeight: 24
            SvgIcon {
                id: icon
                objectName: "entryIcon"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                width: 24
                height: 24
                source: row.isFolder ? "qrc:/Kestova/icons/folder.svg" : row.name.toLowerCase().endsWith(".vcf") ? "qrc:/Kestova/icons/contacts.svg" : "qrc:/Kestova/icons/event.svg"
                color: row.highlighted ? Theme.onSecondaryContainer : Theme.onSurfaceVariant
            }
            Text {
                objectName: "entryName"
                anchors.left: icon.right
                anchors.leftMargin: row.spacing
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: row.name
                textFormat: Text.PlainText
                font.pixelSize: M3.bodyLarge
                color: row.highlighted ? Theme.onSecondaryContainer : Theme.onSurface
                elide: Text.ElideMiddle
                horizontalAlignment: Text.AlignLeft
            }
        }

        background: Item {
            Rectangle {
                anchors.fill: parent
                visible: row.highlighted
                color: Theme.secondaryContainer
            }
            InteractionLayer {
                control: row
                anchors.fill: parent
                color: row.highlighted ? Theme.onSecondaryContainer : Theme.onSurface
                focused: row.activeFocus && row.keyboardFocus
                ringOffset: -M3.focusRingWidth
            }
        }

        Accessible.role: Accessible.ListItem
        Accessible.name: row.name
        Accessible.description: row.isFolder ? L10n.table.folderKind : ""
        Accessible.focusable: true
        Accessible.focused: row.activeFocus
        Accessible.selectable: !row.isFolder && !dialog.saving
        Accessible.selected: row.highlighted
    }
}
