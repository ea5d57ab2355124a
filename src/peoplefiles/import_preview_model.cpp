// The import preview: found entries with their check state, marked against the people
// already saved and against the entries above them.
#include "import_preview_model.h"

#include "l10n/app_localizations.h"
#include "models/birthday_row.h"
#include "peoplefiles/people_file.h"

#include <algorithm>

namespace kestova {
namespace {

std::unique_ptr<AppLocalizations> tableFor(const QString &languageCode)
{
    return lookupAppLocalizations(QLocale(languageCode));
}

} // namespace

ImportPreviewModel::ImportPreviewModel(QObject *parent)
    : QAbstractListModel(parent)
{
    // With a single thread, a new read starts only after the one it replaces has returned.
    worker_.setMaxThreadCount(1);
}

ImportPreviewModel::~ImportPreviewModel()
{
    // The worker posts to this object; once it is done, ~QObject drops what it posted.
    dropRead();
    // The read was told to stop first, so this need not sit through a whole file unless the reader
    // ignores the flag.
    worker_.waitForDone();
}

void ImportPreviewModel::setLanguageCode(const QString &code)
{
    if (code == languageCode_)
        return;
    languageCode_ = code;
    emit languageCodeChanged();
    emit textsChanged();
    // The rows and their checks stay; only the roles whose text depends on the language are
    // announced.
    if (!rows_.isEmpty())
        emit dataChanged(index(0), index(count() - 1),
                         {BirthTextRole, AccessibleNameRole, DuplicateTextRole});
}

ImportPreviewModel::PersonKey ImportPreviewModel::keyOf(const QString &name, QDate birth)
{
    // Two entries count as one person when the names match after folding case and collapsing white
    // space, and the dates are equal: " Ann  LEE " and "ann lee" share a key. The name shown stays
    // as it was read.
    return {name.simplified().toCaseFolded(), birth};
}

// Marks the rows again without rebuilding them, so checks on the other rows survive. A row that
// becomes saved loses its check; one that is no longer saved does not get it back.
void ImportPreviewModel::setExistingPeople(const QList<SavedPerson> &people)
{
    saved_.clear();
    saved_.reserve(people.size());
    for (const SavedPerson &person : people)
        saved_.insert(keyOf(person.name, person.birth));

    const int checkedBefore = checkedCount();
    // One notice for the rows that changed: after an import of thousands, every row.
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype i = 0; i < rows_.size(); ++i) {
        Row &row = rows_[i];
        const bool saved = saved_.contains(row.key);
        if (saved == row.alreadySaved)
            continue;
        row.alreadySaved = saved;
        if (saved)
            row.checked = false;
        if (first < 0)
            first = i;
        last = i;
    }
    if (first >= 0)
        emit dataChanged(index(static_cast<int>(first)), index(static_cast<int>(last)),
                         {CheckedRole, AlreadySavedRole, DuplicateTextRole});
    // Checks are only taken away above, so an equal count means that none changed.
    if (checkedCount() != checkedBefore)
        emit checkedCountChanged();
}

// Replaces all rows. An entry starts checked only if it is neither saved nor a repeat: for Ann,
// ANN and Bob with equal dates and Bob already saved, only the first Ann is checked. Both lookups
// come before the key is moved into its row.
void ImportPreviewModel::setResult(const ImportResult &result)
{
    beginResetModel();
    rows_.clear();
    rows_.reserve(result.entries.size());
    QSet<PersonKey> listed;
    listed.reserve(result.entries.size());
    for (const ImportedEntry &entry : result.entries) {
        PersonKey key = keyOf(entry.name, entry.birth);
        const bool saved = saved_.contains(key);
        const bool listedAbove = listed.contains(key);
        if (!listedAbove)
            listed.insert(key);
        rows_.append({entry, std::move(key), !saved && !listedAbove, saved, listedAbove});
    }
    skipped_ = result.skipped;
    error_ = result.error;
    endResetModel();
    emit resultChanged();
    emit checkedCountChanged();
    emit textsChanged();
}

void ImportPreviewModel::loadFile(const QUrl &file)
{
    dropRead();
    // Each read carries its own number. Calls it has already queued can still arrive after a newer
    // read or a cancel, and are recognised by the old number.
    const quint64 generation = ++generation_;
    setResult({});
    setProgress(0);
    setLoading(true);

    const QString path = file.isLocalFile() ? file.toLocalFile() : file.toString();
    // Today is read here, on the thread the clock belongs to.
    const LocalDateTime now = clock_.now();
    const QDate today(static_cast<int>(now.year()), static_cast<int>(now.month()),
                      static_cast<int>(now.day()));
    // Shared by the model and the worker, so the flag outlives whichever lets go first; dropRead()
    // gives up the model's share while the worker may still be reading it.
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    cancelled_ = cancelled;
    worker_.start([this, generation, path, today, cancelled] {
        const auto progress = [this, generation](double fraction) {
            // The progress function runs on the worker's thread. The queued call moves the change
            // to the thread of this object, where generation_ and the model's state may be
            // touched.
            QMetaObject::invokeMethod(
                this,
                [this, generation, fraction] {
                    if (generation == generation_)
                        setProgress(fraction);
                },
                Qt::QueuedConnection);
        };
        std::optional<ImportResult> result = importPeopleFile(path, today, *cancelled, progress);
        // Without a result nothing is posted, and this run leaves the rows and the loading state
        // alone.
        if (!result)
            return;
        QMetaObject::invokeMethod(
            this,
            [this, generation, result = std::move(*result)] {
                // This check also guards cancelled_, which may by now belong to a newer read that
                // must stay cancellable.
                if (generation != generation_)
                    return;
                cancelled_.reset();
                setResult(result);
                setProgress(1);
                // Last, so that whoever reacts to the end of loading finds the rows and the
                // progress complete.
                setLoading(false);
            },
            Qt::QueuedConnection);
    });
}

