// The whole data model of the application: an optional birth date and the
// localization context through which texts are looked up. Every figure is computed
// on demand from the birth date and the clock; nothing is cached.
#pragma once

#include "time/clock.h"
#include "time/local_date_time.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace kestova {

class LocalizationContext;

// Completed years, months beyond them and days beyond those. `days` can be negative:
// a borrow takes the length of the later date's own month (see Person::totalAge).
class Age {
public:
    constexpr Age() = default;
    constexpr Age(std::int64_t years, std::int64_t months, std::int64_t days)
        : years_(years)
        , months_(months)
        , days_(days)
    {
    }

    constexpr std::int64_t years() const { return years_; }
    constexpr std::int64_t months() const { return months_; }
    constexpr std::int64_t days() const { return days_; }

    friend constexpr bool operator==(const Age &, const Age &) = default;

private:
    std::int64_t years_ = 0;
    std::int64_t months_ = 0;
    std::int64_t days_ = 0;
};

// The time left until the next birthday: whole months and days on the calendar, plus
// the hours, minutes and seconds of elapsed time left until the coming local midnight.
class RemainingTime {
public:
    constexpr RemainingTime() = default;
    constexpr RemainingTime(std::int64_t months, std::int64_t days, std::int64_t hours,
                            std::int64_t minutes, std::int64_t seconds)
        : months_(months)
        , days_(days)
        , hours_(hours)
        , minutes_(minutes)
        , seconds_(seconds)
    {
    }

    constexpr std::int64_t months() const { return months_; }
    constexpr std::int64_t days() const { return days_; }
    constexpr std::int64_t hours() const { return hours_; }
    constexpr std::int64_t minutes() const { return minutes_; }
    constexpr std::int64_t seconds() const { return seconds_; }

    friend constexpr bool operator==(const RemainingTime &, const RemainingTime &) = default;

private:
    std::int64_t months_ = 0;
    std::int64_t days_ = 0;
    std::int64_t hours_ = 0;
    std::int64_t minutes_ = 0;
    std::int64_t seconds_ = 0;
};

class Person {
public:
    // The age of a person without a birth date, and their countdown.
    static constexpr Age kNoAge {};
    static constexpr RemainingTime kNoRemainingTime {};

    // `context` is not owned and may be null until the views exist; only the text
    // getters read it.
    explicit Person(std::optional<LocalDateTime> birthDate = std::nullopt,
                    const LocalizationContext *context = nullptr, Clock clock = {})
        : birthDate_(birthDate)
        , context_(context)
        , clock_(std::move(clock))
    {
    }

    const std::optional<LocalDateTime> &birthDate() const { return birthDate_; }
    const LocalizationContext *context() const { return context_; }

    // Years, months and days from the birth date to today, by the calendar
    // difference below. Reads the clock once.
    Age totalAge() const;

    // Months and days from today to the next birthday, and the time left today.
    // Reads the clock four times, one reading for each step.
    RemainingTime remainingTimeToNextBirthDay() const;

    // The coming birthday the countdown counts to: the day and time of birth in the year
    // after the completed years (29 February falls on 1 March of a common year), so on
    // the birthday itself it is a whole year away. Nothing without a birth date. Reads
    // the clock once.
    std::optional<LocalDateTime> nextBirthDay() const;

    // Whether today's date is a birthday, by the same rule as nextBirthDay() (1 March
    // for 29 February in a common year); the day of birth itself is not one. Reads the
    // clock once.
    bool isBirthDayToday() const;

    // Months and days from today's date to nextBirthDay()'s, by the age's calendar
    // difference: the countdown less its split of today into hours, so tomorrow is one
    // day away. Reads the clock twice.
    Age untilNextBirthDay() const;

    // The weekday of birth in the context's language, by CLDR ("Sunday", "الأحد");
    // "" without a birth date.
    QString dayOfBorn() const;

    // The birth date in the Umm al-Qura calendar, rendered in the context's language
    // (month name and digits), then a space and its word for "Hijri". "" without a birth
    // date and for dates the month-start table does not cover (before 14 March 1937,
    // after 16 November 2077).
    QString hijriDate() const;

private:
    // The mutable working record of the calendar difference; its caller may adjust it.
    struct _Age {
        std::int64_t years = 0;
        std::int64_t months = 0;
        std::int64_t days = 0;
    };

    // Day/month/year subtraction with borrowing of `second` from `first` (`first` is
    // meant to be the later date). Only the local calendar dates count. A borrow of
    // days takes the length of `first`'s own month, so `days` may come out negative.
    static _Age _differenceBetweenDates(const LocalDateTime &first, const LocalDateTime &second);

    std::optional<LocalDateTime> birthDate_;
    const LocalizationContext *context_;
    Clock clock_;
};

} // namespace kestova
