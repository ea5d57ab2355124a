// The export of the saved people, the import's saving and the folders both start in.
#include "peoplefiles/people_files.h"

#include "l10n/l10n.h"
#include "l10n/plural_text.h"
#include "models/people.h"
#include "models/people_log.h"
#include "peoplefiles/birthday_calendar.h"

#include <QCollator>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimeZone>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <utility>

namespace kestova {
namespace {

// Why an export failed, in the user's words: a full disk and a folder that cannot be
// written by name, anything else with the system's text.
QString exportFailureText(const AppLocalizations &table, int osError, const QString &reason)
{
    switch (osError) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: // a file size limit: the same to the user as a disk that is full
        return table.exportDiskFull();
    case EACCES:
    case EPERM:
    case EROFS:
        return table.exportNoAccess();
    default:
        return table.exportFailed().arg(reason);
    }
}

} // namespace

PeopleFiles::PeopleFiles(People &people, LocalizationContext &localization, Clock clock,
                         QObject *parent)
    : QObject(parent)
    , people_(people)
    , localization_(localization)
    , clock_(std::move(clock))
{
}

QString PeopleFiles::exportTo(const QUrl &file) const
{
    const AppLocalizations &table = Strings::of(&localization_);
    if (people_.status() != People::Status::Ready)
        return table.peopleLoadError();
    if (!file.isLocalFile())
        return table.exportFailed().arg(
            QStringLiteral("not a local file: %1").arg(file.toString()));

    // A stable order, so that two exports of the same people are the same file: by name
    // as the list compares them, then by id.
    QList<SavedPerson> people = people_.savedPeople();
    const QCollator collator(localization_.locale());
    std::sort(people.begin(), people.end(),
              [&collator](const SavedPerson &a, const SavedPerson &b) {
                  const int order = collator.compare(a.name, b.name);
                  return order != 0 ? order < 0 : a.id < b.id;
              });
    const QDateTime stamp = QDateTime::fromMSecsSinceEpoch(
        clock_.now().microsecondsSinceEpoch() / 1000, QTimeZone::utc());
    const QByteArray calendar = exportBirthdayCalendar(people, table.birthdayEventSummary(), stamp);

    // QSaveFile writes beside the file and renames over it only once everything is
    // written: a full disk leaves the earlier file, never half a calendar.
    QSaveFile out(file.toLocalFile());
    // The write lands in the file's buffer; only the flush learns of a disk that took
    // part of it, and commit() would rename the cut file over the earlier one. The
    // system's own error is read at once: Qt's text for a full disk is "Unknown error".
    int osError = 0;
    const auto step = [&osError](bool done) {
        if (!done && osError == 0)
            osError = errno;
        return done;
    };
    errno = 0;
    if (!step(out.open(QIODevice::WriteOnly)) || !step(out.write(calendar) == calendar.size())
        || !step(out.flush()) || !step(out.commit())) {
        const QString reason = out.errorString();
        out.cancelWriting();
        qCWarning(lcPeople).noquote()
            << QStringLiteral("Kestova could not export the saved people to %1: %2 (%3)")
                   .arg(file.toLocalFile(), reason, QString::fromLocal8Bit(std::strerror(osError)));
        return exportFailureText(table, osError, reason);
    }
    return formatMessage(table.peopleExportedPattern(), localization_.languageCode(),
                         {{u"count", std::int64_t(people.size())}});
}

QUrl PeopleFiles::suggestedExportFile() const
{
    return QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                               + QStringLiteral("/birthdays.ics"));
}

QUrl PeopleFiles::importFolder() const
{
    return QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

void PeopleFiles::prepareImport(ImportPreviewModel *preview) const
{
    if (preview == nullptr)
        return;
    preview->setClock(clock_);
    preview->setExistingPeople(people_.savedPeople());
}

QString PeopleFiles::importEntries(ImportPreviewModel *preview)
{
    const AppLocalizations &table = Strings::of(&localization_);
    if (people_.status() != People::Status::Ready)
        return table.peopleLoadError();
    std::int64_t imported = 0;
    if (preview != nullptr) {
        QList<People::NewPerson> checked;
        for (const ImportedEntry &entry : preview->checkedEntries())
            checked.append({entry.name, entry.birth});
        imported = people_.addAll(checked);
        prepareImport(preview);
    }
    return formatMessage(table.peopleImportedPattern(), localization_.languageCode(),
                         {{u"count", imported}});
}

} // namespace kestova

#include "moc_people_files.cpp"
