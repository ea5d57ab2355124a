// The book's records: JSON texts in the box, read once and written through.
#include "models/people_book.h"

#include "models/people_log.h"
#include "providers/storage/box.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace kestova {

// Defines the category that people.cpp logs to as well.
Q_LOGGING_CATEGORY(lcPeople, "kestova.people")

namespace {

// These names are part of the stored format: with another name here, decode() would skip the
// records already saved.
const QString nameField = QStringLiteral("name");
const QString birthField = QStringLiteral("birth");

} // namespace

PeopleBook::PeopleBook(storage::Box &box, QDate today)
    : box_(box)
{
    reload(today);
}

// Only the ends are trimmed; spaces inside a name stay.
QString PeopleBook::normalizedName(const QString &name)
{
    return name.trimmed();
}

PersonProblem PeopleBook::checkName(const QString &name)
{
    const QString kept = normalizedName(name);
    if (kept.isEmpty())
        return PersonProblem::EmptyName;
    // Counts code points, not QString's UTF-16 units, so an emoji stored as two units counts as
    // one. A name of exactly maxNameLength passes.
    if (kept.toUcs4().size() > maxNameLength)
        return PersonProblem::NameTooLong;
    return PersonProblem::None;
}

// Both limits are included: someone born today is accepted. Validity comes first, as an invalid
// date cannot be compared usefully.
PersonProblem PeopleBook::checkBirth(QDate birth, QDate today)
{
    if (!birth.isValid())
        return PersonProblem::NoDate;
    if (birth < earliestBirth())
        return PersonProblem::DateTooEarly;
    if (birth > today)
        return PersonProblem::DateInFuture;
    return PersonProblem::None;
}

// The id is not in the text, being the record's key in the box. A record reads
// {"birth":"1990-03-05","name":"Sara"}.
QString PeopleBook::encode(const SavedPerson &person)
{
    const QJsonObject object {{nameField, person.name},
                              {birthField, person.birth.toString(Qt::ISODate)}};
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Holds a record to the rules put() and the checks keep, so what it returns can be encoded again
// unchanged. `why` is set only on refusal and may be null.
std::optional<SavedPerson> PeopleBook::decode(const QString &id, const QString &record, QDate today,
                                              QString *why)
{
    const auto refuse = [why](const QString &reason) {
        if (why != nullptr)
            *why = reason;
        return std::nullopt;
    };
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(record.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        return refuse(QStringLiteral("not JSON (%1)").arg(error.errorString()));
    if (!document.isObject())
        return refuse(QStringLiteral("not a JSON object"));
    const QJsonObject object = document.object();
    const QJsonValue name = object.value(nameField);
    if (!name.isString())
        return refuse(QStringLiteral("no name"));
    if (checkName(name.toString()) != PersonProblem::None
        || normalizedName(name.toString()) != name.toString())
        return refuse(QStringLiteral("a name that is empty, too long or not trimmed"));
    const QJsonValue birth = object.value(birthField);
    // Exactly YYYY-MM-DD: Qt's ISO reader would also take a date with a time after it.
    const QString birthText = birth.toString();
    // "1990-03-05T10:00" has 16 characters and is refused. A birth that is missing or not a string
    // gives an empty text and fails the same way.
    const QDate date = birthText.size() == 10 ? QDate::fromString(birthText, Qt::ISODate) : QDate();
    if (!date.isValid())
        return refuse(QStringLiteral("no birth date of the form YYYY-MM-DD"));
    if (checkBirth(date, today) != PersonProblem::None)
        return refuse(QStringLiteral("a birth date out of range (%1)").arg(birthText));
    return SavedPerson {id, name.toString(), date};
}

// The pointer is into the map, so it holds only until the next put(), remove() or reload().
const SavedPerson *PeopleBook::find(const QString &id) const
{
    const auto found = people_.constFind(id);
    return found == people_.cend() ? nullptr : &*found;
}

// Adds or replaces by id. The map changes at once, while the future tells how the box's write
// went; after a failure the caller must reload(). The name is trimmed here but not checked.
QFuture<void> PeopleBook::put(const SavedPerson &person)
{
    SavedPerson kept = person;
    kept.name = normalizedName(person.name);
    people_.insert(kept.id, kept);
    return box_.put(kept.id, encode(kept));
}

QFuture<void> PeopleBook::remove(const QString &id)
{
    people_.remove(id);
    return box_.remove(id);
}

// Drops what is in memory and reads the box again. A refused record is counted and logged but
// stays in the box, and the others still load.
void PeopleBook::reload(QDate today)
{
    people_.clear();
    skipped_ = 0;
    const QStringList ids = box_.keys();
    people_.reserve(ids.size());
    for (const QString &id : ids) {
        const storage::Value value = box_.get(id);
        const QString *text = std::get_if<QString>(&value);
        // Stands as the reason when the value holds another type, since decode() is then not
        // called.
        QString why = QStringLiteral("not a text");
        std::optional<SavedPerson> person;
        if (text != nullptr)
            person = decode(id, *text, today, &why);
        if (!person) {
            ++skipped_;
            qCWarning(lcPeople).noquote()
                << QStringLiteral("Kestova skipped the saved person %1: %2.").arg(id, why);
            continue;
        }
        people_.insert(id, std::move(*person));
    }
}

} // namespace kestova
