// fromFields against the system's zone data, read back through localtime_r, around every
// change of offset, 1900-2100.
#include "time/local_date_time.h"

#include "../support/time_zone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace kestova {
namespace {

using testing::ScopedTimeZone;

constexpr std::int64_t kDay = 86400;
constexpr std::int64_t kFrom1900 = -2208988800; // 1900-01-01T00:00:00Z
constexpr std::int64_t kTo2100 = 4102444800; // 2100-01-01T00:00:00Z

std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// One change of a zone's UTC offset, in seconds.
struct Change {
    std::int64_t at;
    std::int64_t before;
    std::int64_t after;
};

// The UTC offset in force at `at` in the process's zone, as localtime_r reads it from the
// system's zone data: the data the app reads too. (ICU carries a copy of its own, whose
// history can lag the system's: Debian 13's tzdata ends Ireland's summer of 1925 on
// 20 September, ICU 76's copy on 4 October.)
std::int64_t offsetAt(std::int64_t at)
{
    const std::time_t t = static_cast<std::time_t>(at);
    std::tm fields {};
    localtime_r(&t, &fields);
    return fields.tm_gmtoff;
}

// The changes of the process's zone's UTC offset in [kFrom1900, kTo2100): stepping half a
// day at a time, then narrowing each step whose offsets differ to the second. A change
// undone within half a day would hide; the sweep below needs changes days apart anyway.
// Changes that only rename the zone or move the offset between its standard and summer
// parts are no change.
std::vector<Change> changesOfLocalZone()
{
    constexpr std::int64_t kStep = kDay / 2;
    std::vector<Change> changes;
    std::int64_t offset = offsetAt(kFrom1900);
    for (std::int64_t from = kFrom1900; from < kTo2100; from += kStep) {
        const std::int64_t next = offsetAt(from + kStep);
        if (next == offset)
            continue;
        // The first second whose offset differs from `offset`, in (from, from + kStep].
        std::int64_t low = from;
        std::int64_t high = from + kStep;
        while (high - low > 1) {
            const std::int64_t middle = low + (high - low) / 2;
            (offsetAt(middle) == offset ? low : high) = middle;
        }
        changes.push_back({high, offset, offsetAt(high)});
        offset = offsetAt(high);
        // A second change within the step is found from where the first one is.
        if (offset != next)
            from = high - kStep;
    }
    return changes;
}

// The instant for the wall-clock time `local` (seconds on a clock without offsets) next
// to one change and no other: before a change forward its gap goes to the change
// itself; before a change back the time shown twice takes the offset before it.
std::int64_t expectedInstant(const Change &c, std::int64_t local)
{
    if (c.after > c.before) {
        if (local < c.at + c.before)
            return local - c.before;
        if (local < c.at + c.after)
            return c.at;
        return local - c.after;
    }
    return local < c.at + c.before ? local - c.before : local - c.after;
}

std::tm wallFields(std::int64_t local)
{
    const std::time_t t = static_cast<std::time_t>(local);
    std::tm fields {};
    gmtime_r(&t, &fields);
    return fields;
}

std::string wallText(std::int64_t local)
{
    const std::tm fields = wallFields(local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &fields);
    return text;
}

class ZoneChanges : public ::testing::TestWithParam<const char *> { };

TEST_P(ZoneChanges, FromFieldsMatchesTheTransitionsAroundEveryChange)
{
    const char *zone = GetParam();
    ScopedTimeZone tz(zone);
    const std::vector<Change> changes = changesOfLocalZone();
    ASSERT_FALSE(changes.empty()) << zone << " unknown to the system";

    int differences = 0;
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const Change &c = changes[i];
        // The check sees one change at a time: the instants that can show the times swept
        // around a change lie within 3.2 days of it, so its neighbours must be farther.
        ASSERT_TRUE(i == 0 || changes[i - 1].at < c.at - 4 * kDay) << zone << " at " << c.at;

        // The local day before the change, its day or days, and the day after.
        const std::int64_t firstDay = floorDiv(c.at + std::min(c.before, c.after), kDay) - 1;
        const std::int64_t lastDay = floorDiv(c.at + std::max(c.before, c.after), kDay) + 1;
        for (std::int64_t local = firstDay * kDay; local < (lastDay + 1) * kDay; local += 900) {
            const std::tm wall = wallFields(local);
            const auto value
                = LocalDateTime::fromFields(std::int64_t {wall.tm_year} + 1900, wall.tm_mon + 1,
                                            wall.tm_mday, wall.tm_hour, wall.tm_min);
            const std::int64_t expected = expectedInstant(c, local);
            const std::int64_t shownLocal = expected + (expected < c.at ? c.before : c.after);
            const std::tm shown = wallFields(shownLocal);
            const bool same = value.microsecondsSinceEpoch() == expected * kMicrosecondsPerSecond
                && value.year() == shown.tm_year + 1900 && value.month() == shown.tm_mon + 1
                && value.day() == shown.tm_mday && value.hour() == shown.tm_hour
                && value.minute() == shown.tm_min && value.second() == shown.tm_sec;
            if (!same && ++differences <= 10) {
                ADD_FAILURE() << zone << ": " << wallText(local) << " gave " << value.toString()
                              << " at " << value.microsecondsSinceEpoch() / kMicrosecondsPerSecond
                              << ", expected " << wallText(shownLocal) << " at " << expected
                              << " (change at " << c.at << " from " << c.before << " to " << c.after
                              << ")";
            }
        }
    }
    EXPECT_EQ(differences, 0) << zone;
}

// Skipped days both ways, midnight changes, half-hour and 45-minute offsets and
// changes, double summer time, negative summer time in the zone data, and plain summer
// time in either hemisphere, as the installed tzdata has them.
const char *const kSweptZones[] = {
    "Europe/Berlin",     "Europe/London",       "Europe/Dublin",     "Europe/Moscow",
    "America/New_York",  "America/St_Johns",    "America/Havana",    "America/Santiago",
    "America/Sao_Paulo", "Australia/Lord_Howe", "Australia/Sydney",  "Pacific/Chatham",
    "Pacific/Apia",      "Pacific/Kiritimati",  "Pacific/Kwajalein", "Asia/Kathmandu",
};

INSTANTIATE_TEST_SUITE_P(Table, ZoneChanges, ::testing::ValuesIn(kSweptZones));

// The zone changes under a running app (the desktop's setting, here TZ): the next reading
// of the clock shows it, although nothing told the C library.
TEST(ZoneChange, TheNextNowIsInTheNewZone)
{
    const ScopedTimeZone utc("UTC");
    const LocalDateTime before = LocalDateTime::now();
    ::setenv("TZ", "Asia/Kathmandu", 1); // +05:45, no tzset
    const LocalDateTime after = LocalDateTime::now();
    const std::int64_t minutesBefore = before.hour() * 60 + before.minute();
    const std::int64_t minutesAfter = after.hour() * 60 + after.minute();
    const std::int64_t shift = ((minutesAfter - minutesBefore) % 1440 + 1440) % 1440;
    EXPECT_TRUE(shift == 345 || shift == 346) << shift; // a minute may turn meanwhile
}

} // namespace
} // namespace kestova
