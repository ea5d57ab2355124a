import QtQuick
import Kestova

// The People page's export and import behind its overflow menu: exportAll() asks where
// to save the calendar file and has PeopleFiles write it, importFile() asks for a
// calendar or contacts file and shows what it holds in the preview before PeopleFiles
// saves anything. The outcome comes back as message(), for the page's snackbar.
Item {
    id: root

    signal message(string text)

    function exportAll() {
        const suggested = PeopleFiles.suggestedExportFile();
        const path = String(suggested);
        const slash = path.lastIndexOf("/");
        saveDialog.show(path.substring(0, slash), decodeURIComponent(path.substring(slash + 1)));
    }

    function importFile() {
        openDialog.show(PeopleFiles.importFolder());
    }

    readonly property alias preview: preview
    readonly property alias saveDialog: saveDialog
    readonly property alias openDialog: openDialog

    FileChooserDialog {
        id: saveDialog
        objectName: "saveDialog"
        title: L10n.table.exportDialogTitle
        saving: true
        suffix: "ics"
        suffixes: ["ics"]
        filterText: L10n.table.calendarFileFilter
        onChosen: file => root.message(PeopleFiles.exportTo(file))
    }

    FileChooserDialog {
        id: openDialog
        objectName: "openDialog"
        title: L10n.table.importDialogTitle
        suffixes: ["ics", "vcf"]
        filterText: L10n.table.importFileFilter
        onChosen: file => preview.show(file)
    }

    ImportPreviewDialog {
        id: preview
        onImportRequested: root.message(PeopleFiles.importEntries(preview.previewModel))
    }
}
