// LocalDateTime: fields from the C library's zone data; one instant for every wall-clock time.
#include "local_date_time.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <initializer_list>
#include <limits>
#include <optional>
#include <stdexcept>
#include <vector>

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

void requireInt(std::int64_t value)
{
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throw std::out_of_range("LocalDateTime: calendar field out of range");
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

constexpr std::int64_t kSecondsPerDay = 86400;

// A wall-clock time can only be shown at instants within the zone's largest offset of
// that time read as UTC; real zones stay within 15 hours, POSIX TZ rules within 25.
constexpr std::int64_t kLargestOffset = 25 * 3600;

// The offset is probed this often where the days around a change are searched: five
// probes cover the instants that can show a wall-clock time. Real zones keep an offset
// for days at least, so no change hides between two probes that agree, and two probes
// that disagree have one change between them.
constexpr std::int64_t kProbeStep = kLargestOffset / 2;

bool readFields(std::int64_t seconds, std::tm &fields)
{
    const std::time_t instant = static_cast<std::time_t>(seconds);
    return localtime_r(&instant, &fields) != nullptr;
}

// The zone's offset from UTC at `seconds`, in seconds east.
std::int64_t offsetAt(std::int64_t seconds)
{
    std::tm fields {};
    if (!readFields(seconds, fields))
        throw std::out_of_range("LocalDateTime: instant outside the C library's range");
    return fields.tm_gmtoff;
}

// The offset in force at `at`, or from `at` on where it starts a stretch.
struct Reading {
    std::int64_t at;
    std::int64_t offset;
};

// Readings at `from`, every kProbeStep after it and at `to`.
std::vector<Reading> probesOver(std::int64_t from, std::int64_t to)
{
    std::vector<Reading> probes;
    probes.reserve(static_cast<std::size_t>((to - from) / kProbeStep + 2));
    for (std::int64_t at = from;; at = std::min(at + kProbeStep, to)) {
        probes.push_back({at, offsetAt(at)});
        if (at == to)
            return probes;
    }
}

// The first second in (no, yes] at which `holds` is true, where it is false at `no` and
// true at `yes` and turns only once in between.
template <typename Predicate>
std::int64_t firstWhere(std::int64_t no, std::int64_t yes, Predicate holds)
{
    while (yes - no > 1) {
        const std::int64_t middle = no + (yes - no) / 2;
        if (holds(middle))
            yes = middle;
        else
            no = middle;
    }
    return yes;
}

// The instant for the wall-clock time `wanted` (local seconds) by the rule of
// fromFields. Every offset in force near it shows up in the probes; each one either
// shows `wanted` at `wanted - offset` or not, and the earliest that does wins. If none
// does, the clocks jumped over it: the answer is the first instant whose wall-clock
// time is later, found between the last probe that shows an earlier time and the next.
std::int64_t instantShowing(std::int64_t wanted)
{
    const std::vector<Reading> probes
        = probesOver(wanted - kLargestOffset, wanted + kLargestOffset);
    std::optional<std::int64_t> earliest;
    for (std::size_t i = 0; i < probes.size(); ++i) {
        if (i > 0 && probes[i].offset == probes[i - 1].offset)
            continue;
        const std::int64_t instant = wanted - probes[i].offset;
        if ((!earliest || instant < *earliest) && offsetAt(instant) == probes[i].offset)
            earliest = instant;
    }
    if (earliest)
        return *earliest;

    for (std::size_t i = 1; i < probes.size(); ++i) {
        if (probes[i].at + probes[i].offset > wanted) {
            return firstWhere(probes[i - 1].at, probes[i].at,
                              [wanted](std::int64_t t) { return t + offsetAt(t) > wanted; });
        }
    }
    throw std::out_of_range("LocalDateTime: zone offset beyond 25 hours");
}

// The zone's offsets over [from, to] as stretches in time order, each reading where its
// offset begins (the first at `from`).
std::vector<Reading> stretchesOver(std::int64_t from, std::int64_t to)
{
    const std::vector<Reading> probes = probesOver(from, to);
    std::vector<Reading> stretches {probes.front()};
    for (std::size_t i = 1; i < probes.size(); ++i) {
        if (probes[i].offset == probes[i - 1].offset)
            continue;
        const std::int64_t before = probes[i - 1].offset;
        const std::int64_t start
            = firstWhere(probes[i - 1].at, probes[i].at,
                         [before](std::int64_t t) { return offsetAt(t) != before; });
        stretches.push_back({start, offsetAt(start)});
    }
    return stretches;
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

    // The C library holds each field in an int (the year as year - 1900); refusing what
    // does not fit also keeps the arithmetic below far from overflow.
    for (const std::int64_t field : {year - 1900, day, hour, minute, second})
        requireInt(field);

    // Away from a change of offset (nearly always), the offset in force at the time read
    // as UTC is the one in force at its instant, and the same offset a day either side
    // shows that no change is near: the time exists once. Four readings of the zone; the
    // search below needs seven or more and runs only in the days around a change.
    const std::int64_t wanted = localSeconds(year, month, day, hour, minute, second);
    std::tm probe {};
    std::tm found {};
    std::tm dayBefore {};
    std::tm dayAfter {};
    if (readFields(wanted, probe)) {
        const std::int64_t instant = wanted - probe.tm_gmtoff;
        if (readFields(instant, found) && localSeconds(found) == wanted
            && readFields(instant - kSecondsPerDay, dayBefore)
            && readFields(instant + kSecondsPerDay, dayAfter)
            && dayBefore.tm_gmtoff == found.tm_gmtoff && dayAfter.tm_gmtoff == found.tm_gmtoff) {
            return fromLocalFields(instant * kMicrosecondsPerSecond + subsecondRest, found);
        }
    }

    const std::int64_t instant = instantShowing(wanted);
    if (!readFields(instant, found))
        throw std::out_of_range("LocalDateTime: date outside the C library's range");
    // After a gap the instant starts a second of its own; the fraction belonged to a time
    // that was never shown.
    const bool shown = localSeconds(found) == wanted;
    return fromLocalFields(instant * kMicrosecondsPerSecond + (shown ? subsecondRest : 0), found);
}

bool LocalDateTime::dayExists(int year, int month, int day)
{
    if (month < 1 || month > 12 || day < 1)
        return false;
    const std::int64_t nextMonthStart = month == 12 ? daysToMonthStart(std::int64_t {year} + 1, 1)
                                                    : daysToMonthStart(year, month + 1);
    if (day > nextMonthStart - daysToMonthStart(year, month))
        return false;
    // The day's first instant is its midnight, or the end of a gap that swallowed it; that
    // lies on the day itself unless the gap swallowed the whole day.
    const LocalDateTime first = fromFields(year, month, day);
    return first.year_ == year && first.month_ == month && first.day_ == day;
}

LocalDateTime LocalDateTime::now()
{
    // localtime_r reads the zone once per process; the desktop may change it while the
    // app runs (Qt's own clock follows, and so must the fields shown beside it).
    ::tzset();
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return fromMicrosecondsSinceEpoch(
        std::chrono::duration_cast<std::chrono::microseconds>(sinceEpoch).count());
}

LocalDateTime LocalDateTime::add(TimeSpan span) const
{
    return fromMicrosecondsSinceEpoch(micros_ + span);
}

LocalDateTime LocalDateTime::startOfNextDay() const
{
    const LocalDateTime midnight = fromFields(year_, month_, day_ + 1);
    if (isBefore(midnight))
        return midnight;

    // The clocks were turned back across midnight and this instant repeats a stretch of
    // today after the next day had begun once: walk on to where the clock reaches the
    // next day again (a day and the two largest changes at most).
    const std::int64_t wanted = localSeconds(year_, month_, day_ + 1, 0, 0, 0);
    const std::int64_t from = floorDiv(micros_, kMicrosecondsPerSecond) + 1;
    const std::int64_t to = from + kSecondsPerDay + 2 * kLargestOffset;
    const std::vector<Reading> stretches = stretchesOver(from, to);
    for (std::size_t i = 0; i < stretches.size(); ++i) {
        const Reading &stretch = stretches[i];
        const std::int64_t end = i + 1 < stretches.size() ? stretches[i + 1].at : to + 1;
        if (stretch.at + stretch.offset >= wanted)
            return fromMicrosecondsSinceEpoch(stretch.at * kMicrosecondsPerSecond);
        if (wanted - stretch.offset < end)
            return fromMicrosecondsSinceEpoch((wanted - stretch.offset) * kMicrosecondsPerSecond);
    }
    throw std::out_of_range("LocalDateTime: zone offset beyond 25 hours");
}

std::string LocalDateTime::toString() const
{
    char text[64];
    std::snprintf(text, sizeof text, "%04lld-%02d-%02dT%02d:%02d:%02d.%06d",
                  static_cast<long long>(year_), month_, day_, hour_, minute_, second_, subsecond_);
    return text;
}

} // namespace kestova
