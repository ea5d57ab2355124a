pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Kestova

// Its parts refer to each other by id, so they are built with the control rather than
// on demand; no user of it replaces them.
// qmllint disable deferred-property-id

// The modal Material 3 dialog that shows what a calendar or contacts file holds before
// anything is saved: one check box per person (those already saved come unchecked and
// marked), the kinds of entries passed over as lines under the list, or the file's
// fault instead of the list. While the file is read (on the model's worker) a progress
// line stands where the list will be, and the window keeps answering. Import ends it
// with importRequested() while something is checked; Cancel, Escape or a click outside
// close it with nothing saved and stop a read under way.
// The list is one stop of the Tab chain (Up and Down move between its rows, Space
// toggles one), then Cancel, then Import.
T.Dialog {
    id: dialog

    readonly property alias previewModel: previewModel
    readonly property bool rtl: mirrored || L10n.textDirection === Qt.RightToLeft

    signal importRequested

    // Lists the file at `url` against the saved people and opens.
    function show(url) {
        PeopleFiles.prepareImport(previewModel);
        previewModel.loadFile(url);
        open();
    }

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    title: L10n.table.importDialogTitle
    modal: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    padding: 0
    implicitWidth: Math.min(360, parent ? parent.width - 32 : 360)
    implicitHeight: Math.min(body.implicitHeight, parent ? parent.height - 32 : body.implicitHeight)

    // The list takes the focus once it has rows; until then (and for a fault) Cancel.
    function placeFocus() {
        if (list.visible && list.count > 0)
            list.forceActiveFocus(Qt.PopupFocusReason);
        else
            cancelButton.forceActiveFocus(Qt.PopupFocusReason);
    }

    onOpened: placeFocus()
    onAboutToHide: previewModel.cancel()

    // The popup's own item is what assistive technology sees as the dialog.
    Binding {
        target: frame.parent
        property: "Accessible.name"
        value: dialog.title
    }

    ImportPreviewModel {
        id: previewModel
        languageCode: L10n.languageCode
        onLoadingChanged: {
            if (!loading && dialog.opened)
                dialog.placeFocus();
        }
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
                Layout.bottomMargin: 16
                text: dialog.title
                font.pixelSize: M3.headlineSmall
                color: Theme.onSurface
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }

            // A file read without fault that holds no one: said rather than an empty list.
            Text {
                objectName: "foundNoOne"
                Layout.fillWidth: true
                Layout.leftMargin: 24
                Layout.rightMargin: 24
                visible: !previewModel.failed && !previewModel.loading && previewModel.count === 0
                text: L10n.table.importFoundNoOne
                font.pixelSize: M3.bodyMedium
                color: Theme.onSurfaceVariant
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            // The file's fault, where the list would be.
            Text {
                objectName: "errorText"
                Layout.fillWidth: true
                Layout.leftMargin: 24
                Layout.rightMargin: 24
                visible: previewModel.failed
                text: previewModel.errorText
                textFormat: Text.PlainText
                font.pixelSize: M3.bodyMedium
                color: Theme.error
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            // While the file is read: how far, and what is going on.
            Column {
                objectName: "loading"
                Layout.fillWidth: true
                Layout.leftMargin: 24
                Layout.rightMargin: 24
                Layout.topMargin: 8
                Layout.bottomMargin: 8
                visible: previewModel.loading
                spacing: 12

                LinearProgressIndicator {
                    objectName: "progress"
                    width: parent.width
                    value: previewModel.progress
                    Accessible.name: L10n.table.importReadingFile
                }
                Text {
                    width: parent.width
                    text: L10n.table.importReadingFile
                    font.pixelSize: M3.bodyMedium
                    color: Theme.onSurfaceVariant
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }

            ListView {
                id: list
                objectName: "entries"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredHeight: Math.min(contentHeight, 5 * 56)
                Layout.minimumHeight: Math.min(contentHeight, 56)
                visible: !previewModel.failed && !previewModel.loading
                clip: true
                model: previewModel
                activeFocusOnTab: true
                keyNavigationEnabled: true
                boundsBehavior: Flickable.StopAtBounds
                Accessible.role: Accessible.List
                Accessible.name: dialog.title

                delegate: T.CheckDelegate {
                    id: row

                    required property int index
                    required property string name
                    required property string birthText
                    required property string accessibleName
                    required property string duplicateText
                    required property var model
                    property bool entryChecked: model.checked

                    width: ListView.view.width
                    implicitHeight: Math.max(56, implicitContentHeight + topPadding + bottomPadding)
                    padding: 24
                    topPadding: 4
                    bottomPadding: 4
                    spacing: 16
                    leftPadding: padding + (mirrored ? 0 : 18 + spacing)
                    rightPadding: padding + (mirrored ? 18 + spacing : 0)
                    focusPolicy: Qt.NoFocus
                    activeFocusOnTab: false
                    hoverEnabled: true
                    checked: entryChecked
                    text: name

                    onToggled: {
                        row.model.checked = row.checked;
                        row.checked = Qt.binding(() => row.entryChecked);
                    }
                    onClicked: ListView.view.currentIndex = index

                    indicator: Rectangle {
                        objectName: "box"
                        x: row.mirrored ? row.width - width - row.padding : row.padding
                        y: (row.height - height) / 2
                        implicitWidth: 18
                        implicitHeight: 18
                        radius: 2
                        color: row.checked ? Theme.primary : M3.transparent
                        border.width: row.checked ? 0 : 2
                        border.color: Theme.onSurfaceVariant
                        SvgIcon {
                            anchors.centerIn: parent
                            width: 18
                            height: 18
                            visible: row.checked
                            source: "qrc:/Kestova/icons/check.svg"
                            color: Theme.onPrimary
                        }
                    }

                    contentItem: RowLayout {
                        spacing: 8
                        Column {
                            Layout.fillWidth: true
                            Text {
                                width: parent.width
                                text: row.name
                                textFormat: Text.PlainText
                                font.pixelSize: M3.bodyLarge
                                color: Theme.onSurface
                                elide: Text.ElideRight
                                horizontalAlignment: Text.AlignLeft
                            }
                            Text {
                                width: parent.width
                                text: row.birthText
                                font.pixelSize: M3.bodyMedium
                                color: Theme.onSurfaceVariant
                                elide: Text.ElideRight
                                horizontalAlignment: Text.AlignLeft
                            }
                        }
                        Text {
                            objectName: "alreadySaved"
                            visible: row.duplicateText !== ""
                            text: row.duplicateText
                            font.pixelSize: M3.bodySmall
                            color: Theme.onSurfaceVariant
                        }
                    }

                    background: InteractionLayer {
                        control: row
                        color: Theme.onSurface
                        ringOffset: -M3.focusRingWidth
                    }

                    Accessible.name: accessibleName
                    Accessible.description: duplicateText
                    Accessible.checkable: true
                }
            }

            // What the file held that is no one to import.
            Column {
                Layout.fillWidth: true
                Layout.leftMargin: 24
                Layout.rightMargin: 24
                Layout.topMargin: 8
                visible: !previewModel.failed && !previewModel.loading && previewModel.skippedTexts.length > 0
                spacing: 4
                Repeater {
                    model: previewModel.skippedTexts
                    delegate: Text {
                        required property string modelData
                        objectName: "skipped"
                        width: parent.width
                        text: modelData
                        font.pixelSize: M3.bodySmall
                        color: Theme.onSurfaceVariant
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
            }

            // Actions at the end edge.
            Row {
                Layout.alignment: Qt.AlignRight
                Layout.rightMargin: 12
                Layout.bottomMargin: 8
                Layout.topMargin: 16
                spacing: 8

                TextButton {
                    id: cancelButton
                    objectName: "cancelButton"
                    text: L10n.toolkit.cancelButtonLabel
                    onClicked: dialog.reject()
                }
                TextButton {
                    objectName: "importButton"
                    text: L10n.table.importAction
                    enabled: !previewModel.failed && !previewModel.loading && previewModel.checkedCount > 0
                    onClicked: {
                        dialog.importRequested();
                        dialog.accept();
                    }
                }
            }
        }
    }
}
