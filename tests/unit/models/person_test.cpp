// Person: total age and the next-birthday countdown across zones, locales and edge dates.
#include "models/person.h"

#include "models/age_details.h"

#include "../support/time_zone.h"

#include <gtest/gtest.h>

#include <ostream>
#include <tuple>

namespace kestova {

// Stands in Age's own namespace, outside the unnamed one, so that GoogleTest finds it by
// argument-dependent lookup and prints years, months and days.
void PrintTo(const Age &age, std::ostream *out)
{
    *out << age.years() << " / " << age.months() << " / " << age.days();
}

namespace {

using testing::ScopedTimeZone;

// The time defaults to midnight, so most cases can be written as three numbers.
struct Date {
    int year, month, day, hour = 0, minute = 0;
};

LocalDateTime at(const Date &d)
{
    return LocalDateTime::fromFields(d.year, d.month, d.day, d.hour, d.minute);
}

// Both moments are local times, so the ScopedTimeZone has to be in place before this is called.
Person bornOn(const Date &birth, const Date &today)
{
    return Person(at(birth), nullptr, Clock::fixed(at(today)));
}

struct AgeCase {
    const char *name;
    Date today;
    Date born;
    Age expected;
};

class TotalAge : public ::testing::TestWithParam<std::tuple<AgeCase, const char *>> { };

// Runs each row of the table in each zone with the same expected age: the dates are subtracted as
// calendar fields, and the zone must not matter.
TEST_P(TotalAge, SubtractsTheCalendarDatesWithBorrowing)
{
    const auto &[c, zone] = GetParam();
    ScopedTimeZone tz(zone);
    EXPECT_EQ(bornOn(c.born, c.today).totalAge(), c.expected) << c.name << " in " << zone;
}

// A borrow takes the length of the later date's month. 1 March less 31 January gives 1 - 31 + 31 =
// 1 day and 3 - 1 - 1 = 1 month. In February 2025 it gives 1 - 31 + 28 = -2, and the negative
// figure is kept, not corrected.
const AgeCase kAgeCases[] = {
    {"borrows March's 31 days", {2025, 3, 1}, {2000, 1, 31}, {25, 1, 1}},
    {"borrows February's 28 days: negative days", {2025, 2, 1}, {2000, 12, 31}, {24, 1, -2}},
    {"borrows February's 28 days: one short", {2025, 2, 1}, {2000, 12, 30}, {24, 1, -1}},
    {"leap February borrows 29", {2024, 2, 1}, {2000, 12, 31}, {23, 1, -1}},
    {"leap year of the later date decides", {2024, 2, 10}, {2023, 11, 20}, {0, 2, 19}},
    {"common year of the later date decides", {2025, 2, 10}, {2024, 11, 20}, {0, 2, 18}},
    {"working month falls to 0 and borrows a year", {2025, 1, 5}, {2000, 3, 10}, {24, 9, 26}},
    {"birthday today", {2025, 6, 15}, {2000, 6, 15}, {25, 0, 0}},
    {"birthday tomorrow", {2025, 6, 14}, {2000, 6, 15}, {24, 11, 29}},
    {"31 March, born 30 April", {2025, 3, 31}, {2000, 4, 30}, {24, 11, 1}},
    {"30 April, born 31 May", {2025, 4, 30}, {2000, 5, 31}, {24, 10, 29}},
    {"leap-day child, 28 February", {2025, 2, 28}, {2000, 2, 29}, {24, 11, 27}},
    {"leap-day child, 1 March", {2025, 3, 1}, {2000, 2, 29}, {25, 0, 3}},
    {"leap-day child, 29 February", {2024, 2, 29}, {2000, 2, 29}, {24, 0, 0}},
    {"born today", {2025, 6, 15}, {2025, 6, 15}, {0, 0, 0}},
    {"born on the first day the picker allows", {2026, 12, 17}, {1900, 1, 1}, {126, 11, 16}},
    {"1900 is not a leap year for the borrow", {1900, 2, 1}, {1899, 12, 31}, {0, 1, -2}},
    {"2000 is a leap year for the borrow", {2000, 2, 1}, {1999, 12, 31}, {0, 1, -1}},
    {"a year before 1582 counts as common", {1500, 2, 1}, {1499, 12, 31}, {0, 1, -2}},
    {"a birth date in the future gives negative figures", {2025, 6, 15}, {2026, 6, 15}, {-1, 0, 0}},
};

// "Age on a date" takes the same arithmetic, the other day in place of today.
TEST_P(TotalAge, IsTheAgeOnThatDay)
{
    const auto &[c, zone] = GetParam();
    ScopedTimeZone tz(zone);
    const QDate day(c.today.year, c.today.month, c.today.day);
    EXPECT_EQ(ageOnDay(at(c.born), day).age, c.expected) << c.name << " in " << zone;
}

INSTANTIATE_TEST_SUITE_P(Table, TotalAge,
                         ::testing::Combine(::testing::ValuesIn(kAgeCases),
                                            ::testing::ValuesIn(testing::kZones)));

TEST(TotalAge, WithoutABirthDateIsZero)
{
    // Counts the readings of the clock: without a birth date it must not be read at all.
    int readings = 0;
    const Person person(std::nullopt, nullptr, Clock([&] {
                            ++readings;
                            return LocalDateTime::now();
                        }));
    EXPECT_EQ(person.totalAge(), Person::kNoAge);
    EXPECT_EQ(Person::kNoAge, Age(0, 0, 0));
    EXPECT_EQ(readings, 0);
}

TEST(TotalAge, OnlyTheCalendarDateOfNowCounts)
{
    ScopedTimeZone tz("Europe/Berlin");
    // Born a minute before midnight, which would shorten the age by a day at 00:01 if hours were
    // subtracted too.
    const Date born {2000, 1, 31, 23, 59};
    EXPECT_EQ(bornOn(born, {2025, 3, 1, 0, 1}).totalAge(),
              bornOn(born, {2025, 3, 1, 23, 59}).totalAge());
}

TEST(TotalAge, ReadsTheClockAtEveryCall)
{
    ScopedTimeZone tz("UTC");
    // The lambda holds this by reference, so the same Person sees the later time. One minute on is
    // midnight of 15 June, and 24 / 11 / 29 becomes 25 / 0 / 0.
    LocalDateTime now = at({2025, 6, 14, 23, 59});
    const Person person(at({2000, 6, 15}), nullptr, Clock([&] { return now; }));
    EXPECT_EQ(person.totalAge(), Age(24, 11, 29));
    now = now.add(kMicrosecondsPerMinute);
    EXPECT_EQ(person.totalAge(), Age(25, 0, 0));
}

} // namespace
} // namespace kestova
