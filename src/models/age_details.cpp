// The age in other units, in the Hijri calendar, its milestones and the age on another day.
#include "age_details.h"

#include "calendar/hijri_calendar.h"

#include <algorithm>
#include <tuple>

namespace kestova {
namespace {

constexpr std::int64_t kFirstDayMilestone = 10'000;
constexpr std::int64_t kDayStep = 1'000;
constexpr std::int64_t kMonthStep = 100;
constexpr std::int64_t kBillion = 1'000'000'000;
// How many multiples of kBillion count; the third falls about 95 years after the birth.
constexpr std::int64_t kSecondMilestones = 3;

// The time of day on the wall clock, for "has the birth's time of day come yet".
auto timeOfDay(const LocalDateTime &t)
{
    return std::make_tuple(t.hour(), t.minute(), t.second(), t.millisecond(), t.microsecond());
}

std::int64_t monthsApart(QDate from, QDate to)
{
    // Only year and month are compared, so 31 January to 1 February gives 1. Callers must still
    // check the day itself.
    return (std::int64_t(to.year()) - from.year()) * 12 + (to.month() - from.month());
}

// The day `months` after `birth`, a shorter month's last day standing for a day it has not.
QDate addMonths(QDate birth, std::int64_t months)
{
    return birth.addMonths(int(months));
}

// The first multiple of `step` not below `value`, and not below `least`.
std::int64_t firstMultipleFrom(std::int64_t value, std::int64_t step, std::int64_t least)
{
    // Rounds up by integer division: with a step of 1,000, 10,000 stays and 10,001 becomes 11,000.
    // A value of zero or less, from a day on or before the birth, gives 0 and leaves the choice to
    // `least`.
    const std::int64_t up = value <= 0 ? 0 : (value + step - 1) / step * step;
    return std::max(least, up);
}

LocalDateTime noonOf(QDate day)
{
    return LocalDateTime::fromFields(day.year(), day.month(), day.day(), 12);
}

} // namespace

AgeTotals ageTotals(const LocalDateTime &birth, const LocalDateTime &moment)
{
    if (moment < birth)
        return {};
    const QDate born = birth.date();
    const QDate day = moment.date();
    const bool timeReached = timeOfDay(moment) >= timeOfDay(birth);

    AgeTotals totals;
    // Born on 1 March at 15:00 and asked on 3 March at 10:00, the dates are 2 days apart but the
    // second day is not complete, so the total is 1.
    totals.days = born.daysTo(day) - (timeReached ? 0 : 1);
    totals.weeks = totals.days / 7;
    std::int64_t months = monthsApart(born, day);
    const QDate monthDay = addMonths(born, months);
    // Takes back a month that has not been completed. Born on 31 January at 15:00, the first month
    // falls on 28 February in a common year: at 10:00 that day the count is still 0, at 15:00 it
    // is 1.
    if (monthDay > day || (monthDay == day && !timeReached))
        months -= 1;
    totals.months = std::max<std::int64_t>(0, months);
    totals.hours = moment.difference(birth) / kMicrosecondsPerHour;
    return totals;
}

std::optional<HijriAge> hijriAge(QDate birth, QDate day)
{
    if (day < birth)
        return std::nullopt;
    const auto born = HijriCalendar::fromGregorian(birth.year(), birth.month(), birth.day());
    const auto then = HijriCalendar::fromGregorian(day.year(), day.month(), day.day());
    if (!born || !then)
        return std::nullopt;
    // The fields are subtracted one by one and may be negative until the borrows below. From
    // 20/11/1410 to 5/2/1445 this gives 35 years, -9 months, -15 days; borrowing a 30-day month
    // makes it 35, -10, 15, and borrowing a year 34, 2, 15.
    HijriAge age {then->year - born->year, then->month - born->month, then->day - born->day};
    if (age.days < 0) {
        // The month before `day`'s lies in the table: a borrow needs a later month than
        // the birth's, and the birth is in the table.
        const int year = then->month == 1 ? then->year - 1 : then->year;
        const int month = then->month == 1 ? 12 : then->month - 1;
        age.days += HijriCalendar::monthLength(year, month).value_or(30);
        age.months -= 1;
    }
    // This must follow the borrow of days, which can itself take the months from 0 to -1.
    if (age.months < 0) {
        age.months += 12;
        age.years -= 1;
    }
    return age;
}

AgeOnDay ageOnDay(const LocalDateTime &birth, QDate day)
{
    // A temporary Person whose clock stands at noon of `day`, so totalAge() answers for that day
    // instead of today.
    const Person person(birth, nullptr, Clock::fixed(noonOf(day)));
    // Counted between dates alone, without the birth's time of day, unlike AgeTotals::days; it is
    // negative for a day before the birth.
    return {person.totalAge(), birth.date().daysTo(day)};
}

std::vector<Milestone> nextMilestones(const LocalDateTime &birth, QDate from, std::size_t limit)
{
    using Kind = Milestone::Kind;
    const QDate born = birth.date();
    std::vector<Milestone> found;
    if (limit == 0)
        return found;

    // Each kind gives at most `limit` candidates from `from` on; the earliest win.
    std::int64_t days = firstMultipleFrom(born.daysTo(from), kDayStep, kFirstDayMilestone);
    // No date check is needed: the starting count is already at least the days from the birth to
    // `from`. At 12,345 days the candidates are 13,000, 14,000 and so on.
    for (std::size_t i = 0; i < limit; ++i, days += kDayStep)
        found.push_back({Kind::Days, days, born.addDays(days)});

    std::int64_t months = firstMultipleFrom(monthsApart(born, from), kMonthStep, kMonthStep);
    for (std::size_t taken = 0; taken < limit; months += kMonthStep) {
        const QDate date = addMonths(born, months);
        // The first multiple can fall earlier in the month of `from`. Born on 10 March 2000 and
        // asked from 20 July 2008, month 100 is 10 July 2008; it is passed over without being
        // counted in `taken`, and 200 comes next.
        if (date >= from) {
            found.push_back({Kind::Months, months, date});
            ++taken;
        }
    }

    for (std::int64_t billions = 1; billions <= kSecondMilestones; ++billions) {
        // The seconds are added to the birth instant and only then is the date taken, so the
        // birth's time of day can decide which day it is.
        const QDate date = birth.add(billions * kBillion * kMicrosecondsPerSecond).date();
        if (date >= from)
            found.push_back({Kind::Seconds, billions * kBillion, date});
    }

    if (const auto hijri = HijriCalendar::fromGregorian(born.year(), born.month(), born.day())) {
        std::size_t taken = 0;
        // Counts up from the first Hijri year, passing over dates before `from`, and ends at the
        // limit or where the month table has no length for the year.
        for (int years = 1; taken < limit; ++years) {
            const int year = hijri->year + years;
            const std::optional<int> length = HijriCalendar::monthLength(year, hijri->month);
            if (!length)
                break;
            // Someone born on the 30th gets the 29th in a year when that month has only 29 days.
            const std::optional<QDate> date
                = HijriCalendar::toGregorian({year, hijri->month, std::min(hijri->day, *length)});
            if (!date || *date < from)
                continue;
            // A Hijri year is about 11 days shorter than a Gregorian one, so one Hijri year after
            // the birth the age is still 0 and the milestone is kept.
            if (ageOnDay(birth, *date).age.years() == years)
                continue;
            found.push_back({Kind::HijriYears, years, *date});
            ++taken;
        }
    }

    // Kinds compare by their order in the enum, so reordering Milestone::Kind changes the order on
    // a shared day. Sorting must come before the cut below: `found` is grouped by kind until here,
    // and with a limit of 3 it can hold 12 entries.
    std::stable_sort(found.begin(), found.end(), [](const Milestone &a, const Milestone &b) {
        return std::tie(a.date, a.kind) < std::tie(b.date, b.kind);
    });
    if (found.size() > limit)
        found.resize(limit);
    return found;
}

std::vector<Milestone> milestonesBetween(const LocalDateTime &birth, QDate first, QDate last)
{
    using Kind = Milestone::Kind;
    const QDate born = birth.date();
    std::vector<Milestone> found;
    if (last < first)
        return found;
    for (std::int64_t days = firstMultipleFrom(born.daysTo(first), kDayStep, kFirstDayMilestone);
         born.addDays(days) <= last; days += kDayStep)
        found.push_back({Kind::Days, days, born.addDays(days)});
    // The day `months` after the birth is in the month that many after the birth's.
    for (std::int64_t months = firstMultipleFrom(monthsApart(born, first), kMonthStep, kMonthStep);
         addMonths(born, months) <= last; months += kMonthStep) {
        // Only the lower end needs a test, since the loop stops at the first date past `last`; the
        // first multiple may lie in the month of `first` but before its day.
        if (addMonths(born, months) >= first)
            found.push_back({Kind::Months, months, addMonths(born, months)});
    }
    for (std::int64_t billions = 1; billions <= kSecondMilestones; ++billions) {
        const QDate date = birth.add(billions * kBillion * kMicrosecondsPerSecond).date();
        if (date >= first && date <= last)
            found.push_back({Kind::Seconds, billions * kBillion, date});
    }
    std::stable_sort(found.begin(), found.end(), [](const Milestone &a, const Milestone &b) {
        return std::tie(a.date, a.kind) < std::tie(b.date, b.kind);
    });
    return found;
}

} // namespace kestova
