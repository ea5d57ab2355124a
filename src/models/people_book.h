// The saved people over their store box `people`: one record per person, keyed by the
// person's id, holding {"name": ..., "birth": "YYYY-MM-DD"} as a JSON text. The book
// reads every record once, when it is made, and afterwards writes each change through
// to the box. A record it cannot read stays in the box untouched (a later version of
// the program, or a repair by hand, may still make sense of it) and is left out, with
// one line on standard error.
#pragma once

#include "models/saved_person.h"

#include <QDate>
#include <QFuture>
#include <QHash>
#include <QString>

#include <optional>

namespace kestova {

namespace storage {
class Box;
} // namespace storage

// What is wrong with a name or a birth date handed in; None when nothing is.
enum class PersonProblem { None, EmptyName, NameTooLong, NoDate, DateTooEarly, DateInFuture };

class PeopleBook {
public:
    static inline const QString boxName = QStringLiteral("people");
    // Counted in characters (code points), so every script has the same room.
    static constexpr int maxNameLength = 100;
    static QDate earliestBirth() { return QDate(1900, 1, 1); }

    // Reads every record of `box`, which must be open and outlive the book. A birth
    // date after `today` makes a record unreadable, as an out-of-range date does.
    PeopleBook(storage::Box &box, QDate today);

    // The name as it is kept: without the white space around it.
    static QString normalizedName(const QString &name);
    static PersonProblem checkName(const QString &name);
    static PersonProblem checkBirth(QDate birth, QDate today);

    // The record form of a person, and back; nothing (with the reason in `why`) for a
    // record that does not parse or holds a name or date out of range.
    static QString encode(const SavedPerson &person);
    static std::optional<SavedPerson> decode(const QString &id, const QString &record, QDate today,
                                             QString *why = nullptr);

    const QHash<QString, SavedPerson> &people() const { return people_; }
    const SavedPerson *find(const QString &id) const;
    // Records left out because they could not be read.
    int skipped() const { return skipped_; }

    // Each change is in memory when the call returns; the future finishes once it is in
    // the file, or fails with the store's error (the box has then taken the record back,
    // and reload() brings the book in line with it). The caller checks the name and
    // date first: they are stored as handed in, the name normalized.
    QFuture<void> put(const SavedPerson &person);
    QFuture<void> remove(const QString &id);

    // Reads the box's records again.
    void reload(QDate today);

private:
    storage::Box &box_;
    QHash<QString, SavedPerson> people_;
    int skipped_ = 0;
};

} // namespace kestova
