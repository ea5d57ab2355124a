#include "local_date_time.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <limits>
#include <stdexcept>

namespace kestova {
namespace {

std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

std::int64_t floorMod(std::int64_t a, std::int64_t b)
{
    return a - floorDiv(a, b) * b;
}

int toInt(std::int64_t value)
{
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throw std::out_of_range("LocalDateTime: calendar field out of range");
    return static_cast<int>(value);
}

// Days from 1970-01-01 to the first of `month` (1..12) of `year`, proleptic Gregorian.
std::int64_t daysToMonthStart(std::int64_t year, std::int64_t month)
{
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = floorDiv(year, 400);
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// Local calendar fields as seconds on a clock without offsets; out-of-range days,
// hours, minutes and seconds carry by plain arithmetic.
std::int64_t localSeconds(std::int64_t year, std::int64_t month, std::int64_t day,
                          std::int64_t hour, std::int64_t minute, std::int64_t second)
{
    return (daysToMonthStart(year, month) + day - 1) * 86400 + hour * 3600 + minute * 60 + second;
}

std::int64_t localSeconds(const std::tm &fields)
{
    return localSeconds(std::int64_t {fields.tm_year} + 1900, fields.tm_mon + 1, fields.tm_mday,
                        fields.tm_hour, fields.tm_min, fields.tm_sec);
}

} // namespace

LocalDateTime LocalDateTime::fromMicrosecondsSinceEpoch(std::int64_t microseconds)
{
    const std::time_t seconds
        = static_cast<std::time_t>(floorDiv(microseconds, kMicrosecondsPerSecond));
    std::tm fields {};
    if (localtime_r(&seconds, &fields) == nullptr)
        throw std::out_of_range("LocalDateTime: instant outside the C library's range");
    return fromLocalFields(microseconds, fields);
}

LocalDateTime LocalDateTime::fromLocalFields(std::int64_t microseconds, const std::tm &fields)
{
    LocalDateTime result;
    result.micros_ = microseconds;
    result.subsecond_ = static_cast<int>(floorMod(microseconds, kMicrosecondsPerSecond));
    result.year_ = std::int64_t {fields.tm_year} + 1900;
    result.month_ = fields.tm_mon + 1;
    result.day_ = fields.tm_mday;
    result.hour_ = fields.tm_hour;
    result.minute_ = fields.tm_min;
    result.second_ = fields.tm_sec;
    result.weekday_ = fields.tm_wday == 0 ? 7 : fields.tm_wday;
    return result;
}

LocalDateTime LocalDateTime::fromFields(std::int64_t year, std::int64_t month, std::int64_t day,
                                        std::int64_t hour, std::int64_t minute, std::int64_t second,
                                        std::int64_t millisecond, std::int64_t microsecond)
{
    // Carry the sub-second part into seconds ourselves; the rest carries below.
    const std::int64_t subsecond = millisecond * 1000 + microsecond;
    second += floorDiv(subsecond, kMicrosecondsPerSecond);
    const std::int64_t subsecondRest = floorMod(subsecond, kMicrosecondsPerSecond);

    // Keep the year in step with the month so that large month counts cannot overflow.
    year += floorDiv(month - 1, 12);
    month = floorMod(month - 1, 12) + 1;

    std::tm fields {};
    fields.tm_year = toInt(year - 1900);
    fields.tm_mon = static_cast<int>(month - 1);
    fields.tm_mday = toInt(day);
    fields.tm_hour = toInt(hour);
    fields.tm_min = toInt(minute);
    fields.tm_sec = toInt(second);

    // Fast path: away from a change of offset, local fields map to exactly one instant,
    // found from the offset in force there. glibc's mktime costs microseconds (it
    // re-checks the zone file and searches), which every rebuild of the home page pays.
    const std::int64_t wanted = localSeconds(year, month, day, hour, minute, second);
    std::tm probe {};
    std::tm found {};
    std::tm dayBefore {};
    std::tm dayAfter {};
    const std::time_t guess = static_cast<std::time_t>(wanted);
    if (localtime_r(&guess, &probe) != nullptr) {
        const std::time_t instant = static_cast<std::time_t>(wanted - probe.tm_gmtoff);
        const std::time_t before = instant - 86400;
        const std::time_t after = instant + 86400;
        if (localtime_r(&instant, &found) != nullptr && localtime_r(&before, &dayBefore) != nullptr
            && localtime_r(&after, &dayAfter) != nullptr && localSeconds(found) == wanted
            && dayBefore.tm_gmtoff == found.tm_gmtoff && dayAfter.tm_gmtoff == found.tm_gmtoff) {
            return fromLocalFields(std::int64_t {instant} * kMicrosecondsPerSecond + subsecondRest,
                                   found);
        }
    }

    // Near a change of offset (a gap or a repeated hour) the zone rules decide.
    fields.tm_isdst = -1;
    // mktime's -1 is also a valid instant (one second before the epoch in UTC);
    // tm_wday is left untouched on failure, so it tells the two apart.
    fields.tm_wday = -1;
    const std::time_t seconds = std::mktime(&fields);
    if (seconds == static_cast<std::time_t>(-1) && fields.tm_wday == -1)
        throw std::out_of_range("LocalDateTime: date outside the C library's range");

    return fromMicrosecondsSinceEpoch(std::int64_t {seconds} * kMicrosecondsPerSecond
                                      + subsecondRest);
}

LocalDateTime LocalDateTime::now()
{
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return fromMicrosecondsSinceEpoch(
        std::chrono::duration_cast<std::chrono::microseconds>(sinceEpoch).count());
}

LocalDateTime LocalDateTime::add(TimeSpan span) const
{
    return fromMicrosecondsSinceEpoch(micros_ + span);
}

std::string LocalDateTime::toString() const
{
    char text[64];
    std::snprintf(text, sizeof text, "%04lld-%02d-%02dT%02d:%02d:%02d.%06d",
                  static_cast<long long>(year_), month_, day_, hour_, minute_, second_, subsecond_);
    return text;
}

} // namespace kestova
