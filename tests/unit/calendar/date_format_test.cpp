// CLDR date texts: names and digits of each language in every zone, and the formatter cache.
#include "calendar/date_format.h"

#include "../support/time_zone.h"

#include <gtest/gtest.h>

#include <ostream>

#include <tuple>

namespace kestova {
namespace {

using testing::ScopedTimeZone;

struct FormatCase {
    int year, month, day;
    const char16_t *pattern;
    const char16_t *language;
    const char16_t *expected;
};

void PrintTo(const FormatCase &c, std::ostream *out)
{
    *out << c.year << "-" << c.month << "-" << c.day << " "
         << QString::fromUtf16(c.pattern).toStdString() << " "
         << QString::fromUtf16(c.language).toStdString();
}

// The local calendar fields decide the text, whatever the zone: midnight in a zone
// far from UTC is another day there.
class DateFormatting : public ::testing::TestWithParam<std::tuple<FormatCase, const char *>> { };

TEST_P(DateFormatting, UsesCldrNamesAndDigitsOfTheLanguage)
{
    const auto &[c, zone] = GetParam();
    ScopedTimeZone tz(zone);
    const LocalDateTime date = LocalDateTime::fromFields(c.year, c.month, c.day);
    EXPECT_EQ(DateFormat::format(date, c.pattern, c.language), QString::fromUtf16(c.expected))
        << zone;
}

const FormatCase kFormatCases[] = {
    {1937, 3, 14, u"EEEE", u"en", u"Sunday"},
    {1937, 3, 14, u"EEEE", u"ar", u"الأحد"},
    {1937, 3, 13, u"EEEE", u"en", u"Saturday"},
    {1937, 3, 13, u"EEEE", u"ar", u"السبت"},
    {1900, 1, 1, u"EEEE", u"en", u"Monday"},
    {1900, 1, 1, u"EEEE", u"ar", u"الاثنين"},
    {1990, 3, 5, u"d MMMM, yyy", u"en", u"5 March, 1990"},
    {1990, 3, 5, u"d MMMM, yyy", u"ar", u"\u0665 مارس, \u0661\u0669\u0669\u0660"},
    {2024, 12, 31, u"d MMMM, yyy", u"en", u"31 December, 2024"},
    {2000, 2, 29, u"d MMMM, yyy", u"ar", u"\u0662\u0669 فبراير, \u0662\u0660\u0660\u0660"},
};

INSTANTIATE_TEST_SUITE_P(AllZones, DateFormatting,
                         ::testing::Combine(::testing::ValuesIn(kFormatCases),
                                            ::testing::ValuesIn(testing::kZones)));

TEST(DateFormatCache, KeepsFormattersApartByLanguageAndPattern)
{
    // Alternating requests catch a cache keyed on only one of the two.
    const LocalDateTime date = LocalDateTime::fromFields(1937, 3, 14);
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(DateFormat::format(date, DateFormat::kWeekday, u"en"), u"Sunday");
        EXPECT_EQ(DateFormat::format(date, DateFormat::kWeekday, u"ar"), u"الأحد");
        EXPECT_EQ(DateFormat::format(date, DateFormat::kDateField, u"en"), u"14 March, 1937");
    }
}

// Samoa went from 29 to 31 December 2011: no local instant has the 30th's fields, but
// the calendar day still has its name.
TEST(DateFormatCalendarDay, NamesADayTheLocalZoneSkipped)
{
    ScopedTimeZone tz("Pacific/Apia");
    EXPECT_EQ(DateFormat::format(2011, 12, 30, DateFormat::kDateField, u"en"),
              u"30 December, 2011");
    EXPECT_EQ(DateFormat::format(2011, 12, 30, DateFormat::kWeekday, u"ar"), u"الجمعة");
}

struct SkeletonCase {
    const char16_t *skeleton;
    const char16_t *language;
    const char16_t *pattern;
};

class BestPattern : public ::testing::TestWithParam<SkeletonCase> { };

TEST_P(BestPattern, OrdersAndPunctuatesTheFieldsAsTheLanguageDoes)
{
    const SkeletonCase &c = GetParam();
    EXPECT_EQ(DateFormat::bestPattern(c.skeleton, c.language), QString::fromUtf16(c.pattern));
}

const SkeletonCase kSkeletonCases[] = {
    {u"MMMEd", u"en", u"EEE, MMM d"},
    {u"MMMEd", u"ar", u"EEE، d MMM"},
    {u"yMMMM", u"en", u"MMMM y"},
    {u"yMMMMEEEEd", u"ar", u"EEEE، d MMMM y"},
};

INSTANTIATE_TEST_SUITE_P(Skeletons, BestPattern, ::testing::ValuesIn(kSkeletonCases));

TEST(FirstDayOfWeek, FollowsTheLanguagesLikelyRegion)
{
    EXPECT_EQ(DateFormat::firstDayOfWeek(u"en"), 7); // Sunday, as in the United States
    EXPECT_EQ(DateFormat::firstDayOfWeek(u"ar"), 6); // Saturday, as in Egypt
}

} // namespace
} // namespace kestova
