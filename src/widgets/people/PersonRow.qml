import QtQuick
import QtQuick.Templates as T
import Kestova

// Its parts refer to each other by id, so they are built with the control rather than
// on demand; no user of it replaces them.
// qmllint disable deferred-property-id

// One saved person in the People list, a Material 3 three-line list item: the initials
// on a tonal circle, the name, the next birthday and the birth date (and the days to the
// Hijri birthday for someone reminded of it), and a trailing
// "more" button for the row's menu. Assistive technology meets a list item named by
// the name and the next birthday, described by the birth date. The row asks its page for everything it does: a press
// or Enter opens the person, Delete removes them, and the menu key, Shift+F10, a right
// click or the trailing button ask for the menu at a point of the row.
T.ItemDelegate {
    id: row

    required property int index
    // The model's row, for its "id" role (a name no property may have).
    required property var model
    readonly property string personId: model.id
    required property string name
    required property string initials
    required property string nextBirthdayText
    required property string birthDateText
    required property string accessibleName
    required property string hijriBirthdayText
    required property string accessibleDescription

    // Focus that did not come with a press came from the keyboard (Tab into the list,
    // the arrows), and shows the ring.
    property bool keyboardFocus: false
    onActiveFocusChanged: row.keyboardFocus = row.activeFocus && !row.pressed

    signal openRequested
    signal removeRequested
    // `x` and `y` in the row's coordinates.
    signal menuRequested(real x, real y)

    implicitWidth: 320
    // A fourth line for the days to the Hijri birthday.
    implicitHeight: hijriBirthdayText.length > 0 ? 108 : 88
    leftPadding: 16
    rightPadding: 16
    hoverEnabled: true
    focusPolicy: Qt.ClickFocus

    onClicked: row.openRequested()
    Keys.onReturnPressed: row.openRequested()
    Keys.onEnterPressed: row.openRequested()
    Keys.onDeletePressed: row.removeRequested()
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Menu || (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier))) {
            row.menuRequested(row.mirrored ? row.width - 56 : 56, row.height);
            event.accepted = true;
        }
    }

    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: eventPoint => row.menuRequested(eventPoint.position.x, eventPoint.position.y)
    }

    contentItem: Item {
        Rectangle {
            id: avatar
            objectName: "avatar"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: 40
            height: 40
            radius: 20
            color: Theme.secondaryContainer

            Text {
                objectName: "initials"
                anchors.centerIn: parent
                text: row.initials
                textFormat: Text.PlainText
                font.pixelSize: M3.titleMedium
                font.weight: Font.Medium
                color: Theme.onSecondaryContainer
            }
        }
        Column {
            anchors.left: avatar.right
            anchors.leftMargin: 16
            anchors.right: more.left
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter

            Text {
                objectName: "name"
                width: parent.width
                text: row.name
                textFormat: Text.PlainText
                font.pixelSize: M3.bodyLarge
                color: Theme.onSurface
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
            }
            Text {
                objectName: "nextBirthday"
                width: parent.width
                text: row.nextBirthdayText
                font.pixelSize: M3.bodyMedium
                color: Theme.onSurfaceVariant
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
            }
            Text {
                objectName: "birthDate"
                width: parent.width
                text: row.birthDateText
                font.pixelSize: M3.bodyMedium
                color: Theme.onSurfaceVariant
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
            }
            Text {
                objectName: "hijriBirthday"
                width: parent.width
                visible: text.length > 0
                text: row.hijriBirthdayText
                font.pixelSize: M3.bodyMedium
                color: Theme.onSurfaceVariant
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
            }
        }
        IconButton {
            id: more
            objectName: "moreButton"
            anchors.right: parent.right
            anchors.rightMargin: -12
            anchors.verticalCenter: parent.verticalCenter
            icon.source: "qrc:/Kestova/icons/more_vert.svg"
            toolTip: L10n.table.moreOptionsTooltip
            // The list is one stop of Tab; the row's menu key reaches the same menu.
            focusPolicy: Qt.NoFocus
            onClicked: row.menuRequested(more.x + more.width / 2, more.y + more.height)
        }
    }

    background: Item {
        InteractionLayer {
            control: row
            anchors.fill: parent
            color: Theme.onSurface
            focused: row.activeFocus && row.keyboardFocus
            ringOffset: -M3.focusRingWidth
        }
    }

    Accessible.role: Accessible.ListItem
    Accessible.name: row.accessibleName
    // The birth date, which the name leaves out, is read after it, with the days to
    // the Hijri birthday where the row shows them.
    Accessible.description: row.accessibleDescription
    Accessible.focusable: true
    Accessible.focused: row.activeFocus
}
