// The people list's texts: the plural patterns of both string tables across the numbers
// whose forms differ, the whole next-birthday sentence, the medium birth date and the
// avatar's initials.
#include "l10n/l10n.h"
#include "l10n/plural_text.h"
#include "models/birthday_row.h"

#include "../support/captured_log.h"

#include <gtest/gtest.h>

#include <ostream>

namespace kestova {
namespace {

using namespace Qt::Literals::StringLiterals;

// The pattern of a table, by the message's getter.
using PatternOf = QString (AppLocalizations::*)() const;

// One message of one string table. The getter is held as a member pointer, which lets a single
// test body read different messages, and the texts pair by position with the numbers array in the
// test.
struct PluralCase {
    const char *name;
    // GoogleTest finds this friend by argument-dependent lookup and prints the case's name in
    // place of the struct's raw bytes.
    friend void PrintTo(const PluralCase &c, std::ostream *os) { *os << c.name; }
    const char *language;
    PatternOf pattern;
    const char *argument;
    // For 0, 1, 2, 3, 10, 11, 100, 101.
    std::vector<QString> texts;
};

class PluralPatterns : public ::testing::TestWithParam<PluralCase> { };

TEST_P(PluralPatterns, EveryNumberTakesItsForm)
{
    const PluralCase &c = GetParam();
    LocalizationContext context;
    context.setLocale(QLocale(QString::fromLatin1(c.language)));
    // The parentheses around the member access are needed because a call binds tighter than the .*
    // operator.
    const QString pattern = (Strings::of(&context).*c.pattern)();
    const std::int64_t numbers[] = {0, 1, 2, 3, 10, 11, 100, 101};
    // An assertion that ends the test, since the loop below is bounded by the texts: a list longer
    // than eight would index past the end of numbers.
    ASSERT_EQ(c.texts.size(), std::size(numbers));
    for (std::size_t i = 0; i < c.texts.size(); ++i) {
        // The language code goes in beside the pattern because the plural rules depend on it. For
        // ArabicDays, i = 5 passes 11 under the name count and expects the form for eleven, while
        // i = 4 passes 10 and expects the form for three to ten.
        EXPECT_EQ(formatMessage(pattern, context.languageCode(),
                                {{QString::fromLatin1(c.argument), numbers[i]}}),
                  c.texts[i])
            << numbers[i];
    }
}

// The eight numbers touch each Arabic plural form: 0, 1 and 2 have their own, 3 and 10 share one,
// 11 takes another, and 100 and 101 share the last. English needs just two, so 101 reads "101
// months" and not "101 month". A new message needs its eight texts in the same order, even where a
// form repeats.
INSTANTIATE_TEST_SUITE_P(
    Tables, PluralPatterns,
    ::testing::Values(
        PluralCase {"EnglishTurns",
                    "en",
                    &AppLocalizations::turnsPattern,
                    "years",
                    {u"Turns 0"_s, u"Turns 1"_s, u"Turns 2"_s, u"Turns 3"_s, u"Turns 10"_s,
                     u"Turns 11"_s, u"Turns 100"_s, u"Turns 101"_s}},
        PluralCase {"EnglishMonths",
                    "en",
                    &AppLocalizations::monthsPattern,
                    "count",
                    {u"0 months"_s, u"1 month"_s, u"2 months"_s, u"3 months"_s, u"10 months"_s,
                     u"11 months"_s, u"100 months"_s, u"101 months"_s}},
        PluralCase {"EnglishDays",
                    "en",
                    &AppLocalizations::daysPattern,
                    "count",
                    {u"0 days"_s, u"1 day"_s, u"2 days"_s, u"3 days"_s, u"10 days"_s, u"11 days"_s,
                     u"100 days"_s, u"101 days"_s}},
        PluralCase {"EnglishExported",
                    "en",
                    &AppLocalizations::peopleExportedPattern,
                    "count",
                    {u"Exported 0 people"_s, u"Exported 1 person"_s, u"Exported 2 people"_s,
                     u"Exported 3 people"_s, u"Exported 10 people"_s, u"Exported 11 people"_s,
                     u"Exported 100 people"_s, u"Exported 101 people"_s}},
        PluralCase {"EnglishImported",
                    "en",
                    &AppLocalizations::peopleImportedPattern,
                    "count",
                    {u"Imported 0 people"_s, u"Imported 1 person"_s, u"Imported 2 people"_s,
                     u"Imported 3 people"_s, u"Imported 10 people"_s, u"Imported 11 people"_s,
                     u"Imported 100 people"_s, u"Imported 101 people"_s}},
        PluralCase {"ArabicExported",
                    "ar",
                    &AppLocalizations::peopleExportedPattern,
                    "count",
                    {u"لم يُصدَّر أي شخص"_s, u"تم تصدير شخص واحد"_s, u"تم تصدير شخصين"_s,
                     u"تم تصدير 3 أشخاص"_s, u"تم تصدير 10 أشخاص"_s, u"تم تصدير 11 شخصًا"_s,
                     u"تم تصدير 100 شخص"_s, u"تم تصدير 101 شخص"_s}},
        PluralCase {"ArabicImported",
                    "ar",
                    &AppLocalizations::peopleImportedPattern,
                    "count",
                    {u"لم يُستورد أي شخص"_s, u"تم استيراد شخص واحد"_s, u"تم استيراد شخصين"_s,
                     u"تم استيراد 3 أشخاص"_s, u"تم استيراد 10 أشخاص"_s, u"تم استيراد 11 شخصًا"_s,
                     u"تم استيراد 100 شخص"_s, u"تم استيراد 101 شخص"_s}},
        PluralCase {"ArabicTurns",
                    "ar",
                    &AppLocalizations::turnsPattern,
                    "years",
                    {u"يبلغ 0 عام"_s, u"يبلغ عامًا واحدًا"_s, u"يبلغ عامين"_s, u"يبلغ 3 أعوام"_s,
                     u"يبلغ 10 أعوام"_s, u"يبلغ 11 عامًا"_s, u"يبلغ 100 عام"_s, u"يبلغ 101 عام"_s}},
        PluralCase {"ArabicMonths",
                    "ar",
                    &AppLocalizations::monthsPattern,
                    "count",
                    {u"0 شهر"_s, u"شهر"_s, u"شهرين"_s, u"3 أشهر"_s, u"10 أشهر"_s, u"11 شهرًا"_s,
                     u"100 شهر"_s, u"101 شهر"_s}},
        PluralCase {"ArabicDays",
                    "ar",
                    &AppLocalizations::daysPattern,
                    "count",
                    {u"0 يوم"_s, u"يوم"_s, u"يومين"_s, u"3 أيام"_s, u"10 أيام"_s, u"11 يومًا"_s,
                     u"100 يوم"_s, u"101 يوم"_s}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(FormatMessage, APatternICURefusesComesBackAsItIsWithOneLine)
{
    testing::CapturedLog log("kestova.l10n");
    // The outer brace is left open, which makes the pattern invalid. The caller gets the pattern
    // text itself and no exception or empty string, so a broken table entry would show up on
    // screen as its raw pattern.
    EXPECT_EQ(formatMessage(u"{count, plural, one {#}", u"en", {{u"count", std::int64_t(1)}}),
              u"{count, plural, one {#}"_s);
    EXPECT_NE(log.text().find("is not valid"), std::string::npos) << log.text();
}

// The figures are today's flag, the days until the birthday, the age reached and the span in
// years, months and days; both sentences are made from this same set.
struct SentenceCase {
    const char *name;
    friend void PrintTo(const SentenceCase &c, std::ostream *os) { *os << c.name; }
    BirthdayFigures figures;
    QString english;
    QString arabic;
};

class NextBirthdaySentence : public ::testing::TestWithParam<SentenceCase> { };

TEST_P(NextBirthdaySentence, ReadsInBothLanguages)
{
    LocalizationContext context;
    // One context serves both languages, so the Arabic sentence also shows that nextBirthdayText
    // reads the context's current language at the call.
    context.setLocale(QLocale(u"en"_s));
    EXPECT_EQ(nextBirthdayText(GetParam().figures, context), GetParam().english);
    context.setLocale(QLocale(u"ar"_s));
    EXPECT_EQ(nextBirthdayText(GetParam().figures, context), GetParam().arabic);
}

// Parts of the span that are zero drop out: Age(0, 3, 0) reads "in 3 months" and Age(0, 0, 1)
// reads "in 1 day", while Age(0, 2, 14) gives both parts. The day total, such as 75 in the first
// case, does not appear in the sentence. With the today flag set, the span gives way to the word
// for today. Each number picks its own plural form, so in Arabic 100 years and 11 months differ in
// kind.
INSTANTIATE_TEST_SUITE_P(Cases, NextBirthdaySentence,
                         ::testing::Values(SentenceCase {"MonthsAndDays",
                                                         {false, 75, 31, Age(0, 2, 14)},
                                                         u"Turns 31 in 2 months, 14 days"_s,
                                                         u"يبلغ 31 عامًا بعد شهرين و14 يومًا"_s},
                                           SentenceCase {"Today",
                                                         {true, 0, 31, Age()},
                                                         u"Turns 31 today"_s,
                                                         u"يبلغ 31 عامًا اليوم"_s},
                                           SentenceCase {"TomorrowIsOneDay",
                                                         {false, 1, 2, Age(0, 0, 1)},
                                                         u"Turns 2 in 1 day"_s,
                                                         u"يبلغ عامين بعد يوم"_s},
                                           SentenceCase {"WholeMonthsAlone",
                                                         {false, 92, 1, Age(0, 3, 0)},
                                                         u"Turns 1 in 3 months"_s,
                                                         u"يبلغ عامًا واحدًا بعد 3 أشهر"_s},
                                           SentenceCase {"ElevenMonths",
                                                         {false, 340, 100, Age(0, 11, 1)},
                                                         u"Turns 100 in 11 months, 1 day"_s,
                                                         u"يبلغ 100 عام بعد 11 شهرًا ويوم"_s}),
                         [](const auto &info) { return std::string(info.param.name); });

// A full name as typed and the letters expected on the avatar, compared code unit for code unit,
// so invisible characters count.
struct InitialsCase {
    const char *name;
    friend void PrintTo(const InitialsCase &c, std::ostream *os) { *os << c.name; }
    QString fullName;
    QString initials;
};

class Initials : public ::testing::TestWithParam<InitialsCase> { };

TEST_P(Initials, FirstLettersOfTheFirstAndLastWord)
{
    EXPECT_EQ(initials(GetParam().fullName), GetParam().initials);
}

// Runs of spaces and tabs separate words, so "Mary  Jane\tWatson" has three and yields M and W. A
// letter means a whole user-perceived character: e with U+0301 keeps its accent, and U+20000, two
// UTF-16 units, is not cut in half. Two Arabic initials get U+200C between them, because they
// would otherwise join into one shape; the Latin and Arabic pair goes without it. A single word
// gives one initial, not the same one twice.
INSTANTIATE_TEST_SUITE_P(
    Cases, Initials,
    ::testing::Values(InitialsCase {"OneWord", u"sara"_s, u"S"_s},
                      InitialsCase {"TwoWords", u"sara ali"_s, u"SA"_s},
                      InitialsCase {"MiddleWordsLeftOut", u"Mary  Jane\tWatson"_s, u"MW"_s},
                      InitialsCase {"AccentedCapital", u"élodie durand"_s, u"ÉD"_s},
                      InitialsCase {"CombiningMarkStaysWithItsLetter", u"e\u0301lodie"_s,
                                    u"E\u0301"_s},
                      InitialsCase {"ArabicLettersKeptApart", u"محمد علي"_s, u"م\u200Cع"_s},
                      InitialsCase {"ArabicOneWord", u"عمر"_s, u"ع"_s},
                      InitialsCase {"MixedScripts", u"Sara علي"_s, u"Sع"_s},
                      InitialsCase {"Han", u"李 小龙"_s, u"李小"_s},
                      InitialsCase {"OutsideTheBasicPlane", u"\U00020000 x"_s, u"\U00020000X"_s}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(BirthDateText, IsTheMediumDateOfTheLanguage)
{
    // The two languages differ in more than digits: English abbreviates the month and leaves the
    // day unpadded, Arabic pads day and month to two digits.
    EXPECT_EQ(birthDateText(QDate(1990, 3, 5), u"en"), u"Mar 5, 1990"_s);
    // The Arabic literal holds invisible right-to-left marks before its slashes. Retyping it by
    // eye would drop them and fail the comparison.
    EXPECT_EQ(birthDateText(QDate(1990, 3, 5), u"ar"), u"٠٥‏/٠٣‏/١٩٩٠"_s);
}

} // namespace
} // namespace kestova
