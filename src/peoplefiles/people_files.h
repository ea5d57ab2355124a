// PeopleFiles: the saved people to and from files, what the People page's export and
// import call. It writes everyone People holds to an iCalendar file, proposes where, and
// saves the entries an import preview has checked as new people through People. Nothing
// here throws into QML: each outcome comes back as the snackbar's text.
#pragma once

#include "peoplefiles/import_preview_model.h"
#include "time/clock.h"

#include <QObject>
#include <QString>
#include <QUrl>

namespace kestova {

class LocalizationContext;
class People;

class PeopleFiles : public QObject {
    Q_OBJECT

public:
    // Works on `people`, its texts in the language of `localization` (both must outlive
    // it); an export's time stamp and an import's today come from `clock`.
    PeopleFiles(People &people, LocalizationContext &localization, Clock clock,
                QObject *parent = nullptr);

    // Writes everyone saved to the local `file` as an iCalendar file, whole or not at all
    // (an earlier file there stays as it was when the write fails). The snackbar's text:
    // "Exported 12 people", or why the file was not written.
    Q_INVOKABLE QString exportTo(const QUrl &file) const;
    // Where the save dialog proposes to export: birthdays.ics in the documents folder.
    Q_INVOKABLE QUrl suggestedExportFile() const;
    // Where the open dialog of an import starts: the documents folder.
    Q_INVOKABLE QUrl importFolder() const;
    // Hands the saved people to `preview`, so that the entries it lists which are already
    // saved come unchecked and marked, and the clock its reads take today from.
    Q_INVOKABLE void prepareImport(kestova::ImportPreviewModel *preview) const;
    // Saves the checked entries of `preview` as new people, each with a new id, and marks
    // them saved in the preview. The snackbar's text: "Imported 3 people".
    Q_INVOKABLE QString importEntries(kestova::ImportPreviewModel *preview);

private:
    People &people_;
    LocalizationContext &localization_;
    Clock clock_;
};

} // namespace kestova
