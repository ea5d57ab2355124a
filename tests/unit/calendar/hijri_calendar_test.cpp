// The Hijri conversion against the month-start table, and the rendering in both languages.
#include "calendar/hijri_calendar.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace kestova {

// Sits outside the unnamed namespace because GoogleTest finds PrintTo by argument-dependent lookup
// in the namespace of HijriDate, and that lookup does not enter the unnamed namespace. Moved down
// there, it would be passed over and a mismatch would be reported without a readable date.
void PrintTo(const HijriDate &date, std::ostream *out)
{
    *out << date.year << "-" << date.month << "-" << date.day;
}

namespace {

using Language = HijriCalendar::Language;

struct GregorianDate {
    int year, month, day;
};

// An expected value of nullopt stands for a Gregorian day the table does not cover.
struct ConversionCase {
    const char *name;
    GregorianDate gregorian;
    std::optional<HijriDate> expected;
};

// Without a PrintTo, GoogleTest shows such a struct as raw bytes, so the name is what identifies a
// failing case.
void PrintTo(const ConversionCase &c, std::ostream *out)
{
    *out << c.name;
}

class HijriConversion : public ::testing::TestWithParam<ConversionCase> { };

TEST_P(HijriConversion, FollowsTheMonthStartTable)
{
    const ConversionCase &c = GetParam();
    // Both sides are optionals, so one assertion covers converted days and refused ones alike.
    EXPECT_EQ(HijriCalendar::fromGregorian(c.gregorian.year, c.gregorian.month, c.gregorian.day),
              c.expected)
        << c.name;
}

// The dates hang together by day counts: 14 March 1937 is day 1, so 28 days later 11 April is day
// 29, 12 April opens month 2, and 20 April, eight days on, is its day 9.
INSTANTIATE_TEST_SUITE_P(
    Edges, HijriConversion,
    ::testing::Values(
        ConversionCase {"the first day of the table", {1937, 3, 14}, HijriDate {1356, 1, 1}},
        ConversionCase {"the day before the table", {1937, 3, 13}, std::nullopt},
        ConversionCase {"the earliest date the field allows", {1900, 1, 1}, std::nullopt},
        ConversionCase {"the last day of the first month", {1937, 4, 11}, HijriDate {1356, 1, 29}},
        ConversionCase {
            "the second month starts 29 days on", {1937, 4, 12}, HijriDate {1356, 2, 1}},
        ConversionCase {"a one-digit day", {1937, 4, 20}, HijriDate {1356, 2, 9}},
        ConversionCase {"the last day of 1500", {2077, 11, 16}, HijriDate {1500, 12, 30}},
        ConversionCase {"the closing row is past the end", {2077, 11, 17}, std::nullopt},
        ConversionCase {"far past the end", {2300, 1, 1}, std::nullopt}));

struct MonthRow {
    int hijriYear;
    int hijriMonth;
    // A day count rather than calendar fields, so that adding days crosses month and year ends by
    // itself.
    std::chrono::sys_days firstDay;
    int length; // 0 on the closing row
};

// Reads the shipped TSV independently of the build's generator.
std::vector<MonthRow> readMonthStarts()
{
    // If the file cannot be opened, the loop never runs and the result is empty; the row count
    // asserted by both callers turns that into a failure.
    std::ifstream in(KESTOVA_MONTH_STARTS_TSV);
    std::vector<MonthRow> rows;
    std::string line;
    while (std::getline(in, line)) {
        // Blank lines, comments and the header carry no row. Searching backwards from position 0
        // can match only at the start of the line, so this rfind is a prefix test.
        if (line.empty() || line[0] == '#' || line.rfind("hijri_year", 0) == 0)
            continue;
        std::istringstream fields(line);
        MonthRow row {};
        int y = 0, m = 0, d = 0;
        char dash1 = 0, dash2 = 0;
        // The two char variables consume the hyphens of the date. Without them the extraction
        // would take "-03" as the number -3.
        fields >> row.hijriYear >> row.hijriMonth >> y >> dash1 >> m >> dash2 >> d;
        // The closing row has no length, so this extraction fails and 0 marks the row. The failure
        // stays with this line, since each line gets its own stream.
        if (!(fields >> row.length))
            row.length = 0;
        row.firstDay = std::chrono::year {y} / m / d;
        rows.push_back(row);
    }
    return rows;
}

// Splits a day count into the three ints that fromGregorian takes. Month and day convert
// explicitly to unsigned only, hence the double casts.
std::optional<HijriDate> convert(std::chrono::sys_days day)
{
    const std::chrono::year_month_day ymd {day};
    return HijriCalendar::fromGregorian(static_cast<int>(ymd.year()),
                                        static_cast<int>(static_cast<unsigned>(ymd.month())),
                                        static_cast<int>(static_cast<unsigned>(ymd.day())));
}

// Shares its name with the fixture above without a clash, because the parameterized tests run
// under the suite name "Edges/HijriConversion".
TEST(HijriConversion, EveryMonthOfTheTableRunsFromDayOneToItsLength)
{
    const std::vector<MonthRow> rows = readMonthStarts();
    // The years 1356 to 1500 make 145 times 12, or 1740 months, and the closing row is one more.
    // Being an ASSERT, it also keeps an empty vector from reaching rows.back() below.
    ASSERT_EQ(rows.size(), 1741u);
    // Stops one short of the end, because the closing row has no length to check.
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        const MonthRow &row = rows[i];
        // A length of 0 inside the table would make the check of the last day look at the day
        // before the month.
        ASSERT_GT(row.length, 0) << "row " << i;
        EXPECT_EQ(convert(row.firstDay), (HijriDate {row.hijriYear, row.hijriMonth, 1}))
            << "first day of row " << i;
        // The first day counts as day 1, so a month of 29 days ends 28 days after its start.
        EXPECT_EQ(convert(row.firstDay + std::chrono::days {row.length - 1}),
                  (HijriDate {row.hijriYear, row.hijriMonth, row.length}))
            << "last day of row " << i;
    }
    EXPECT_EQ(convert(rows.back().firstDay), std::nullopt) << "the closing row";
}

