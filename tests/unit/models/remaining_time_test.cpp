// Person::remainingTimeToNextBirthDay: months and days on the calendar, the rest of today.
#include "models/person.h"

#include "../support/time_zone.h"

#include <gtest/gtest.h>

#include <ostream>
#include <tuple>
#include <vector>

namespace kestova {

void PrintTo(const RemainingTime &t, std::ostream *out)
{
    *out << t.months() << " / " << t.days() << " / " << t.hours() << " / " << t.minutes() << " / "
         << t.seconds();
}

namespace {

using testing::ScopedTimeZone;

struct Moment {
    int year, month, day, hour = 0, minute = 0, second = 0, millisecond = 0, microsecond = 0;
};

LocalDateTime at(const Moment &m)
{
    return LocalDateTime::fromFields(m.year, m.month, m.day, m.hour, m.minute, m.second,
                                     m.millisecond, m.microsecond);
}

struct CountdownCase {
    const char *name;
    Moment now;
    Moment born;
    RemainingTime expected;
};

// Days of ordinary length: the figures are the same in every zone.
class Countdown : public ::testing::TestWithParam<std::tuple<CountdownCase, const char *>> { };

TEST_P(Countdown, CountsMonthsDaysAndTheRestOfToday)
{
    const auto &[c, zone] = GetParam();
    ScopedTimeZone tz(zone);
    const Person person(at(c.born), nullptr, Clock::fixed(at(c.now)));
    EXPECT_EQ(person.remainingTimeToNextBirthDay(), c.expected) << c.name << " in " << zone;
}

const CountdownCase kCountdownCases[] = {
    {"birthday today: a whole year is 11 months 30 days",
     {2025, 6, 15, 10},
     {2000, 6, 15},
     {11, 30, 14, 0, 0}},
    {"birthday tomorrow", {2025, 6, 14, 10}, {2000, 6, 15}, {0, 0, 14, 0, 0}},
    {"a whole month away", {2025, 6, 9, 10}, {2000, 7, 9}, {1, 0, 14, 0, 0}},
    {"no day is taken from a difference of 0 days",
     {2025, 6, 9, 10},
     {2000, 7, 10},
     {1, 0, 14, 0, 0}},
    {"borrow of March's length, seconds truncate",
     {2025, 1, 20, 18, 30, 15, 250},
     {2000, 3, 5},
     {1, 15, 5, 29, 44}},
    {"exactly at midnight the hours read 24", {2025, 5, 20}, {1990, 8, 7}, {2, 17, 24, 0, 0}},
    {"a microsecond before the birthday",
     {2025, 12, 31, 23, 59, 59, 999, 999},
     {2000, 1, 1},
     {0, 0, 0, 0, 0}},
    {"leap-day child on 28 February", {2025, 2, 28, 12}, {2000, 2, 29}, {0, 3, 12, 0, 0}},
    {"leap-day child on 29 February", {2024, 2, 29, 12}, {2000, 2, 29}, {11, 30, 12, 0, 0}},
    {"leap-day child on 1 March", {2025, 3, 1, 12}, {2000, 2, 29}, {11, 30, 12, 0, 0}},
    {"born today", {2025, 6, 15, 20, 15, 30}, {2025, 6, 15}, {11, 30, 3, 44, 30}},
    {"next birthday in the next year", {2025, 11, 3, 8}, {1999, 2, 14}, {3, 10, 16, 0, 0}},
};

INSTANTIATE_TEST_SUITE_P(Table, Countdown,
                         ::testing::Combine(::testing::ValuesIn(kCountdownCases),
                                            ::testing::ValuesIn(testing::kZones)));

// Days of 23 and 25 hours: the clock part is elapsed time until the next local
// midnight, not 24 minus the hour on the clock face.
TEST(CountdownAcrossSummerTime, HoursAreElapsedTimeUntilTheComingMidnight)
{
    ScopedTimeZone tz("Europe/Berlin"); // 2025-03-30 has 23 hours, 2025-10-26 has 25
    const Moment born {2000, 1, 1};
    const struct {
        const char *name;
        Moment now;
        RemainingTime expected;
    } cases[] = {
        {"short day, before the change", {2025, 3, 30, 0, 30}, {9, 1, 22, 30, 0}},
        {"short day, after the change", {2025, 3, 30, 12}, {9, 1, 12, 0, 0}},
        {"evening before the short day", {2025, 3, 29, 23, 30}, {9, 2, 0, 30, 0}},
        {"long day, in its first hour", {2025, 10, 26, 0, 10}, {2, 5, 24, 50, 0}},
        {"long day, after the change", {2025, 10, 26, 12}, {2, 5, 12, 0, 0}},
        {"evening before the long day", {2025, 10, 25, 23, 30}, {2, 6, 0, 30, 0}},
    };
    for (const auto &c : cases) {
        const Person person(at(born), nullptr, Clock::fixed(at(c.now)));
        EXPECT_EQ(person.remainingTimeToNextBirthDay(), c.expected) << c.name;
    }
}

struct OffsetChangeCountdownCase {
    const char *name;
    const char *zone;
    Moment now;
    TimeSpan later; // added to `now`: a reading in the second pass of a repeated time
    Moment born;
    RemainingTime expected;
};

void PrintTo(const OffsetChangeCountdownCase &c, std::ostream *out)
{
    *out << c.name << " (" << c.zone << ")";
}

// Zones whose offset jumps at or across midnight, each case run in every state an
// earlier conversion can leave glibc's mktime in.
class CountdownAcrossOffsetChanges : public ::testing::TestWithParam<OffsetChangeCountdownCase> { };

TEST_P(CountdownAcrossOffsetChanges, RunsToTheComingMidnightWhateverCameBefore)
{
    const OffsetChangeCountdownCase &c = GetParam();
    ScopedTimeZone tz(c.zone);
    const Person person(at(c.born), nullptr, Clock::fixed(at(c.now).add(c.later)));
    for (const auto last : testing::kLastConversions) {
        testing::convertWithMktime(last, c.now.year, c.now.month, c.now.day);
        EXPECT_EQ(person.remainingTimeToNextBirthDay(), c.expected) << describe(last);
    }
}

const OffsetChangeCountdownCase kOffsetChangeCountdownCases[] = {
    // 30 December 2011 never happened in Apia: its coming midnight is the first instant
    // of 31 December, 8 h 27 min 23.75 s after this reading.
    {"the day before Apia's skipped day",
     "Pacific/Apia",
     {2011, 12, 29, 15, 32, 36, 250},
     0,
     {1997, 1, 2},
     {0, 3, 8, 27, 23}},
    {"the day before Kiritimati's skipped day",
     "Pacific/Kiritimati",
     {1994, 12, 30, 20},
     0,
     {1980, 6, 15},
     {5, 14, 4, 0, 0}},
    // Midnight and the birthday fall into the half-hour gap: both are 00:30.
    {"a birthday in Lord Howe's half-hour gap",
     "Australia/Lord_Howe",
     {1981, 2, 28, 23, 30},
     0,
     {1907, 3, 1},
     {0, 3, 0, 30, 0}},
    {"a midnight gap",
     "America/Santiago",
     {2024, 9, 7, 23, 30},
     0,
     {2000, 1, 1},
     {3, 24, 0, 30, 0}},
    // 1 October 1916 began twice in Berlin; the countdown runs to the first time.
    {"the day before a repeated midnight",
     "Europe/Berlin",
     {1916, 9, 30},
     0,
     {1900, 1, 1},
     {3, 1, 24, 0, 0}},
    {"the repeated hour after midnight, second pass",
     "Europe/Berlin",
     {1916, 10, 1, 0, 30},
     kMicrosecondsPerHour,
     {1900, 1, 1},
     {3, 0, 23, 30, 0}},
    {"the repeated hour before midnight, second pass",
     "America/Santiago",
     {2024, 4, 6, 23, 30},
     kMicrosecondsPerHour,
     {2000, 1, 1},
     {8, 25, 0, 30, 0}},
    // Sunday's midnight passed once at 21:00 UTC; this reading is 23:30 again, at 22:30.
    {"clocks back across midnight, second pass",
     testing::kClocksBackAcrossMidnight,
     {2025, 10, 25, 23, 30},
     2 * kMicrosecondsPerHour,
     {2000, 1, 1},
     {2, 6, 0, 30, 0}},
};

INSTANTIATE_TEST_SUITE_P(Table, CountdownAcrossOffsetChanges,
                         ::testing::ValuesIn(kOffsetChangeCountdownCases));

TEST(Countdown, WithoutABirthDateIsZeroAndReadsNoClock)
{
    int readings = 0;
    const Person person(std::nullopt, nullptr, Clock([&] {
                            ++readings;
                            return LocalDateTime::now();
                        }));
    EXPECT_EQ(person.remainingTimeToNextBirthDay(), Person::kNoRemainingTime);
    EXPECT_EQ(Person::kNoRemainingTime, RemainingTime(0, 0, 0, 0, 0));
    EXPECT_EQ(readings, 0);
}

// The four steps read the clock one after another; the last reading alone decides
// the time left until midnight.
TEST(Countdown, TakesFourSeparateClockReadings)
{
    ScopedTimeZone tz("UTC");
    const LocalDateTime first = at({2025, 6, 15, 10});
    std::vector<LocalDateTime> readings;
    const Person person(at({2000, 6, 15}), nullptr, Clock([&] {
                            readings.push_back(
                                first.add(static_cast<TimeSpan>(readings.size()) * 750 * 1000));
                            return readings.back();
                        }));
    // The fourth reading is 2.25 s after the first: 13:59:57.75 to midnight.
    EXPECT_EQ(person.remainingTimeToNextBirthDay(), RemainingTime(11, 30, 13, 59, 57));
    EXPECT_EQ(readings.size(), 4u);
}

// Around midnight the readings straddle two days; each step uses its own.
TEST(Countdown, ReadingsThatStraddleMidnight)
{
    ScopedTimeZone tz("UTC");
    // The first two readings fall on the eve of the birthday, the last two on the day.
    const LocalDateTime eve = at({2025, 6, 14, 23, 59, 59, 999});
    std::vector<LocalDateTime> readings;
    const Person person(at({2000, 6, 15}), nullptr, Clock([&] {
                            readings.push_back(readings.size() < 2 ? eve : eve.add(2000));
                            return readings.back();
                        }));
    // Completed years are 24 on the eve, so the next birthday is tomorrow: 0 / 0; the
    // clock part comes from the day of the birthday itself.
    EXPECT_EQ(person.remainingTimeToNextBirthDay(), RemainingTime(0, 0, 23, 59, 59));
}

// The fourth reading lands 2 s past the midnight that the third one saw coming; the
// clock part then reads zero, not the 59 min 58 s a negative remainder would give.
TEST(Countdown, AFourthReadingPastMidnightReadsAsMidnight)
{
    ScopedTimeZone tz("UTC");
    const LocalDateTime eve = at({2025, 6, 14, 23, 59, 59});
    std::vector<LocalDateTime> readings;
    const Person person(at({2000, 6, 15}), nullptr, Clock([&] {
                            readings.push_back(
                                readings.size() < 3 ? eve : eve.add(3 * kMicrosecondsPerSecond));
                            return readings.back();
                        }));
    EXPECT_EQ(person.remainingTimeToNextBirthDay(), RemainingTime(0, 0, 0, 0, 0));
    EXPECT_EQ(readings.size(), 4u);
}

} // namespace
} // namespace kestova
