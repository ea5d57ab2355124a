/*
 * Lists one local folder as rows for a file chooser and turns rows and typed names into file URLs.
 * A new folder, suffix list or language, or an explicit refresh, ends in list(), which reads the
 * folder at path_ afresh, filters and sorts it, and resets the model. Lookups by row or name, as
 * well as unreadable_, therefore reflect the last listing, while nameError() and exists() also
 * look at the disk when called.
 */
#include "peoplefiles/folder_listing.h"

#include "l10n/app_localizations.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <memory>

namespace kestova {

namespace {

std::unique_ptr<AppLocalizations> tableFor(const QString &languageCode)
{
    return lookupAppLocalizations(QLocale(languageCode));
}

} // namespace

// languageCode_ is declared before collator_, so its default is already set when the collator is
// built from it.
FolderListing::FolderListing(QObject *parent)
    : QAbstractListModel(parent)
    , collator_(QLocale(languageCode_))
{
    collator_.setNumericMode(true);
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
}

void FolderListing::setLanguageCode(const QString &code)
{
    if (code == languageCode_)
        return;
    languageCode_ = code;
    // The collator has to change before list() runs, because the sort there uses it.
    collator_.setLocale(QLocale(code));
    emit languageCodeChanged();
    list();
}

void FolderListing::setSuffixes(const QStringList &suffixes)
{
    if (suffixes == suffixes_)
        return;
    suffixes_ = suffixes;
    emit suffixesChanged();
    list();
}

void FolderListing::setFolder(const QUrl &folder)
{
    folder_ = folder;
    // Cleaning takes off a trailing slash and resolves "..", so "/home/a/../b/" is kept as
    // "/home/b" and its last part, "b", can serve as the folder's name. A URL that is not local
    // gives an empty path, which list() treats as unreadable.
    path_ = folder.isLocalFile() ? QDir::cleanPath(QDir(folder.toLocalFile()).absolutePath())
                                 : QString();
    list();
}

QString FolderListing::folderName() const
{
    if (path_.isEmpty())
        return {};
    const QString name = QFileInfo(path_).fileName();
    // A root such as "/" has no last part, so its whole path stands in for the name.
    return name.isEmpty() ? QDir::toNativeSeparators(path_) : name;
}

QString FolderListing::folderPath() const
{
    return QDir::toNativeSeparators(path_);
}

bool FolderListing::canGoUp() const
{
    return !path_.isEmpty() && !QDir(path_).isRoot();
}

int FolderListing::goUp()
{
    if (!canGoUp())
        return -1;
    // Taken before setFolder() replaces path_. The listing is done by the time setFolder()
    // returns, so the name can be looked up at once; it gives -1 when the folder above does not
    // list it, as with a hidden folder.
    const QString left = QFileInfo(path_).fileName();
    setFolder(QUrl::fromLocalFile(QFileInfo(path_).path()));
    return indexOf(left);
}

void FolderListing::refresh()
{
    list();
}

int FolderListing::indexOf(const QString &name) const
{
    const auto found = std::find_if(rows_.cbegin(), rows_.cend(),
                                    [&name](const Row &row) { return row.name == name; });
    return found == rows_.cend() ? -1 : static_cast<int>(found - rows_.cbegin());
}

QUrl FolderListing::urlAt(int row) const
{
    return row >= 0 && row < count() ? QUrl::fromLocalFile(QDir(path_).filePath(rows_.at(row).name))
                                     : QUrl();
}

bool FolderListing::isFolderAt(int row) const
{
    return row >= 0 && row < count() && rows_.at(row).isFolder;
}

QString FolderListing::nameError(const QString &name) const
{
    const QString trimmed = name.trimmed();
    const std::unique_ptr<AppLocalizations> table = tableFor(languageCode_);
    if (trimmed.isEmpty())
        return table->fileNameRequired();
    if (trimmed.contains(QLatin1Char('/')) || trimmed == QLatin1String(".")
        || trimmed == QLatin1String(".."))
        return table->fileNameInvalid();
    if (unreadable_)
        return table->folderUnreadable();
    if (QFileInfo(QDir(path_).filePath(trimmed)).isDir())
        return table->fileNameIsFolder();
    return {};
}

QUrl FolderListing::fileFor(const QString &name, const QString &suffix) const
{
    QString file = name.trimmed();
    if (file.isEmpty() || unreadable_)
        return {};
    if (!suffix.isEmpty() && !file.endsWith(QLatin1Char('.') + suffix, Qt::CaseInsensitive))
        file += QLatin1Char('.') + suffix;
    return QUrl::fromLocalFile(QDir(path_).filePath(file));
}

bool FolderListing::exists(const QUrl &file) const
{
    return file.isLocalFile() && QFileInfo::exists(file.toLocalFile());
}

void FolderListing::list()
{
    beginResetModel();
    rows_.clear();
    const QFileInfo folder(path_);
    // On Unix, reading a folder gives only the names in it; looking at the entries themselves
    // needs the execute permission too.
    unreadable_
        = path_.isEmpty() || !folder.isDir() || !folder.isReadable() || !folder.isExecutable();
    if (!unreadable_) {
        // QDir::System as well: a pipe, a device or a dangling link under a name asked
        // for is listed like a file, as a link to one already is, and choosing it says
        // why it cannot be read. The listing only looks at each entry (stat), which no
        // kind of file makes wait.
        const QFileInfoList entries = QDir(path_).entryInfoList(
            QDir::Dirs | QDir::Files | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
        for (const QFileInfo &entry : entries) {
            const bool isFolder = entry.isDir();
            const QString name = entry.fileName();
            if (!isFolder && !suffixes_.isEmpty()
                && std::none_of(suffixes_.cbegin(), suffixes_.cend(), [&name](const QString &s) {
                       // The dot is part of the match: "ics" accepts "family.ICS" but not
                       // "topics".
                       return name.endsWith(QLatin1Char('.') + s, Qt::CaseInsensitive);
                   }))
                continue;
            rows_.append({name, isFolder});
        }
        std::sort(rows_.begin(), rows_.end(), [this](const Row &a, const Row &b) {
            if (a.isFolder != b.isFolder)
                return a.isFolder;
            const int order = collator_.compare(a.name, b.name);
            // Names differing only in case compare equal in the collator, and std::sort keeps no
            // order among equals, so the plain comparison makes the order the same at every
            // listing.
            return order != 0 ? order < 0 : a.name < b.name;
        });
    }
    endResetModel();
    // Sent even when the path is unchanged, since the row count and the unreadable state share
    // this signal.
    emit folderChanged();
}

int FolderListing::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant FolderListing::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = rows_.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return row.name;
    case IsFolderRole:
        return row.isFolder;
    case UrlRole:
        return urlAt(index.row());
    default:
        return {};
    }
}

QHash<int, QByteArray> FolderListing::roleNames() const
{
    return {{NameRole, "name"}, {IsFolderRole, "isFolder"}, {UrlRole, "fileUrl"}};
}

} // namespace kestova

#include "moc_folder_listing.cpp"
