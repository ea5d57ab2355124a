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

} // namespace
} // namespace kestova