void ImportPreviewModel::cancel()
{
    dropRead();
    // The flag cannot call back a result that is already queued; the new number makes it ignored
    // on arrival.
    ++generation_;
    setLoading(false);
}

void ImportPreviewModel::waitForReads()
{
    // Waits for the worker only: what it queued is applied once this object's thread runs its
    // event loop.
    worker_.waitForDone();
}

void ImportPreviewModel::dropRead()
{
    // Relaxed order is enough because the flag carries no other data with it; results travel
    // through the event queue.
    if (cancelled_)
        cancelled_->store(true, std::memory_order_relaxed);
    cancelled_.reset();
}

void ImportPreviewModel::setLoading(bool loading)
{
    if (loading == loading_)
        return;
    loading_ = loading;
    emit loadingChanged();
}

void ImportPreviewModel::setProgress(double progress)
{
    if (progress == progress_)
        return;
    progress_ = progress;
    emit progressChanged();
}

void ImportPreviewModel::setAllChecked(bool checked)
{
    if (rows_.isEmpty())
        return;
    const int checkedBefore = checkedCount();
    // Takes in duplicates as well: checking all also checks saved and repeated rows, which
    // setResult() leaves unchecked.
    for (Row &row : rows_)
        row.checked = checked;
    emit dataChanged(index(0), index(count() - 1), {CheckedRole});
    if (checkedCount() != checkedBefore)
        emit checkedCountChanged();
}

int ImportPreviewModel::checkedCount() const
{
    return static_cast<int>(
        std::count_if(rows_.cbegin(), rows_.cend(), [](const Row &row) { return row.checked; }));
}

QString ImportPreviewModel::errorText() const
{
    return error_ ? importErrorText(*error_, *tableFor(languageCode_)) : QString();
}

QStringList ImportPreviewModel::skippedTexts() const
{
    // The qualification picks the free function; the bare name would find this method.
    return kestova::skippedTexts(skipped_, *tableFor(languageCode_));
}

QList<ImportedEntry> ImportPreviewModel::checkedEntries() const
{
    QList<ImportedEntry> entries;
    for (const Row &row : rows_)
        if (row.checked)
            entries.append(row.entry);
    return entries;
}

int ImportPreviewModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QString ImportPreviewModel::birthText(const ImportedEntry &entry) const
{
    // As the People page shows the person once saved.
    return birthDateText(entry.birth, languageCode_);
}

QString ImportPreviewModel::duplicateText(const Row &row) const
{
    // A person both saved and listed twice is, above all, saved.
    if (row.alreadySaved)
        return tableFor(languageCode_)->alreadySavedMarker();
    if (row.listedAbove)
        return tableFor(languageCode_)->alreadyListedMarker();
    return {};
}

QVariant ImportPreviewModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = rows_[index.row()];
    switch (role) {
    case NameRole:
    case Qt::DisplayRole:
        return row.entry.name;
    case BirthRole:
        return row.entry.birth;
    case BirthTextRole:
        return birthText(row.entry);
    case AccessibleNameRole:
        // What a screen reader says for the row's check box: whom and which date.
        return row.entry.name
            + (languageCode_ == u"ar" ? QStringLiteral("، ") : QStringLiteral(", "))
            + birthText(row.entry);
    case CheckedRole:
        return row.checked;
    case AlreadySavedRole:
        // True for either kind of duplicate, despite the role's name; DuplicateTextRole tells them
        // apart.
        return row.alreadySaved || row.listedAbove;
    case DuplicateTextRole:
        return duplicateText(row);
    default:
        return {};
    }
}

bool ImportPreviewModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != CheckedRole
        || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    Row &row = rows_[index.row()];
    const bool checked = value.toBool();
    // An unchanged value counts as success but sends no signals.
    if (row.checked == checked)
        return true;
    row.checked = checked;
    emit dataChanged(index, index, {CheckedRole});
    emit checkedCountChanged();
    return true;
}

Qt::ItemFlags ImportPreviewModel::flags(const QModelIndex &index) const
{
    return QAbstractListModel::flags(index) | Qt::ItemIsEditable | Qt::ItemIsUserCheckable;
}

QHash<int, QByteArray> ImportPreviewModel::roleNames() const
{
    // These replace the base class's names, so a role missing here cannot be reached by name from
    // QML.
    return {
        {NameRole, "name"},
        {BirthRole, "birth"},
        {BirthTextRole, "birthText"},
        {CheckedRole, "checked"},
        {AlreadySavedRole, "alreadySaved"},
        {AccessibleNameRole, "accessibleName"},
        {DuplicateTextRole, "duplicateText"},
    };
}

} // namespace kestova

#include "moc_import_preview_model.cpp"
