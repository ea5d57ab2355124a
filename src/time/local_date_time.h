// A point in time with microsecond resolution, seen through the process's local time
// zone. The calendar fields are read once, when the value is made, with localtime_r;
// building from fields carries overflow (29 February of a common year becomes 1 March)
// and gives the instant mktime gives (tm_isdst = -1), also in a gap or a repeated hour.
#pragma once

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

    // The local date-time with these fields. Fields out of range carry into the next
    // larger unit, in either direction. Throws std::out_of_range for a year the C
    // library cannot represent.
    static LocalDateTime fromFields(std::int64_t year, std::int64_t month, std::int64_t day,
                                    std::int64_t hour = 0, std::int64_t minute = 0,
                                    std::int64_t second = 0, std::int64_t millisecond = 0,
                                    std::int64_t microsecond = 0);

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

    // This instant moved by an exact span of elapsed time.
    LocalDateTime add(TimeSpan span) const;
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
