// What an import of saved people from a calendar or contacts file finds: the people,
// how many entries were passed over and why, or the one fault that stops the whole
// file. A file either imports completely or not at all, so a fault carries no entries.
#pragma once

#include <QByteArrayView>
#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace kestova {

class AppLocalizations;

// A person found in a file; the id is given when the person is saved.
struct ImportedEntry {
    QString name;
    QDate birth;

    friend bool operator==(const ImportedEntry &, const ImportedEntry &) = default;
};

// Entries the file holds but that are not people with a usable birth date.
struct SkippedCounts {
    int notYearlyAllDay = 0; // calendar events that do not repeat yearly over whole days
    int noBirthday = 0; // contacts without a birthday
    int noBirthYear = 0; // birthdays given as month and day only (--MMDD)
    int outOfRange = 0; // born before 1900 or after today
    int unnamed = 0; // nothing left of the name

    int total() const { return notYearlyAllDay + noBirthday + noBirthYear + outOfRange + unnamed; }
    friend bool operator==(const SkippedCounts &, const SkippedCounts &) = default;
};

struct ImportError {
    enum class Kind {
        ContactNotEnded, // a BEGIN:VCARD whose card never reaches END:VCARD
        ContactInsideContact, // BEGIN:VCARD before the open card ended
        EndWithoutBegin, // END:VCARD with no card open
        TextOutsideContact, // a property outside any card
        NotAContentLine, // no colon between a property's name and its value
        BadBirthday, // a BDAY that is no date of any accepted form
        CalendarUnreadable, // libical's parser gave up on a line; detail is its reason
        CalendarNotEnded, // the file ends inside a calendar component
        TextOutsideCalendar, // a line (an END included) outside any calendar component
        UnknownFormat, // neither BEGIN:VCALENDAR nor BEGIN:VCARD comes first
        FileUnreadable, // the file could not be opened; line 0, detail the system's reason
        NotAFile, // a folder, device, pipe or socket rather than a regular file; line 0
        FileTooLarge, // over importing::kMaxFileSize bytes; line 0
    };
    Kind kind;
    qsizetype line; // 1-based, in the file as written (before unfolding)
    QString detail; // untranslated words from the file or the parser, may be empty

    friend bool operator==(const ImportError &, const ImportError &) = default;
};

struct ImportResult {
    QList<ImportedEntry> entries;
    SkippedCounts skipped;
    std::optional<ImportError> error; // when set, entries is empty

    bool ok() const { return !error; }
};

// The message of `error` in the table's language, naming its line (when it has one).
QString importErrorText(const ImportError &error, const AppLocalizations &texts);
// One line per kind of skipped entry that occurred, in the table's language.
QStringList skippedTexts(const SkippedCounts &skipped, const AppLocalizations &texts);

// Reads a calendar (BEGIN:VCALENDAR) or a contacts file (BEGIN:VCARD), whichever the
// first non-blank content line announces; nothing after that line is read to decide.
// Births after `today` are skipped.
ImportResult importPeople(QByteArrayView data, QDate today);

// Shared by both readers.
namespace importing {

// The earliest birth date the application keeps.
inline QDate firstBirth()
{
    return {1900, 1, 1};
}
// Names are kept to this many characters.
inline constexpr qsizetype kMaxNameLength = 100;
// A file is read only up to this size: twenty times the largest address book a phone
// exports, yet small enough to read and parse in a moment.
inline constexpr qint64 kMaxFileSize = 20 * 1024 * 1024;
// Words quoted from a file in a fault's message are kept to this many characters.
inline constexpr qsizetype kMaxDetailLength = 120;

// `text` as a fault quotes it: whole when short, else its start and an ellipsis, so
// that a value a megabyte long still makes a message of one line.
QString excerpt(const QString &text);
QString excerpt(QByteArrayView utf8);

// The person's name in a calendar event's summary: the word "birthday" in English or
// Arabic and the usual phrasings around it ("X's birthday", "Birthday of X",
// "عيد ميلاد X", and the summaries this application writes) taken away.
QString nameFromSummary(const QString &summary);

// Adds the entry, or counts it as skipped: a name trimmed and kept to kMaxNameLength
// characters, a birth from firstBirth() to `today`.
void addFound(ImportResult &result, const QString &name, QDate birth, QDate today);

} // namespace importing
} // namespace kestova
