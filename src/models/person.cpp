// Person: age and countdown arithmetic over the birth date and the clock, and the birth texts.
#include "person.h"

#include "calendar/date_format.h"
#include "calendar/hijri_calendar.h"
#include "l10n/l10n.h"
#include "l10n/l10n_log.h"

#include <algorithm>
#include <array>

namespace kestova {
namespace {

// Gregorian leap years; the calendar did not exist before 1582, so earlier years
// count as common years.
bool isLeapYear(std::int64_t year)
{
    if (year < 1582)
        return false;
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// A text getter without a context is a wiring fault, stopped like Strings::of stops it.
const LocalizationContext &requireContext(const LocalizationContext *context)
{
    if (!context)
        localizationFault("Person: a text was asked for without a localization context");
    return *context;
}

// Month lengths indexed 1..12 for `year`; entry 0 is never read.
std::array<std::int64_t, 13> monthLengths(std::int64_t year)
{
    return {0, 31, isLeapYear(year) ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
}

} // namespace

Person::_Age Person::_differenceBetweenDates(const LocalDateTime &first,
                                             const LocalDateTime &second)
{
    _Age age;
    const auto lengths = monthLengths(first.year());

    // The borrow takes the length of the later date's own month (index M1), not the
    // month before it; with a short month this leaves `days` negative, on purpose.
    std::int64_t month = first.month();
    if (first.day() < second.day()) {
        age.days = first.day() + lengths[static_cast<std::size_t>(first.month())] - second.day();
        month -= 1;
    } else {
        age.days = first.day() - second.day();
    }

    std::int64_t year = first.year();
    if (month < second.month()) {
        age.months = month + 12 - second.month();
        year -= 1;
    } else {
        age.months = month - second.month();
    }

    age.years = year - second.year();
    return age;
}

Age Person::totalAge() const
{
    if (!birthDate_)
        return kNoAge;
    const _Age age = _differenceBetweenDates(clock_.now(), *birthDate_);
    return Age(age.years, age.months, age.days);
}

std::optional<LocalDateTime> Person::nextBirthDay() const
{
    if (!birthDate_)
        return std::nullopt;
    // The next birthday follows from the completed years, so on the birthday itself
    // it is a whole year away.
    const std::int64_t completedYears = totalAge().years();
    const LocalDateTime &born = *birthDate_;
    return LocalDateTime::fromFields(born.year() + completedYears + 1, born.month(), born.day(),
                                     born.hour(), born.minute(), born.second(), born.millisecond(),
                                     born.microsecond());
}

bool Person::isBirthDayToday() const
{
    if (!birthDate_)
        return false;
    const LocalDateTime today = clock_.now();
    const LocalDateTime &born = *birthDate_;
    if (today.year() <= born.year())
        return false;
    // At noon, so that a zone's skipped or repeated hour cannot move it to another day.
    const LocalDateTime birthday
        = LocalDateTime::fromFields(today.year(), born.month(), born.day(), 12, 0, 0, 0, 0);
    return birthday.month() == today.month() && birthday.day() == today.day();
}

Age Person::untilNextBirthDay() const
{
    const std::optional<LocalDateTime> next = nextBirthDay();
    if (!next)
        return kNoAge;
    const _Age d = _differenceBetweenDates(*next, clock_.now());
    return Age(d.years, d.months, d.days);
}

RemainingTime Person::remainingTimeToNextBirthDay() const
{
    if (!birthDate_)
        return kNoRemainingTime;

    const LocalDateTime nextBirthday = *nextBirthDay();
    _Age d = _differenceBetweenDates(nextBirthday, clock_.now());
    if (d.years == 1) {
        // Exactly a year away reads as 11 months and 30 days, not 12 months.
        d.years = 0;
        d.months = 11;
        d.days = 30;
    } else if (d.days != 0) {
        // The rest of today is counted by the clock part below.
        d.days -= 1;
    }

    // The coming midnight is the first instant of a later calendar day. Taking it from
    // the calendar keeps it right on days of 23 or 25 hours, where "now plus 24 hours"
    // can land on the same day or skip one, and on days a zone skipped, where it is the
    // first instant the zone kept.
    const LocalDateTime comingMidnight = clock_.now().startOfNextDay();

    // The fourth reading can lie past that midnight when the readings straddle it; it
    // then reads as midnight itself, never as negative time.
    const TimeSpan untilMidnight = std::max<TimeSpan>(0, comingMidnight.difference(clock_.now()));
    const std::int64_t totalSeconds = untilMidnight / kMicrosecondsPerSecond;
    const std::int64_t hours = totalSeconds / 3600;
    const std::int64_t minutes = totalSeconds % 3600 / 60;
    const std::int64_t seconds = totalSeconds % 60;

    return RemainingTime(d.months, d.days, hours, minutes, seconds);
}

QString Person::dayOfBorn() const
{
    if (!birthDate_)
        return {};
    return DateFormat::format(*birthDate_, DateFormat::kWeekday,
                              requireContext(context_).languageCode());
}

QString Person::hijriDate() const
{
    if (!birthDate_)
        return {};
    const LocalDateTime &born = *birthDate_;
    const auto hijri
        = HijriCalendar::fromGregorian(static_cast<int>(born.year()), born.month(), born.day());
    if (!hijri)
        return {};
    // The table first: it stops a call without a context with its own message.
    const QString suffix = Strings::of(context_).hijriSuffix();
    return HijriCalendar::format(*hijri, u"dd MMMM, yyyy",
                                 HijriCalendar::languageOf(context_->languageCode()))
        + u' ' + suffix;
}

} // namespace kestova
