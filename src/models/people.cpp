// The People service: the box's open, the list's upkeep and the page's requests.
#include "models/people.h"

#include "calendar/birthday_calendar.h"
#include "l10n/l10n.h"
#include "l10n/plural_text.h"
#include "models/people_log.h"
#include "providers/storage/store.h"
#include "time/app_clock.h"

#include <QSaveFile>
#include <QStandardPaths>
#include <QTimeZone>
#include <QTimer>
#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace kestova {
namespace {

QDate dateOf(const LocalDateTime &instant)
{
    return QDate(int(instant.year()), instant.month(), instant.day());
}

QString problemText(PersonProblem problem)
{
    const AppLocalizations &table = Strings::of(&context());
    switch (problem) {
    case PersonProblem::None:
        return {};
    case PersonProblem::EmptyName:
        return table.personNameRequired();
    case PersonProblem::NameTooLong:
        return table.personNameTooLong();
    case PersonProblem::NoDate:
        return table.personDateRequired();
    case PersonProblem::DateTooEarly:
        return table.personDateTooEarly();
    case PersonProblem::DateInFuture:
        return table.personDateInFuture();
    }
    return {};
}

} // namespace

People::People(storage::Store &store, QObject *parent)
    : QObject(parent)
    , store_(store)
{
    midnight_.setSingleShot(true);
    midnight_.setTimerType(Qt::VeryCoarseTimer);
    connect(&midnight_, &QTimer::timeout, this, [this] {
        refresh();
        scheduleMidnight();
    });
    collator_.setLocale(context().locale());
    connect(&context(), &LocalizationContext::localeChanged, this, [this] {
        collator_.setLocale(context().locale());
        if (book_)
            rebuild();
        // The texts of every property follow the language.
        emit statusChanged();
        emit removedChanged();
        emit saveErrorChanged();
    });
}

People::~People() = default;

void People::open()
{
    if (status_ != Status::Closed)
        return;
    status_ = Status::Loading;
    emit statusChanged();
    auto *watcher = new QFutureWatcher<storage::Box *>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        watcher->deleteLater();
        try {
            storage::Box *box = watcher->future().result();
            book_ = std::make_unique<PeopleBook>(*box, today());
        } catch (const std::exception &error) {
            failure_ = QString::fromStdString(error.what());
            qCWarning(lcPeople).noquote()
                << QStringLiteral("Kestova cannot load the saved people: %1").arg(failure_);
            status_ = Status::Failed;
            emit statusChanged();
            return;
        }
        loaded();
    });
    watcher->setFuture(store_.openBox(PeopleBook::boxName, storage::Store::Opening::Background));
}

void People::loaded()
{
    status_ = Status::Ready;
    rebuild();
    scheduleMidnight();
    emit peopleChanged();
    emit statusChanged();
}

QDate People::today() const
{
    return dateOf(appNow());
}

void People::rebuild()
{
    day_ = today();
    const LocalDateTime now = appNow();
    std::vector<BirthdayRow> rows;
    rows.reserve(std::size_t(book_->people().size()));
    for (const SavedPerson &person : book_->people()) {
        if (shown(person))
            rows.push_back(rowFor(person, now));
    }
    sortBirthdayRows(rows, collator_);
    model_.setRows(std::move(rows));
}

BirthdayRow People::rowFor(const SavedPerson &person) const
{
    return rowFor(person, appNow());
}

BirthdayRow People::rowFor(const SavedPerson &person, const LocalDateTime &now) const
{
    BirthdayRow row {person, birthdayFigures(person.birth, now)};
    if (hijriPeople_.contains(person.id))
        row.hijriDaysUntil = hijriDaysUntil(person.birth, dateOf(now));
    return row;
}

void People::setHijriPeople(const QSet<QString> &ids)
{
    if (ids == hijriPeople_)
        return;
    hijriPeople_ = ids;
    if (book_)
        rebuild();
}

bool People::shown(const SavedPerson &person) const
{
    return filterForm_.isEmpty() || searchForm(person.name).contains(filterForm_);
}

void People::setFilter(const QString &filter)
{
    if (filter == filter_)
        return;
    filter_ = filter;
    filterForm_ = searchForm(filter.trimmed());
    if (book_)
        rebuild();
    emit filterChanged();
}

int People::count() const
{
    return book_ ? int(book_->people().size()) : 0;
}

QString People::loadError() const
{
    return status_ == Status::Failed ? Strings::of(&context()).peopleLoadError() : QString();
}

QString People::removedText() const
{
    if (!removed_)
        return {};
    return formatMessage(Strings::of(&context()).personRemovedPattern(), context().languageCode(),
                         {{u"name", removed_->name}});
}

QString People::saveError() const
{
    return saveFailed_ ? Strings::of(&context()).personNotSaved() : QString();
}

QDate People::latestBirthDate() const
{
    return today();
}

QString People::nameError(const QString &name) const
{
    return problemText(PeopleBook::checkName(name));
}

QString People::birthDateError(QDate birth) const
{
    return problemText(PeopleBook::checkBirth(birth, today()));
}

void People::changeRow(const QString &id, const SavedPerson *after)
{
    if (day_ != today()) {
        rebuild(); // the day changed before midnight's wake-up came: every row moves
        return;
    }
    const BirthdayRow row = after != nullptr ? rowFor(*after) : BirthdayRow {};
    model_.replaceRow(id, after != nullptr && shown(*after) ? &row : nullptr, collator_);
}

