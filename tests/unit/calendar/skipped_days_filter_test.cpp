// The birth-date field's day filter: days the local zone skipped are refused, the days
// around them and every day of a zone without such a jump are offered.
#include "calendar/skipped_days_filter.h"

#include "../support/time_zone.h"
#include "datepicker/date_picker_dialog_state.h"

#include <gtest/gtest.h>

#include <ostream>

namespace kestova {
namespace {

struct DayCase {
    const char *zone;
    QDate day;
    bool offered;
};

void PrintTo(const DayCase &c, std::ostream *out)
{
    *out << c.zone << " " << c.day.toString(Qt::ISODate).toStdString();
}

class SkippedDaysFilterTest : public ::testing::TestWithParam<DayCase> { };

TEST_P(SkippedDaysFilterTest, RefusesExactlyTheDaysTheZoneSkipped)
{
    const DayCase &c = GetParam();
    testing::ScopedTimeZone zone(c.zone);
    const SkippedDaysFilter filter;
    EXPECT_EQ(filter.isEnabled(c.day), c.offered);
}

INSTANTIATE_TEST_SUITE_P(
    Zones, SkippedDaysFilterTest,
    ::testing::Values(
        // Kiribati's Line Islands moved from UTC-10 to UTC+14 after 30 December 1994.
        DayCase {"Pacific/Kiritimati", QDate(1994, 12, 30), true},
        DayCase {"Pacific/Kiritimati", QDate(1994, 12, 31), false},
        DayCase {"Pacific/Kiritimati", QDate(1995, 1, 1), true},
        // Samoa went from UTC-10 to UTC+14 after 29 December 2011.
        DayCase {"Pacific/Apia", QDate(2011, 12, 29), true},
        DayCase {"Pacific/Apia", QDate(2011, 12, 30), false},
        DayCase {"Pacific/Apia", QDate(2011, 12, 31), true},
        // A spring-forward night loses an hour, not the day.
        DayCase {"Europe/Berlin", QDate(2024, 3, 31), true},
        DayCase {"America/Sao_Paulo", QDate(2018, 11, 4), true},
        // Elsewhere the same dates are ordinary days.
        DayCase {"UTC", QDate(1994, 12, 31), true}, DayCase {"UTC", QDate(2011, 12, 30), true}));

// In the picker the skipped day is a cell that cannot be chosen, and an initial day on it
// moves to the next day the zone kept.
TEST(SkippedDaysFilterInPicker, SkippedDayIsNeitherPickableNorInitial)
{
    testing::ScopedTimeZone zone("Pacific/Apia");
    SkippedDaysFilter filter;
    DatePickerDialogState state;
    state.setDayFilter(&filter);
    state.reset(QDate(2011, 12, 30), QDate(1900, 1, 1), QDate(2024, 3, 15), QDate(2024, 3, 15));
    EXPECT_FALSE(state.isPickable(QDate(2011, 12, 30)));
    EXPECT_TRUE(state.isPickable(QDate(2011, 12, 29)));
    EXPECT_EQ(state.selectedDate(), QDate(2011, 12, 31));
}

} // namespace
} // namespace kestova
