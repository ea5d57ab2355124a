// A point in time with microsecond resolution, seen through the process's local time
// zone. The calendar fields are read once, when the value is made, with localtime_r.
// Building from fields names a wall-clock time, which a change of offset can skip or
// repeat; one rule (at fromFields) gives every such time exactly one instant, decided
// by the offsets the zone has in force around it and by nothing else.
#pragma once

#include <QDate>

#include <compare>
#include <cstdint>
#include <ctime>
#include <string>

namespace kestova {

// A signed span of elapsed time in microseconds.
using TimeSpan = std::int64_t;

inline constexpr TimeSpan kMicrosecondsPerSecond = 1'000'000;
inline constexpr TimeSpan kMicrosecondsPerMinute = 60 * kMicrosecondsPerSecond;
inline constexpr TimeSpan kMicrosecondsPerHour = 60 * kMicrosecondsPerMinute;
inline constexpr TimeSpan kMicrosecondsPerDay = 24 * kMicrosecondsPerHour;

class LocalDateTime {
public:
    // The instant `microseconds` after 1970-01-01T00:00:00Z.
    static LocalDateTime fromMicrosecondsSinceEpoch(std::int64_t microseconds);

    // The local date-time with these fields. Fields out of range first carry into the
    // next larger unit, in either direction (29 February of a common year is 1 March).
    // The wall-clock time they name then becomes an instant by one rule:
    //  - a time that exists once is that instant;
    //  - a time that exists twice (the clocks were turned back over it) is the earlier
    //    instant, the one before the change;
    //  - a time in a gap (the clocks were turned forward over it, or the zone skipped
    //    the day) is the first instant after the gap, with the fields in force there and
    //    no fraction of a second. A midnight in a gap thus becomes the first instant of
    //    that day, or of the next day the zone kept.
    // The rule reads only the zone's offsets around the time, so the answer never depends
    // on conversions made before. It holds for zones whose offsets stay within 25 hours
    // of UTC and change at most once in 12 hours, as every zone of the tz database does.
    // Throws std::out_of_range for a year the C library cannot represent.
    static LocalDateTime fromFields(std::int64_t year, std::int64_t month, std::int64_t day,
                                    std::int64_t hour = 0, std::int64_t minute = 0,
                                    std::int64_t second = 0, std::int64_t millisecond = 0,
                                    std::int64_t microsecond = 0);

    // Whether some instant of this calendar day exists in the local zone: false for a
    // day the zone skipped altogether and for a date the calendar does not have
    // (30 February, month 13). Throws std::out_of_range like fromFields.
    static bool dayExists(int year, int month, int day);

    // The current local date-time from the system clock.
    static LocalDateTime now();

    std::int64_t microsecondsSinceEpoch() const { return micros_; }

    std::int64_t year() const { return year_; }
    int month() const { return month_; } // 1..12
    int day() const { return day_; } // 1..31
    int hour() const { return hour_; } // 0..23
    int minute() const { return minute_; } // 0..59
    int second() const { return second_; } // 0..60 (a leap second where the zone has one)
    int millisecond() const { return static_cast<int>(subsecond_ / 1000); }
    int microsecond() const { return static_cast<int>(subsecond_ % 1000); }
    int weekday() const { return weekday_; } // 1 = Monday .. 7 = Sunday (ISO 8601)
    // The local calendar date alone.
    QDate date() const { return QDate(static_cast<int>(year_), month_, day_); }

    // This instant moved by an exact span of elapsed time.
    LocalDateTime add(TimeSpan span) const;
    // The coming midnight: the first instant after this one that falls on a later local
    // date. That is fromFields of the next day, unless the clocks were turned back across
    // midnight and this instant lies in the repeated part, after that midnight's first
    // occurrence; then it is where the clock reaches the next day again.
    LocalDateTime startOfNextDay() const;
    // This instant minus `other`, signed.
    TimeSpan difference(const LocalDateTime &other) const { return micros_ - other.micros_; }
    bool isBefore(const LocalDateTime &other) const { return micros_ < other.micros_; }

    // Instants are equal when they are the same moment; the fields follow from it.
    friend bool operator==(const LocalDateTime &a, const LocalDateTime &b)
    {
        return a.micros_ == b.micros_;
    }
    friend std::strong_ordering operator<=>(const LocalDateTime &a, const LocalDateTime &b)
    {
        return a.micros_ <=> b.micros_;
    }

    // "2025-06-15T10:00:00.000000", for diagnostics and test output.
    std::string toString() const;

private:
    LocalDateTime() = default;
    static LocalDateTime fromLocalFields(std::int64_t microseconds, const std::tm &fields);

    std::int64_t micros_ = 0;
    std::int64_t year_ = 1970;
    int month_ = 1;
    int day_ = 1;
    int hour_ = 0;
    int minute_ = 0;
    int second_ = 0;
    int subsecond_ = 0; // microseconds within the second
    int weekday_ = 4;
};

} // namespace kestova