// Wrapped in an optional to compare directly with toGregorian, which answers nullopt for a day it
// does not cover.
std::optional<QDate> qdate(std::chrono::sys_days day)
{
    const std::chrono::year_month_day ymd {day};
    return QDate(static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
                 static_cast<int>(static_cast<unsigned>(ymd.day())));
}

// The way back, read against the same rows: each day of a month, the day after its last,
// and the months just outside the table.
TEST(HijriToGregorian, EveryMonthOfTheTableMapsBackDayByDay)
{
    const std::vector<MonthRow> rows = readMonthStarts();
    ASSERT_EQ(rows.size(), 1741u);
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        const MonthRow &row = rows[i];
        EXPECT_EQ(HijriCalendar::monthLength(row.hijriYear, row.hijriMonth), row.length)
            << "row " << i;
        // The ASSERT ends the test at the first wrong day; an EXPECT could repeat one shifted
        // month for every later day of the table.
        for (int day = 1; day <= row.length; ++day)
            ASSERT_EQ(HijriCalendar::toGregorian({row.hijriYear, row.hijriMonth, day}),
                      qdate(row.firstDay + std::chrono::days {day - 1}))
                << "row " << i << " day " << day;
        // A day past the month's length must be refused, not carried over into day 1 of the next
        // month.
        EXPECT_EQ(HijriCalendar::toGregorian({row.hijriYear, row.hijriMonth, row.length + 1}),
                  std::nullopt)
            << "row " << i;
    }
    EXPECT_EQ(HijriCalendar::firstCoveredDay(), qdate(rows.front().firstDay));
    // The closing row starts on 17 November 2077, so the last covered day is the 16th.
    EXPECT_EQ(HijriCalendar::lastCoveredDay(), qdate(rows.back().firstDay - std::chrono::days {1}));
    for (const HijriDate outside :
         {HijriDate {1355, 12, 1}, HijriDate {1501, 1, 1}, HijriDate {1400, 0, 1},
          HijriDate {1400, 13, 1}, HijriDate {1400, 1, 0}}) {
        EXPECT_EQ(HijriCalendar::toGregorian(outside), std::nullopt);
        // The entry with day 0 names a real month, 1400-1, which does have a length; only the
        // entries whose year or month is outside can expect nullopt here.
        if (outside.day > 0) {
            EXPECT_EQ(HijriCalendar::monthLength(outside.year, outside.month), std::nullopt);
        }
    }
}

struct RenderCase {
    HijriDate date;
    Language language;
    const char16_t *expected;
};

void PrintTo(const RenderCase &c, std::ostream *out)
{
    // Picks the HijriDate overload, so the case reads like "1356-1-1 ar".
    PrintTo(c.date, out);
    *out << (c.language == Language::Arabic ? " ar" : " en");
}

