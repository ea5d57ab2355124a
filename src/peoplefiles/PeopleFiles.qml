import QtQuick
import QtQuick.Dialogs
import Kestova

// The People page's export and import behind its overflow menu: exportAll() asks where
// to save the calendar file and writes it, importFile() asks for a calendar or contacts
// file and shows what it holds in the preview before anything is saved. The outcome
// comes back as message(), for the page's snackbar.
Item {
    id: root

    signal message(string text)

    function exportAll() {
        saveDialog.selectedFile = People.suggestedExportFile();
        saveDialog.open();
    }

    function importFile() {
        openDialog.currentFolder = People.importFolder();
        openDialog.open();
    }

    readonly property alias preview: preview

    FileDialog {
        id: saveDialog
        objectName: "saveDialog"
        title: L10n.table.exportDialogTitle
        fileMode: FileDialog.SaveFile
        defaultSuffix: "ics"
        nameFilters: [L10n.table.calendarFileFilter]
        onAccepted: root.message(People.exportTo(selectedFile))
    }

    FileDialog {
        id: openDialog
        objectName: "openDialog"
        title: L10n.table.importDialogTitle
        fileMode: FileDialog.OpenFile
        nameFilters: [L10n.table.importFileFilter]
        onAccepted: preview.show(selectedFile)
    }

    ImportPreviewDialog {
        id: preview
        onImportRequested: root.message(People.importEntries(preview.previewModel))
    }
}
