// One saved person as it is kept, exported and imported: a stable id, a name and a
// birth date. The figures of a person come from Person; this is only what is stored.
#pragma once

#include <QDate>
#include <QString>

namespace kestova {

struct SavedPerson {
    QString id; // a random UUID without braces, lower-case
    QString name; // trimmed, 1 to 100 characters
    QDate birth; // 1 January 1900 to today

    friend bool operator==(const SavedPerson &, const SavedPerson &) = default;
};

} // namespace kestova