class HijriRendering : public ::testing::TestWithParam<RenderCase> { };

TEST_P(HijriRendering, SubstitutesDayMonthNameAndYear)
{
    const RenderCase &c = GetParam();
    // The pattern says "dd", yet the expected day is not padded: day 1 gives "1", not "01".
    EXPECT_EQ(HijriCalendar::format(c.date, u"dd MMMM, yyyy", c.language),
              QString::fromUtf16(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    BothLanguages, HijriRendering,
    ::testing::Values(
        RenderCase {{1356, 1, 1}, Language::English, u"1 Muharram, 1356"},
        RenderCase {{1356, 1, 1}, Language::Arabic, u"\u0661 محرم, \u0661\u0663\u0665\u0666"},
        RenderCase {{1356, 1, 29}, Language::English, u"29 Muharram, 1356"},
        RenderCase {
            {1420, 9, 30}, Language::Arabic, u"\u0663\u0660 رمضان, \u0661\u0664\u0662\u0660"},
        // A name holding a pattern letter (the 'd' of Qi'dah) stays intact.
        RenderCase {{1400, 11, 5}, Language::English, u"5 Dhu Al-Qi'dah, 1400"},
        RenderCase {{1500, 12, 30}, Language::English, u"30 Dhu Al-Hijjah, 1500"},
        RenderCase {{1445, 3, 12}, Language::English, u"12 Rabi' Al-Awwal, 1445"},
        RenderCase {{1445, 3, 12},
                    Language::Arabic,
                    u"\u0661\u0662 ربيع الاول, \u0661\u0664\u0664\u0665"}));

// The letters are written as escapes because the look-alikes are hard to tell apart in an editor.
TEST(HijriMonthNames, KeepTheLettersTheNamesAreWrittenWith)
{
    // Near-identical letters that a retyped name easily swaps for its neighbour.
    EXPECT_TRUE(HijriCalendar::monthName(3, Language::Arabic).contains(u"\u0627\u0644\u0627"))
        << "bare alef in the second word of month 3";
    // Months 5 and 6 share their first word, so its final letter, U+0649, is checked in both.
    EXPECT_TRUE(HijriCalendar::monthName(5, Language::Arabic)
                    .startsWith(u"\u062c\u0645\u0627\u062f\u0649"));
    EXPECT_TRUE(HijriCalendar::monthName(6, Language::Arabic)
                    .startsWith(u"\u062c\u0645\u0627\u062f\u0649"));
    EXPECT_TRUE(HijriCalendar::monthName(5, Language::Arabic).contains(u"\u0627\u0644\u0623"))
        << "alef with hamza above in the second word of month 5";
    EXPECT_EQ(HijriCalendar::monthName(3, Language::English), u"Rabi' Al-Awwal");
    EXPECT_EQ(HijriCalendar::monthName(11, Language::English), u"Dhu Al-Qi'dah");

    // Twelve different names in each language, none missing.
    for (const Language language : {Language::English, Language::Arabic}) {
        QStringList names;
        for (int month = 1; month <= 12; ++month)
            names << HijriCalendar::monthName(month, language);
        // Twelve entries remain only if no two were equal.
        names.removeDuplicates();
        EXPECT_EQ(names.size(), 12);
        // A single empty name would still count as one of twelve different ones, so it is looked
        // for separately.
        EXPECT_FALSE(names.contains(QString()));
    }
}

struct LanguageCodeCase {
    const char *code;
    Language language;
};

void PrintTo(const LanguageCodeCase &c, std::ostream *out)
{
    *out << '"' << c.code << '"';
}

class HijriLanguageOf : public ::testing::TestWithParam<LanguageCodeCase> { };

// Codes other than "ar" fall back to English, as "fr" shows.
TEST_P(HijriLanguageOf, ArabicOnlyForArabic)
{
    const LanguageCodeCase &c = GetParam();
    EXPECT_EQ(HijriCalendar::languageOf(QString::fromLatin1(c.code)), c.language);
}

INSTANTIATE_TEST_SUITE_P(Codes, HijriLanguageOf,
                         ::testing::Values(LanguageCodeCase {"ar", Language::Arabic},
                                           LanguageCodeCase {"en", Language::English},
                                           LanguageCodeCase {"fr", Language::English},
                                           LanguageCodeCase {"", Language::English}));

} // namespace
} // namespace kestova
