#include "time/local_date_time.h"

#include "../support/time_zone.h"

#include <gtest/gtest.h>

#include <ctime>
#include <tuple>

namespace kestova {
namespace {

using testing::ScopedTimeZone;

struct FieldCase {
    const char *name;
    std::int64_t year, month, day, hour, minute, second, millisecond, microsecond;
    const char *expected;
};

class LocalDateTimeFields : public ::testing::TestWithParam<std::tuple<FieldCase, const char *>> {
};

TEST_P(LocalDateTimeFields, CarriesOverflowIntoTheNextUnit)
{
    const auto &[c, zone] = GetParam();
    ScopedTimeZone tz(zone);
    const auto value = LocalDateTime::fromFields(c.year, c.month, c.day, c.hour, c.minute, c.second,
                                                 c.millisecond, c.microsecond);
    EXPECT_EQ(value.toString(), c.expected) << c.name << " in " << zone;
}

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

INSTANTIATE_TEST_SUITE_P(Table, LocalDateTimeFields,
                         ::testing::Combine(::testing::ValuesIn(kFieldCases),
                                            ::testing::ValuesIn(testing::kZones)));

// Building from fields must land on the instant mktime chooses, also in the hours
// around a change of offset: gaps, repeated hours, a zone whose summer time starts at
// midnight, half-hour changes and a day skipped altogether.
TEST(LocalDateTime, FromFieldsAgreesWithMktimeAroundEveryOffsetChange)
{
    const struct {
        const char *zone;
        int year;
        int month;
        int firstDay;
        int days;
    } windows[] = {
        {"Europe/Berlin", 2025, 3, 29, 3},      {"Europe/Berlin", 2025, 10, 25, 3},
        {"America/New_York", 2025, 3, 8, 3},    {"America/New_York", 2025, 11, 1, 3},
        {"Australia/Sydney", 2025, 4, 5, 3},    {"Australia/Sydney", 2025, 10, 4, 3},
        {"America/Santiago", 2024, 9, 6, 4},    {"America/Santiago", 2024, 4, 5, 3},
        {"Australia/Lord_Howe", 2025, 4, 5, 3}, {"Pacific/Apia", 2011, 12, 28, 5},
        {"Asia/Riyadh", 2025, 6, 1, 2},         {"Europe/Berlin", 1945, 5, 23, 3},
    };
    for (const auto &w : windows) {
        ScopedTimeZone tz(w.zone);
        for (int day = w.firstDay; day < w.firstDay + w.days; ++day) {
            for (int minute = 0; minute < 24 * 60; minute += 15) {
                std::tm fields {};
                fields.tm_year = w.year - 1900;
                fields.tm_mon = w.month - 1;
                fields.tm_mday = day;
                fields.tm_hour = minute / 60;
                fields.tm_min = minute % 60;
                fields.tm_isdst = -1;
                const std::int64_t expected = std::int64_t {std::mktime(&fields)};
                const auto value
                    = LocalDateTime::fromFields(w.year, w.month, day, minute / 60, minute % 60);
                ASSERT_EQ(value.microsecondsSinceEpoch(), expected * kMicrosecondsPerSecond)
                    << w.zone << " " << w.year << "-" << w.month << "-" << day << " minute "
                    << minute;
            }
        }
    }
}

TEST(LocalDateTime, WeekdayIsIsoNumbered)
{
    ScopedTimeZone tz("Europe/Berlin");
    EXPECT_EQ(LocalDateTime::fromFields(1900, 1, 1).weekday(), 1); // a Monday
    EXPECT_EQ(LocalDateTime::fromFields(2000, 1, 1).weekday(), 6); // a Saturday
    EXPECT_EQ(LocalDateTime::fromFields(2025, 6, 15).weekday(), 7); // a Sunday
}

TEST(LocalDateTime, LocalDaysFollowSummerTime)
{
    ScopedTimeZone tz("Europe/Berlin");
    const auto spring = LocalDateTime::fromFields(2025, 3, 30);
    const auto autumn = LocalDateTime::fromFields(2025, 10, 26);
    EXPECT_EQ(LocalDateTime::fromFields(2025, 3, 31).difference(spring), 23 * kMicrosecondsPerHour);
    EXPECT_EQ(LocalDateTime::fromFields(2025, 10, 27).difference(autumn),
              25 * kMicrosecondsPerHour);

    // Adding elapsed time reads the fields in force at the new instant.
    EXPECT_EQ(spring.add(24 * kMicrosecondsPerHour).toString(), "2025-03-31T01:00:00.000000");
    EXPECT_EQ(autumn.add(24 * kMicrosecondsPerHour).toString(), "2025-10-26T23:00:00.000000");
}

TEST(LocalDateTime, SameFieldsDifferentZonesAreDifferentInstants)
{
    std::int64_t inBerlin = 0;
    std::int64_t inRiyadh = 0;
    {
        ScopedTimeZone tz("Europe/Berlin");
        inBerlin = LocalDateTime::fromFields(2025, 1, 15, 12).microsecondsSinceEpoch();
    }
    {
        ScopedTimeZone tz("Asia/Riyadh");
        inRiyadh = LocalDateTime::fromFields(2025, 1, 15, 12).microsecondsSinceEpoch();
    }
    EXPECT_EQ(inBerlin - inRiyadh, 2 * kMicrosecondsPerHour);
}

TEST(LocalDateTime, OrdersAndSubtractsAsInstants)
{
    ScopedTimeZone tz("UTC");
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
    // mktime answers -1 both for this instant and for failure.
    ScopedTimeZone tz("UTC");
    EXPECT_EQ(LocalDateTime::fromFields(1969, 12, 31, 23, 59, 59).microsecondsSinceEpoch(),
              -kMicrosecondsPerSecond);
}

TEST(LocalDateTime, RefusesAYearOutsideTheRange)
{
    EXPECT_THROW(LocalDateTime::fromFields(std::int64_t {1} << 40, 1, 1), std::out_of_range);
}

} // namespace
} // namespace kestova
