// The People service: the box's open, the list's upkeep and the page's requests.
#include "models/people.h"

#include "l10n/l10n.h"
#include "l10n/plural_text.h"
#include "models/people_log.h"
#include "providers/storage/store.h"

#include <QTimer>
#include <QUuid>

#include <chrono>
#include <utility>

namespace kestova {
namespace {

// The calendar day of an instant, without its time, for comparing days and for QDate's arithmetic.
QDate dateOf(const LocalDateTime &instant)
{
    return QDate(int(instant.year()), instant.month(), instant.day());
}

// The text is looked up at each call, so it follows the current language. None gives "", which the
// dialog takes as permission to save.
QString problemText(PersonProblem problem, const LocalizationContext &localization)
{
    const AppLocalizations &table = Strings::of(&localization);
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

// Only wires things up: no box is read and no timer runs until open() succeeds, so book_ stays
// null and every method that needs it checks for that.
People::People(storage::Store &store, LocalizationContext &localization, Clock clock,
               QObject *parent)
    : QObject(parent)
    , store_(store)
    , localization_(localization)
    , clock_(std::move(clock))
    , model_(localization)
{
    // Fires once and is started again by scheduleMidnight, which measures the wait to the next
    // midnight afresh each time.
    midnight_.setSingleShot(true);
    midnight_.setTimerType(Qt::VeryCoarseTimer);
    connect(&midnight_, &QTimer::timeout, this, [this] {
        refresh();
        scheduleMidnight();
    });
    collator_.setLocale(localization_.locale());
    connect(&localization_, &LocalizationContext::localeChanged, this, [this] {
        // Must come before the rebuild, which sorts the names with this collator.
        collator_.setLocale(localization_.locale());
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
    // Failed is turned away here as well, so one object makes one attempt to open the box.
    if (status_ != Status::Closed)
        return;
    status_ = Status::Loading;
    emit statusChanged();
    // A child of this object, so it goes away with it and the handler, which uses `this`, cannot
    // run afterwards.
    auto *watcher = new QFutureWatcher<storage::Box *>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        // Deleted later because this code runs inside the watcher's own signal.
        watcher->deleteLater();
        try {
            // result() throws again what the background work threw, so a failed open and an
            // exception from building the book share one handler.
            storage::Box *box = watcher->future().result();
            book_ = std::make_unique<PeopleBook>(*box, today());
        } catch (const std::exception &error) {
            failure_ = QString::fromStdString(error.what());
            qCWarning(lcPeople).noquote()
                << QStringLiteral("Kestova cannot load the saved people: %1").arg(failure_);
            // Set before the signal, since loadError answers from the status when a listener reads
            // it.
            status_ = Status::Failed;
            emit statusChanged();
            return;
        }
        loaded();
    });
    // Set after the connection, so that a future that finishes quickly is still heard.
    watcher->setFuture(store_.openBox(PeopleBook::boxName, storage::Store::Opening::Background));
}

void People::loaded()
{
    // The status and rows are in place before either signal goes out, so whoever reads them in
    // answer finds the loaded list.
    status_ = Status::Ready;
    rebuild();
    scheduleMidnight();
    emit peopleChanged();
    emit statusChanged();
}

QDate People::today() const
{
    return dateOf(clock_.now());
}

void People::rebuild()
{
    // Remembers the day the rows stand for; changeRow and refresh compare it with today() to
    // notice that the day has turned.
    day_ = today();
    // One reading for all the rows, so that their days are counted from the same moment.
    const LocalDateTime now = clock_.now();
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
    return rowFor(person, clock_.now());
}

BirthdayRow People::rowFor(const SavedPerson &person, const LocalDateTime &now) const
{
    BirthdayRow row {person, birthdayFigures(person.birth, now)};
    // Others keep an empty value, which differs from 0, a Hijri birthday today.
    if (hijriPeople_.contains(person.id))
        row.hijriDaysUntil = hijriDaysUntil(person.birth, dateOf(now));
    return row;
}

void People::setHijriPeople(const QSet<QString> &ids)
{
    if (ids == hijriPeople_)
        return;
    // Kept even before the box is open; the rebuild in loaded() then uses it.
    hijriPeople_ = ids;
    if (book_)
        rebuild();
}

bool People::shown(const SavedPerson &person) const
{
    // filterForm_ is folded once in setFilter, so only the name is folded here.
    return filterForm_.isEmpty() || searchForm(person.name).contains(filterForm_);
}

void People::setFilter(const QString &filter)
{
    if (filter == filter_)
        return;
    // Kept as typed, while the trimmed form does the matching: a space after "Sara" changes the
    // property but not which rows show.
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
    // The page gets the translated message; the exception's own words stay in failure_ and the
    // log.
    return status_ == Status::Failed ? Strings::of(&localization_).peopleLoadError() : QString();
}

QString People::removedText() const
{
    if (!removed_)
        return {};
    // The name comes from the kept copy, as the person is no longer in the book.
    return formatMessage(Strings::of(&localization_).personRemovedPattern(),
                         localization_.languageCode(), {{u"name", removed_->name}});
}

QString People::saveError() const
{
    return saveFailed_ ? Strings::of(&localization_).personNotSaved() : QString();
}

QDate People::latestBirthDate() const
{
    return today();
}

QString People::nameError(const QString &name) const
{
    return problemText(PeopleBook::checkName(name), localization_);
}

QString People::birthDateError(QDate birth) const
{
    return problemText(PeopleBook::checkBirth(birth, today()), localization_);
}

// Updates one row without a full rebuild; a null `after` means the person is gone. Callers change
// the book first, because the rebuild below reads from it.
void People::changeRow(const QString &id, const SavedPerson *after)
{
    if (day_ != today()) {
        rebuild(); // the day changed before midnight's wake-up came: every row moves
        return;
    }
    const BirthdayRow row = after != nullptr ? rowFor(*after) : BirthdayRow {};
    // A person the search hides is passed as null too, so a renamed person who no longer matches
    // leaves the list.
    model_.replaceRow(id, after != nullptr && shown(*after) ? &row : nullptr, collator_);
}

// Follows a write the caller has already begun. Callers show the change at once without waiting,
// and a failure reported later takes it back. An earlier error is cleared here, so saveError
// speaks of recent changes.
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
            // The work is over by now, so this does not block; it is called because it throws
            // again the exception the write ended with.
            watcher->future().waitForFinished();
        } catch (const std::exception &error) {
            qCWarning(lcPeople).noquote()
                << QStringLiteral("Kestova could not save a change to the saved people: %1")
                       .arg(QString::fromStdString(error.what()));
            // The box took the record back: the book and the list follow it.
            if (book_) {
                // The reload has to precede the rebuild, which makes its rows from the book.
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
    // The same checks as nameError and birthDateError, made again at the moment of saving, since
    // the day may have turned while the dialog was open.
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
    // Nothing changed after the name was normalized: that counts as success, with no write and no
    // signal.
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
    // Copied before the removal, because `person` points to the book's own record. A second
    // removal replaces the copy, so only the latest can be undone.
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
    // Copied out because reset() destroys the original. The old id is kept, so a choice held by
    // id, as in hijriPeople_, applies again.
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

qsizetype People::addAll(const QList<NewPerson> &people)
{
    if (!book_)
        return 0;
    // Read once, so a batch that runs across midnight is judged by a single date.
    const QDate day = today();
    qsizetype saved = 0;
    for (const NewPerson &person : people) {
        // A refused entry is passed over and the rest go on: of 10 people with 2 refused, 8 are
        // saved and 8 is returned.
        if (PeopleBook::checkName(person.name) != PersonProblem::None
            || PeopleBook::checkBirth(person.birth, day) != PersonProblem::None)
            continue;
        write(book_->put({QUuid::createUuid().toString(QUuid::WithoutBraces),
                          PeopleBook::normalizedName(person.name), person.birth}));
        ++saved;
    }
    if (saved > 0) {
        // One rebuild for the batch in place of a changeRow for each person.
        rebuild();
        emit peopleChanged();
    }
    return saved;
}

void People::refresh()
{
    if (!book_)
        return;
    // Compared before the rebuild, which overwrites day_. The rows are made again even on the same
    // day, but dayChanged is for a new date only.
    const bool newDay = day_ != today();
    rebuild();
    if (newDay)
        emit dayChanged();
}

void People::scheduleMidnight()
{
    // The difference divided by 1000 is the wait in milliseconds: at 23:59:50 that is 10,000, and
    // with the added second the timer is set to 11,000.
    const LocalDateTime now = clock_.now();
    // A second past midnight, so that the clock reads the new day when it comes.
    midnight_.start(std::chrono::milliseconds(now.startOfNextDay().difference(now) / 1000 + 1000));
}

} // namespace kestova

#include "moc_people.cpp"
