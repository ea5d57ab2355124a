// LocalDateTime: carried fields, offset changes, skipped days and the coming midnight.
#include "time/local_date_time.h"

#include "../support/time_zone.h"

#include <gtest/gtest.h>

#include <ctime>
#include <ostream>
#include <tuple>

namespace kestova {
namespace {

using testing::ScopedTimeZone;

// The calendar fields are 64-bit and signed, so a row can hold values outside a field's range,
// such as month 0, day 32 or microsecond -1, and pass them on unchanged. `expected` is the full
// text of `toString`, down to six digits of fraction.
struct FieldCase {
    const char *name;
    std::int64_t year, month, day, hour, minute, second, millisecond, microsecond;
    const char *expected;
};

class LocalDateTimeFields : public ::testing::TestWithParam<std::tuple<FieldCase, const char *>> {
};

// The fields are read as local time and printed as local time in the same zone, so the offset
// cancels out and one expected text serves every zone in the list. A new row therefore needs a
// result that no listed zone skips; a time inside a gap would come out moved.
TEST_P(LocalDateTimeFields, CarriesOverflowIntoTheNextUnit)
{
    const auto &[c, zone] = GetParam();
    ScopedTimeZone tz(zone);
    const auto value = LocalDateTime::fromFields(c.year, c.month, c.day, c.hour, c.minute, c.second,
                                                 c.millisecond, c.microsecond);
    EXPECT_EQ(value.toString(), c.expected) << c.name << " in " << zone;
}

// Carries can run through several units: 23:59:59 with 999 ms and 1000 µs makes 1000 ms, then 60
// s, and so on up to the first instant of 2026. Borrowing works the same way downwards: month 0 is
// December of the year before, and day 0 of March 2025 is 28 February, the last day of the month
// before.
const FieldCase kFieldCases[] = {
    {"plain", 2025, 6, 15, 10, 0, 0, 0, 0, "2025-06-15T10:00:00.000000"},
    {"29 February of a common year", 2025, 2, 29, 0, 0, 0, 0, 0, "2025-03-01T00:00:00.000000"},
    {"29 February of a leap year", 2024, 2, 29, 0, 0, 0, 0, 0, "2024-02-29T00:00:00.000000"},
    {"29 February 1900 (not leap)", 1900, 2, 29, 0, 0, 0, 0, 0, "1900-03-01T00:00:00.000000"},
    {"31 April", 2025, 4, 31, 0, 0, 0, 0, 0, "2025-05-01T00:00:00.000000"},
    {"day 32 of December", 2025, 12, 32, 0, 0, 0, 0, 0, "2026-01-01T00:00:00.000000"},
    {"month 13", 2025, 13, 1, 0, 0, 0, 0, 0, "2026-01-01T00:00:00.000000"},
    {"month 0", 2025, 0, 1, 0, 0, 0, 0, 0, "2024-12-01T00:00:00.000000"},
    {"day 0", 2025, 3, 0, 0, 0, 0, 0, 0, "2025-02-28T00:00:00.000000"},
    {"hour 24", 2025, 12, 31, 24, 0, 0, 0, 0, "2026-01-01T00:00:00.000000"},
    {"microseconds carry", 2025, 12, 31, 23, 59, 59, 999, 1000, "2026-01-01T00:00:00.000000"},
    {"negative microseconds borrow", 2025, 1, 1, 0, 0, 0, 0, -1, "2024-12-31T23:59:59.999999"},
    {"before 1970", 1900, 1, 1, 0, 0, 0, 0, 0, "1900-01-01T00:00:00.000000"},
    {"milli and micro", 2000, 2, 29, 18, 30, 15, 250, 7, "2000-02-29T18:30:15.250007"},
};

// `Combine` pairs each row with each zone and hands the test a tuple, which is why the test
// unpacks a case and a zone. The generated test names carry only indexes, so the failure message
// adds the row's name and the zone.
INSTANTIATE_TEST_SUITE_P(Table, LocalDateTimeFields,
                         ::testing::Combine(::testing::ValuesIn(kFieldCases),
                                            ::testing::ValuesIn(testing::kZones)));

// A wall-clock time and, where it matters, the instant that should show it (as UTC).
struct Wall {
    // The defaults let a row stop at its last non-zero field: {1994, 12, 31, 10} is 10:00 sharp.
    // The struct itself says nothing about a zone; `at` reads it as local time, `utcMicroseconds`
    // as UTC.
    int year, month, day, hour = 0, minute = 0, second = 0, millisecond = 0;
};

// The answer depends on the zone in force at the call, so a test sets its `ScopedTimeZone` first.
LocalDateTime at(const Wall &w)
{
    return LocalDateTime::fromFields(w.year, w.month, w.day, w.hour, w.minute, w.second,
                                     w.millisecond);
}

// Expected instants come from `timegm`, which ignores the local zone, so they depend neither on
// the class under test nor on the zone the test has set.
std::int64_t utcMicroseconds(const Wall &w)
{
    std::tm fields {};
    // `tm` counts years from 1900 and months from 0, so December 1994 is stored as 94 and 11.
    fields.tm_year = w.year - 1900;
    fields.tm_mon = w.month - 1;
    fields.tm_mday = w.day;
    fields.tm_hour = w.hour;
    fields.tm_min = w.minute;
    fields.tm_sec = w.second;
    // The seconds are widened to 64 bits before they are multiplied. 1.5 s after the epoch gives
    // (1 * 1000 + 500) * 1000 = 1,500,000.
    return (std::int64_t {timegm(&fields)} * 1000 + w.millisecond) * 1000;
}

// Both the text and the instant are pinned, because the text alone cannot tell the two passes of a
// repeated time apart: 02:30 in Berlin on 2025-10-26 is shown at 00:30 UTC and again at 01:30 UTC.
struct OffsetChangeCase {
    const char *name;
    const char *zone;
    Wall asked;
    const char *shown; // the fields of the answer
    Wall utc; // the answer
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. Without it a failing case would be printed as raw bytes.
void PrintTo(const OffsetChangeCase &c, std::ostream *out)
{
    *out << c.name << " (" << c.zone << ")";
}

// Times that a change of offset skips or repeats, and their neighbours, each asked in
// every state an earlier conversion can leave glibc's mktime in.
class OffsetChange : public ::testing::TestWithParam<OffsetChangeCase> { };

TEST_P(OffsetChange, OneAnswerWhateverTheCLibraryConvertedBefore)
{
    const OffsetChangeCase &c = GetParam();
    ScopedTimeZone tz(c.zone);
    // The disturbing conversion uses the date about to be asked and runs directly before the
    // question, once per prior state. The expected values stay the same in each round, so an
    // answer that leans on what was converted earlier fails and names that state.
    for (const auto last : testing::kLastConversions) {
        testing::convertWithMktime(last, c.asked.year, c.asked.month, c.asked.day);
        const auto value = at(c.asked);
        EXPECT_EQ(value.toString(), c.shown) << describe(last);
        EXPECT_EQ(value.microsecondsSinceEpoch(), utcMicroseconds(c.utc)) << describe(last);
    }
}

// Two rules run through the rows. A time inside a gap becomes the first instant after the gap and
// is not shifted by the gap's length: 02:15 on Lord Howe gives 02:30, not 02:45, and noon of a
// skipped day gives the next day's midnight. A repeated time means its first pass: 01:30 in New
// York on 2025-11-02 is 05:30 UTC, still on daylight time.
const OffsetChangeCase kOffsetChangeCases[] = {
    {"skipped day, its midnight",
     "Pacific/Kiritimati",
     {1994, 12, 31},
     "1995-01-01T00:00:00.000000",
     {1994, 12, 31, 10}},
    {"skipped day, its noon",
     "Pacific/Kiritimati",
     {1994, 12, 31, 12},
     "1995-01-01T00:00:00.000000",
     {1994, 12, 31, 10}},
    {"day before the skipped day",
     "Pacific/Kiritimati",
     {1994, 12, 30, 23, 59},
     "1994-12-30T23:59:00.000000",
     {1994, 12, 31, 9, 59}},
    {"skipped day of Apia",
     "Pacific/Apia",
     {2011, 12, 30},
     "2011-12-31T00:00:00.000000",
     {2011, 12, 30, 10}},
    {"skipped day of Apia, evening",
     "Pacific/Apia",
     {2011, 12, 30, 23, 45},
     "2011-12-31T00:00:00.000000",
     {2011, 12, 30, 10}},
    {"skipped day going east",
     "Pacific/Kwajalein",
     {1993, 8, 21, 6},
     "1993-08-22T00:00:00.000000",
     {1993, 8, 21, 12}},
    {"midnight in a gap",
     "America/Santiago",
     {2024, 9, 8},
     "2024-09-08T01:00:00.000000",
     {2024, 9, 8, 4}},
    {"half past midnight in a gap",
     "America/Santiago",
     {2024, 9, 8, 0, 30},
     "2024-09-08T01:00:00.000000",
     {2024, 9, 8, 4}},
    {"hour before midnight repeated",
     "America/Santiago",
     {2024, 4, 6, 23, 30},
     "2024-04-06T23:30:00.000000",
     {2024, 4, 7, 2, 30}},
    {"midnight after the repeated hour, once",
     "America/Santiago",
     {2024, 4, 7},
     "2024-04-07T00:00:00.000000",
     {2024, 4, 7, 4}},
    {"half-hour gap at midnight",
     "Australia/Lord_Howe",
     {1981, 3, 1},
     "1981-03-01T00:30:00.000000",
     {1981, 2, 28, 14}},
    {"half-hour gap",
     "Australia/Lord_Howe",
     {2025, 10, 5, 2, 15},
     "2025-10-05T02:30:00.000000",
     {2025, 10, 4, 15, 30}},
    {"half hour repeated",
     "Australia/Lord_Howe",
     {2025, 4, 6, 1, 45},
     "2025-04-06T01:45:00.000000",
     {2025, 4, 5, 14, 45}},
    {"repeated midnight",
     "Europe/Berlin",
     {1916, 10, 1},
     "1916-10-01T00:00:00.000000",
     {1916, 9, 30, 22}},
    {"gap before midnight",
     "Europe/Berlin",
     {1916, 4, 30, 23, 30},
     "1916-05-01T00:00:00.000000",
     {1916, 4, 30, 22}},
    {"summer time begins: gap",
     "Europe/Berlin",
     {2025, 3, 30, 2, 30},
     "2025-03-30T03:00:00.000000",
     {2025, 3, 30, 1}},
    {"summer time begins: the fraction of a time in the gap goes",
     "Europe/Berlin",
     {2025, 3, 30, 2, 59, 59, 500},
     "2025-03-30T03:00:00.000000",
     {2025, 3, 30, 1}},
    {"summer time begins: last second before the gap",
     "Europe/Berlin",
     {2025, 3, 30, 1, 59, 59},
     "2025-03-30T01:59:59.000000",
     {2025, 3, 30, 0, 59, 59}},
    {"summer time ends: repeated hour",
     "Europe/Berlin",
     {2025, 10, 26, 2, 30},
     "2025-10-26T02:30:00.000000",
     {2025, 10, 26, 0, 30}},
    {"summer time ends: first time after the repeat",
     "Europe/Berlin",
     {2025, 10, 26, 3},
     "2025-10-26T03:00:00.000000",
     {2025, 10, 26, 2}},
    {"daylight time begins",
     "America/New_York",
     {2025, 3, 9, 2, 30},
     "2025-03-09T03:00:00.000000",
     {2025, 3, 9, 7}},
    {"daylight time ends",
     "America/New_York",
     {2025, 11, 2, 1, 30},
     "2025-11-02T01:30:00.000000",
     {2025, 11, 2, 5, 30}},
    {"southern summer time begins",
     "Australia/Sydney",
     {2025, 10, 5, 2, 30},
     "2025-10-05T03:00:00.000000",
     {2025, 10, 4, 16}},
    {"southern summer time ends",
     "Australia/Sydney",
     {2025, 4, 6, 2, 30},
     "2025-04-06T02:30:00.000000",
     {2025, 4, 5, 15, 30}},
};

INSTANTIATE_TEST_SUITE_P(Table, OffsetChange, ::testing::ValuesIn(kOffsetChangeCases));

struct DayCase {
    const char *zone;
    int year, month, day;
    bool exists;
};

void PrintTo(const DayCase &c, std::ostream *out)
{
    *out << c.year << "-" << c.month << "-" << c.day << " in " << c.zone;
}

class DayExists : public ::testing::TestWithParam<DayCase> { };

// Unlike `fromFields`, `dayExists` does not carry: month 13 of 2025 is refused here, whereas the
// field table turns it into January 2026.
TEST_P(DayExists, OnlyDaysTheZoneKeptAndTheCalendarHas)
{
    const DayCase &c = GetParam();
    ScopedTimeZone tz(c.zone);
    for (const auto last : testing::kLastConversions) {
        testing::convertWithMktime(last, c.year, c.month, c.day);
        EXPECT_EQ(LocalDateTime::dayExists(c.year, c.month, c.day), c.exists) << describe(last);
    }
}

// The skipped days sit beside neighbours that exist, so an answer one day off shows up.
const DayCase kDayCases[] = {
    {"Pacific/Kiritimati", 1994, 12, 31, false},
    {"Pacific/Kiritimati", 1994, 12, 30, true},
    {"Pacific/Kiritimati", 1995, 1, 1, true},
    {"Pacific/Apia", 2011, 12, 30, false},
    {"Pacific/Apia", 2011, 12, 29, true},
    {"Pacific/Apia", 2011, 12, 31, true},
    {"Pacific/Kwajalein", 1993, 8, 21, false},
    {"Pacific/Kwajalein", 1993, 8, 20, true},
    // Days whose midnight falls into a gap still have the rest of their hours.
    {"America/Santiago", 2024, 9, 8, true},
    {"Australia/Lord_Howe", 1981, 3, 1, true},
    {"Europe/Berlin", 1916, 10, 1, true},
    {"Europe/Berlin", 2025, 3, 30, true},
    // Dates that no calendar has.
    {"UTC", 2025, 2, 29, false},
    {"UTC", 2024, 2, 29, true},
    {"UTC", 1900, 2, 29, false},
    {"UTC", 2025, 4, 31, false},
    {"UTC", 2025, 4, 30, true},
    {"UTC", 2025, 13, 1, false},
    {"UTC", 2025, 0, 10, false},
    {"UTC", 2025, 1, 0, false},
    {"UTC", 2025, 12, 32, false},
    {"UTC", 2025, 12, 31, true},
    {"UTC", 1900, 1, 1, true},
};

INSTANTIATE_TEST_SUITE_P(Table, DayExists, ::testing::ValuesIn(kDayCases));

struct NextDayCase {
    const char *name;
    const char *zone;
    Wall from;
    TimeSpan later; // added to `from`: an instant in the second pass of a repeated time
    const char *shown;
    Wall utc;
};

void PrintTo(const NextDayCase &c, std::ostream *out)
{
    *out << c.name << " (" << c.zone << ")";
}

class StartOfNextDay : public ::testing::TestWithParam<NextDayCase> { };

TEST_P(StartOfNextDay, IsTheFirstInstantOfALaterDate)
{
    const NextDayCase &c = GetParam();
    ScopedTimeZone tz(c.zone);
    // `at` yields the first pass of a repeated time, so the second pass is reached by adding
    // elapsed time. The same field supplies the microseconds that `Wall` lacks: 23:59:59.999 plus
    // 999 is the last microsecond of the day. The start is fixed before the loop, so the rounds
    // vary only the state in which `startOfNextDay` runs.
    const auto from = at(c.from).add(c.later);
    for (const auto last : testing::kLastConversions) {
        testing::convertWithMktime(last, c.from.year, c.from.month, c.from.day);
        const auto midnight = from.startOfNextDay();
        EXPECT_EQ(midnight.toString(), c.shown) << describe(last);
        EXPECT_EQ(midnight.microsecondsSinceEpoch(), utcMicroseconds(c.utc)) << describe(last);
        // The result has to be strictly later. Where clocks go back across midnight, the fields of
        // the coming midnight also name an instant already past, which the text comparison alone
        // would accept.
        EXPECT_TRUE(from.isBefore(midnight)) << describe(last);
    }
}

// The last two rows share a date and a text but not an answer. The first pass of 23:30 is 20:30
// UTC and meets midnight at 21:00 UTC; two hours on, the second pass is 22:30 UTC and must get the
// midnight at 23:00 UTC, not the one already gone.
const NextDayCase kNextDayCases[] = {
    {"an ordinary day",
     "Europe/Berlin",
     {2025, 6, 15, 10},
     0,
     "2025-06-16T00:00:00.000000",
     {2025, 6, 15, 22}},
    {"a microsecond before midnight",
     "Europe/Berlin",
     {2025, 6, 15, 23, 59, 59, 999},
     999,
     "2025-06-16T00:00:00.000000",
     {2025, 6, 15, 22}},
    {"a day of 23 hours",
     "Europe/Berlin",
     {2025, 3, 30, 1},
     0,
     "2025-03-31T00:00:00.000000",
     {2025, 3, 30, 22}},
    {"the day before a skipped day",
     "Pacific/Apia",
     {2011, 12, 29, 15, 32, 36},
     0,
     "2011-12-31T00:00:00.000000",
     {2011, 12, 30, 10}},
    {"the day before a skipped day, going east",
     "Pacific/Kiritimati",
     {1994, 12, 30, 20},
     0,
     "1995-01-01T00:00:00.000000",
     {1994, 12, 31, 10}},
    {"a midnight in a half-hour gap",
     "Australia/Lord_Howe",
     {1981, 2, 28, 23, 30},
     0,
     "1981-03-01T00:30:00.000000",
     {1981, 2, 28, 14}},
    {"a repeated midnight: the first one",
     "Europe/Berlin",
     {1916, 9, 30},
     0,
     "1916-10-01T00:00:00.000000",
     {1916, 9, 30, 22}},
    {"within the repeated hour after midnight",
     "Europe/Berlin",
     {1916, 10, 1, 0, 30},
     kMicrosecondsPerHour,
     "1916-10-02T00:00:00.000000",
     {1916, 10, 1, 23}},
    {"the repeated hour before midnight, second pass",
     "America/Santiago",
     {2024, 4, 6, 23, 30},
     kMicrosecondsPerHour,
     "2024-04-07T00:00:00.000000",
     {2024, 4, 7, 4}},
    {"clocks back across midnight, first pass",
     testing::kClocksBackAcrossMidnight,
     {2025, 10, 25, 23, 30},
     0,
     "2025-10-26T00:00:00.000000",
     {2025, 10, 25, 21}},
    {"clocks back across midnight, second pass",
     testing::kClocksBackAcrossMidnight,
     {2025, 10, 25, 23, 30},
     2 * kMicrosecondsPerHour,
     "2025-10-26T00:00:00.000000",
     {2025, 10, 25, 23}},
};

INSTANTIATE_TEST_SUITE_P(Table, StartOfNextDay, ::testing::ValuesIn(kNextDayCases));

TEST(LocalDateTime, WeekdayIsIsoNumbered)
{
    ScopedTimeZone tz("Europe/Berlin");
    EXPECT_EQ(LocalDateTime::fromFields(1900, 1, 1).weekday(), 1); // a Monday
    EXPECT_EQ(LocalDateTime::fromFields(2000, 1, 1).weekday(), 6); // a Saturday
    // Sunday is 7 here, where the C library's `tm_wday` has 0.
    EXPECT_EQ(LocalDateTime::fromFields(2025, 6, 15).weekday(), 7); // a Sunday
}

TEST(LocalDateTime, LocalDaysFollowSummerTime)
{
    ScopedTimeZone tz("Europe/Berlin");
    const auto spring = LocalDateTime::fromFields(2025, 3, 30);
    const auto autumn = LocalDateTime::fromFields(2025, 10, 26);
    // The difference is elapsed time, not a count of dates: midnight on 30 March is 23:00 UTC the
    // evening before, and the next midnight is 22:00 UTC, 23 hours later.
    EXPECT_EQ(LocalDateTime::fromFields(2025, 3, 31).difference(spring), 23 * kMicrosecondsPerHour);
    EXPECT_EQ(LocalDateTime::fromFields(2025, 10, 27).difference(autumn),
              25 * kMicrosecondsPerHour);

    // Adding elapsed time reads the fields in force at the new instant.
    EXPECT_EQ(spring.add(24 * kMicrosecondsPerHour).toString(), "2025-03-31T01:00:00.000000");
    // This day has 25 hours, so 24 hours after its midnight it is still the same date.
    EXPECT_EQ(autumn.add(24 * kMicrosecondsPerHour).toString(), "2025-10-26T23:00:00.000000");
}

TEST(LocalDateTime, SameFieldsDifferentZonesAreDifferentInstants)
{
    std::int64_t inBerlin = 0;
    std::int64_t inRiyadh = 0;
    {
        // Each zone lives in a block of its own, so the first is gone before the second is set;
        // only the plain microsecond counts outlive them.
        ScopedTimeZone tz("Europe/Berlin");
        inBerlin = LocalDateTime::fromFields(2025, 1, 15, 12).microsecondsSinceEpoch();
    }
    {
        ScopedTimeZone tz("Asia/Riyadh");
        inRiyadh = LocalDateTime::fromFields(2025, 1, 15, 12).microsecondsSinceEpoch();
    }
    // Noon in January is 11:00 UTC in Berlin and 09:00 UTC in Riyadh.
    EXPECT_EQ(inBerlin - inRiyadh, 2 * kMicrosecondsPerHour);
}

TEST(LocalDateTime, OrdersAndSubtractsAsInstants)
{
    ScopedTimeZone tz("UTC");
    // One microsecond before the epoch checks rounding towards the past: the second is -1 and the
    // fraction 999999, where a division that truncates towards zero would give second 0 and a
    // negative fraction.
    const auto a = LocalDateTime::fromMicrosecondsSinceEpoch(-1);
    const auto b = LocalDateTime::fromMicrosecondsSinceEpoch(0);
    EXPECT_EQ(a.toString(), "1969-12-31T23:59:59.999999");
    EXPECT_TRUE(a.isBefore(b));
    EXPECT_FALSE(b.isBefore(a));
    EXPECT_FALSE(b.isBefore(b));
    EXPECT_LT(a, b);
    EXPECT_EQ(b.difference(a), 1);
    EXPECT_EQ(a.difference(b), -1);
    EXPECT_EQ(a.add(1), b);
}

TEST(LocalDateTime, OneSecondBeforeTheEpochIsNotAnError)
{
    // time_t -1 is this instant, and the C library's failure value as well.
    ScopedTimeZone tz("UTC");
    // Code that took a -1 result by itself as failure would break on this valid time.
    EXPECT_EQ(LocalDateTime::fromFields(1969, 12, 31, 23, 59, 59).microsecondsSinceEpoch(),
              -kMicrosecondsPerSecond);
}

TEST(LocalDateTime, RefusesAYearOutsideTheRange)
{
    // 2^40 does not fit the `int` that `tm` keeps its year in. Its low 32 bits are all zero, so a
    // silent narrowing would turn it into year 0 instead of throwing. The literal is made 64-bit
    // first because shifting an `int` that far is undefined.
    EXPECT_THROW(LocalDateTime::fromFields(std::int64_t {1} << 40, 1, 1), std::out_of_range);
}

} // namespace
} // namespace kestova
