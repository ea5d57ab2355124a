// One saved person as a row of the people list: the figures of their next birthday,
// which come from Person as the home page's countdown does, and the row's texts. The
// list is sorted by the next birthday, today's first, then by name in the language's
// collation, then by id, so two people of the same name keep one order.
#pragma once

#include "models/person.h"
#include "models/saved_person.h"
#include "time/local_date_time.h"

#include <QCollator>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <vector>

namespace kestova {

class LocalizationContext;

struct BirthdayFigures {
    bool today = false; // the birthday is today
    int daysUntil = 0; // 0 today
    std::int64_t turns = 0; // the age the person reaches at that birthday
    // Months and days to it (years 0), as the countdown has them less its hours; nothing
    // today. Never negative (see birthdayFigures).
    Age until;
};

// `now` is the one reading of the clock every row of a list shares.
BirthdayFigures birthdayFigures(QDate birth, const LocalDateTime &now);

struct BirthdayRow {
    SavedPerson person;
    BirthdayFigures figures;
    // Days to the next Hijri birthday, for someone reminded of it; else nothing.
    std::optional<int> hijriDaysUntil {};
};

// Days from `today` to the next Hijri birthday of someone born on `birth` (0 on the day):
// the same day and month of an Umm al-Qura year, the 30th on the 29th in a 29-day month.
// Nothing outside the years the Hijri table covers.
std::optional<int> hijriDaysUntil(QDate birth, QDate today);

// "Hijri birthday in 12 days", "Hijri birthday today", in the language "ar" or "en".
QString hijriBirthdayText(int daysUntil, QStringView languageCode);

// Whether `a` comes before `b` in the list, names compared by `collator`.
bool sortsBefore(const BirthdayRow &a, const BirthdayRow &b, const QCollator &collator);
// Sorts `rows` in the list's order.
void sortBirthdayRows(std::vector<BirthdayRow> &rows, const QCollator &collator);

// "Turns 31 in 2 months, 14 days", "Turns 31 today", in the context's language.
QString nextBirthdayText(const BirthdayFigures &figures, const LocalizationContext &context);

// The birth date as CLDR's medium date of the language ("Mar 5, 1990").
QString birthDateText(QDate birth, QStringView languageCode);

// The letters of the avatar: the first letter of the first word and of the last, or of
// the one word, upper-cased where the script has case. Letters of a joining script
// (Arabic) stay apart, as initials are written.
QString initials(const QString &name);

// The form of a name or a search text that a search compares: accents and other marks
// taken away (an Arabic letter's hamza and vowel signs too) and case folded.
QString searchForm(QStringView text);

} // namespace kestova
