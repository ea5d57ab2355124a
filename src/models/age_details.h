// What the age card does not show: the age in whole months, weeks, days and hours, the age
// in the Umm al-Qura calendar, the coming milestones (10,000 days, 500 months, a billion
// seconds, a Hijri year that the Gregorian age has not reached) and the age on any other
// day. Pure arithmetic over a birth instant and the moment asked about; the texts are
// made from these by the views' state.
#pragma once

#include "models/person.h"
#include "time/local_date_time.h"

#include <QDate>

#include <cstdint>
#include <optional>
#include <vector>

namespace kestova {

// Whole units elapsed from the birth to a moment; all zero for a moment before the birth.
struct AgeTotals {
    // Whole calendar months: the last month day counts as the birth's day in a shorter
    // month (born on 31 January, a month old on 28 or 29 February).
    std::int64_t months = 0;
    std::int64_t weeks = 0;
    // Whole calendar days, the time of day of the birth included.
    std::int64_t days = 0;
    // Elapsed hours, as the clock ran: a day when the clocks go forward has 23.
    std::int64_t hours = 0;

    friend bool operator==(const AgeTotals &, const AgeTotals &) = default;
};

AgeTotals ageTotals(const LocalDateTime &birth, const LocalDateTime &moment);

// Completed Hijri years, months beyond them and days beyond those.
struct HijriAge {
    int years = 0;
    int months = 0;
    int days = 0;

    friend bool operator==(const HijriAge &, const HijriAge &) = default;
};

// The age on `day` in the Umm al-Qura calendar, with days borrowed from the Hijri month
// before `day`'s; nothing when either date lies outside the month-start table or `day` is
// before `birth`.
std::optional<HijriAge> hijriAge(QDate birth, QDate day);

struct Milestone {
    enum class Kind {
        Days, // each 1,000 days from 10,000 on
        Months, // each 100 months
        Seconds, // 1, 2 and 3 billion seconds
        HijriYears, // a whole Hijri year whose number the Gregorian age does not have then
    };
    Kind kind = Kind::Days;
    std::int64_t count = 0;
    QDate date;

    friend bool operator==(const Milestone &, const Milestone &) = default;
};

// The first `limit` milestones on `from` or later, in the order of their dates (on the
// same day in the order of the kinds above).
std::vector<Milestone> nextMilestones(const LocalDateTime &birth, QDate from,
                                      std::size_t limit = 3);

// The milestones of the days, months and seconds from `first` to `last`, both included,
// in the order of their dates: what a reminder of milestones tells of.
std::vector<Milestone> milestonesBetween(const LocalDateTime &birth, QDate first, QDate last);

// The same on one day.
inline std::vector<Milestone> milestonesOn(const LocalDateTime &birth, QDate day)
{
    return milestonesBetween(birth, day, day);
}

// The last day "Age on a date" takes.
inline QDate lastAgeOnDateDay()
{
    return QDate(2200, 12, 31);
}

// The age on another day by the age card's own arithmetic, and the days from the birth
// date to that day.
struct AgeOnDay {
    Age age;
    std::int64_t days = 0;
};

AgeOnDay ageOnDay(const LocalDateTime &birth, QDate day);

} // namespace kestova