void People::write(QFuture<void> written)
{
    if (saveFailed_) {
        saveFailed_ = false;
        emit saveErrorChanged();
    }
    auto *watcher = new QFutureWatcher<void>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        watcher->deleteLater();
        try {
            watcher->future().waitForFinished();
        } catch (const std::exception &error) {
            qCWarning(lcPeople).noquote()
                << QStringLiteral("Kestova could not save a change to the saved people: %1")
                       .arg(QString::fromStdString(error.what()));
            // The box took the record back: the book and the list follow it.
            if (book_) {
                book_->reload(today());
                rebuild();
                emit peopleChanged();
            }
            saveFailed_ = true;
            emit saveErrorChanged();
        }
    });
    watcher->setFuture(written);
}

QString People::add(const QString &name, QDate birth)
{
    if (!book_ || PeopleBook::checkName(name) != PersonProblem::None
        || PeopleBook::checkBirth(birth, today()) != PersonProblem::None)
        return {};
    const SavedPerson person {QUuid::createUuid().toString(QUuid::WithoutBraces),
                              PeopleBook::normalizedName(name), birth};
    write(book_->put(person));
    changeRow(person.id, &person);
    emit peopleChanged();
    return person.id;
}

bool People::update(const QString &id, const QString &name, QDate birth)
{
    if (!book_ || book_->find(id) == nullptr || PeopleBook::checkName(name) != PersonProblem::None
        || PeopleBook::checkBirth(birth, today()) != PersonProblem::None)
        return false;
    const SavedPerson person {id, PeopleBook::normalizedName(name), birth};
    if (*book_->find(id) == person)
        return true;
    write(book_->put(person));
    changeRow(id, &person);
    emit peopleChanged();
    return true;
}

void People::remove(const QString &id)
{
    if (!book_)
        return;
    const SavedPerson *person = book_->find(id);
    if (person == nullptr)
        return;
    removed_ = *person;
    write(book_->remove(id));
    changeRow(id, nullptr);
    emit peopleChanged();
    emit removedChanged();
}

void People::undoRemove()
{
    if (!book_ || !removed_)
        return;
    const SavedPerson person = *removed_;
    removed_.reset();
    write(book_->put(person));
    changeRow(person.id, &person);
    emit peopleChanged();
    emit removedChanged();
}

void People::dismissRemoved()
{
    if (!removed_)
        return;
    removed_.reset();
    emit removedChanged();
}

QList<SavedPerson> People::savedPeople() const
{
    return book_ ? book_->people().values() : QList<SavedPerson>();
}

QVariantMap People::personById(const QString &id) const
{
    const SavedPerson *person = book_ ? book_->find(id) : nullptr;
    if (person == nullptr)
        return {};
    return {{QStringLiteral("id"), person->id},
            {QStringLiteral("name"), person->name},
            {QStringLiteral("birthDate"), person->birth}};
}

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

QString People::exportTo(const QUrl &file) const
{
    const AppLocalizations &table = Strings::of(&context());
    if (!book_)
        return table.peopleLoadError();
    if (!file.isLocalFile())
        return table.exportFailed().arg(
            QStringLiteral("not a local file: %1").arg(file.toString()));

    // A stable order, so that two exports of the same people are the same file.
    QList<SavedPerson> people = book_->people().values();
    std::sort(people.begin(), people.end(), [this](const SavedPerson &a, const SavedPerson &b) {
        const int order = collator_.compare(a.name, b.name);
        return order != 0 ? order < 0 : a.id < b.id;
    });
    const QDateTime stamp = QDateTime::fromMSecsSinceEpoch(appNow().microsecondsSinceEpoch() / 1000,
                                                           QTimeZone::utc());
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
    return formatMessage(table.peopleExportedPattern(), context().languageCode(),
                         {{u"count", std::int64_t(people.size())}});
}

QUrl People::suggestedExportFile() const
{
    return QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                               + QStringLiteral("/birthdays.ics"));
}

QUrl People::importFolder() const
{
    return QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

void People::prepareImport(ImportPreviewModel *preview) const
{
    if (preview != nullptr)
        preview->setExistingPeople(book_ ? book_->people().values() : QList<SavedPerson>());
}

QString People::importEntries(ImportPreviewModel *preview)
{
    const AppLocalizations &table = Strings::of(&context());
    if (!book_)
        return table.peopleLoadError();
    std::int64_t imported = 0;
    if (preview != nullptr) {
        const QDate day = today();
        for (const ImportedEntry &entry : preview->checkedEntries()) {
            // The readers keep to the same limits; the day may have turned since the
            // file was read.
            if (PeopleBook::checkName(entry.name) != PersonProblem::None
                || PeopleBook::checkBirth(entry.birth, day) != PersonProblem::None)
                continue;
            write(book_->put({QUuid::createUuid().toString(QUuid::WithoutBraces),
                              PeopleBook::normalizedName(entry.name), entry.birth}));
            ++imported;
        }
        prepareImport(preview);
    }
    if (imported > 0) {
        rebuild();
        emit peopleChanged();
    }
    return formatMessage(table.peopleImportedPattern(), context().languageCode(),
                         {{u"count", imported}});
}

void People::refresh()
{
    if (!book_)
        return;
    const bool newDay = day_ != today();
    rebuild();
    if (newDay)
        emit dayChanged();
}

void People::scheduleMidnight()
{
    const LocalDateTime now = appNow();
    // A second past midnight, so that the clock reads the new day when it comes.
    midnight_.start(std::chrono::milliseconds(now.startOfNextDay().difference(now) / 1000 + 1000));
}

} // namespace kestova

#include "moc_people.cpp"
