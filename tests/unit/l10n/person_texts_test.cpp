// The birth texts of the age model in the context's language: weekday and Hijri date.
#include "l10n/l10n.h"
#include "models/person.h"

#include "../support/time_zone.h"

#include <gtest/gtest.h>

#include <ostream>

#include <tuple>

namespace kestova {
namespace {

using testing::ScopedTimeZone;

// One context whose language a test switches, as the window's is switched; the person
// reads every text through it.
class BirthTexts : public ::testing::Test {
protected:
    void speak(const char *language) { context_.setLocale(QLocale(QString::fromLatin1(language))); }

    // The person is given the address of the fixture's context, so a later speak() reaches people
    // already made.
    Person bornOn(int year, int month, int day) const
    {
        return Person(LocalDateTime::fromFields(year, month, day), &context_);
    }

    LocalizationContext context_;
};

struct BirthTextCase {
    const char *name;
    int year, month, day;
    const char *language;
    const char16_t *weekday;
    // Empty for a day outside the month table; the weekday is still expected there.
    const char16_t *hijri;
};

// Adds the language because the same name is used for an English and an Arabic row.
void PrintTo(const BirthTextCase &c, std::ostream *out)
{
    *out << c.name << " (" << c.language << ")";
}

// BirthTexts is already a GoogleTest fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class BirthTextsByDate
    : public BirthTexts,
      public ::testing::WithParamInterface<std::tuple<BirthTextCase, const char *>> { };

TEST_P(BirthTextsByDate, WeekdayAndHijriDateInTheContextLanguage)
{
    const auto &[c, zone] = GetParam();
    // Set before the birth date is built from local fields, and kept as a named variable so that
    // it lasts until the texts have been read.
    ScopedTimeZone tz(zone);
    speak(c.language);
    const Person person = bornOn(c.year, c.month, c.day);
    EXPECT_EQ(person.dayOfBorn(), QString::fromUtf16(c.weekday)) << c.name << " in " << zone;
    EXPECT_EQ(person.hijriDate(), QString::fromUtf16(c.hijri)) << c.name << " in " << zone;
}

// The rows sit on both sides of the table's edges and of a month's end. Muharram 1356 runs from 14
// March to 11 April 1937, which is 29 days, so 12 April is 1 Safar and 20 April is 9 Safar.
const BirthTextCase kBirthTextCases[] = {
    {"first day of the table", 1937, 3, 14, "en", u"Sunday", u"1 Muharram, 1356 Hijri"},
    {"first day of the table", 1937, 3, 14, "ar", u"الأحد",
     u"\u0661 محرم, \u0661\u0663\u0665\u0666 هجرياً"},
    {"the day before the table", 1937, 3, 13, "en", u"Saturday", u""},
    {"the day before the table", 1937, 3, 13, "ar", u"السبت", u""},
    {"end of the first month", 1937, 4, 11, "en", u"Sunday", u"29 Muharram, 1356 Hijri"},
    {"start of the second month", 1937, 4, 12, "en", u"Monday", u"1 Safar, 1356 Hijri"},
    {"start of the second month", 1937, 4, 12, "ar", u"الاثنين",
     u"\u0661 صفر, \u0661\u0663\u0665\u0666 هجرياً"},
    {"earliest date of the field", 1900, 1, 1, "en", u"Monday", u""},
    {"earliest date of the field", 1900, 1, 1, "ar", u"الاثنين", u""},
    {"one-digit day", 1937, 4, 20, "en", u"Tuesday", u"9 Safar, 1356 Hijri"},
    {"last day of the table", 2077, 11, 16, "en", u"Tuesday", u"30 Dhu Al-Hijjah, 1500 Hijri"},
    {"past the table", 2077, 11, 17, "en", u"Wednesday", u""},
    {"past the table", 2077, 11, 17, "ar", u"الأربعاء", u""},
};

// Runs each row in each zone with the same expected texts, so a birth date that slipped to a
// neighbouring day in some zone would fail.
INSTANTIATE_TEST_SUITE_P(AllZones, BirthTextsByDate,
                         ::testing::Combine(::testing::ValuesIn(kBirthTextCases),
                                            ::testing::ValuesIn(testing::kZones)));

TEST_F(BirthTexts, WithoutBirthDateBothAreEmpty)
{
    const Person nobody(std::nullopt, &context_);
    // Qt treats a null and an empty QString as equal, so this asks for no text without telling the
    // two apart.
    EXPECT_EQ(nobody.dayOfBorn(), QString());
    EXPECT_EQ(nobody.hijriDate(), QString());
}

TEST_F(BirthTexts, ALanguageSwitchChangesWeekdayMonthDigitsAndSuffixTogether)
{
    // One person, made once, as the home page keeps it across a switch.
    speak("en");
    const Person person = bornOn(1990, 3, 5);
    // Kept as copies of the first English texts, to be compared once the language has gone to
    // Arabic and back.
    const QString englishWeekday = person.dayOfBorn();
    const QString englishHijri = person.hijriDate();
    EXPECT_EQ(englishWeekday, u"Monday");
    EXPECT_EQ(englishHijri, u"8 Sha'aban, 1410 Hijri");

    speak("ar");
    // The person is the same object as before the switch, so a text stored when it was made, or at
    // the first reading, would still be English here.
    EXPECT_EQ(person.dayOfBorn(), QString::fromUtf16(u"الاثنين"));
    EXPECT_EQ(person.hijriDate(),
              QString::fromUtf16(u"\u0668 شعبان, \u0661\u0664\u0661\u0660 هجرياً"));

    speak("en");
    // Back in English the texts must match the first reading exactly, with nothing left over from
    // the Arabic one.
    EXPECT_EQ(person.dayOfBorn(), englishWeekday);
    EXPECT_EQ(person.hijriDate(), englishHijri);
}

struct SideBySideCase {
    const char *name;
    int year, month, day;
    const char16_t *english;
    const char16_t *arabic;
};

void PrintTo(const SideBySideCase &c, std::ostream *out)
{
    *out << c.name;
}

class BirthTextsSideBySide : public ::testing::TestWithParam<SideBySideCase> { };

// Two people of two contexts in two languages, read in turns as two views showing them
// at once would: each text keeps its own context's month names, digits and suffix, and
// a switch of one context leaves the other's texts as they were.
TEST_P(BirthTextsSideBySide, EachPersonSpeaksItsOwnContextsLanguage)
{
    const SideBySideCase &c = GetParam();
    // Both contexts are declared before the people who point to them, so they are destroyed after
    // them.
    LocalizationContext english;
    english.setLocale(QLocale(QStringLiteral("en")));
    LocalizationContext arabic;
    arabic.setLocale(QLocale(QStringLiteral("ar")));
    const LocalDateTime born = LocalDateTime::fromFields(c.year, c.month, c.day);
    const Person inEnglish(born, &english);
    const Person inArabic(born, &arabic);
    const QString expectedEnglish = QString::fromUtf16(c.english);
    const QString expectedArabic = QString::fromUtf16(c.arabic);

    EXPECT_EQ(inEnglish.hijriDate(), expectedEnglish);
    EXPECT_EQ(inArabic.hijriDate(), expectedArabic);
    // The English text is read again after the Arabic one: month names or digits kept in state
    // shared by the two contexts would come out in Arabic here.
    EXPECT_EQ(inEnglish.hijriDate(), expectedEnglish);

    arabic.setLocale(QLocale(QStringLiteral("en")));
    // The variable names tell only the language each person started with. From here on inArabic
    // reads English, and after the next switch inEnglish reads Arabic.
    EXPECT_EQ(inArabic.hijriDate(), expectedEnglish);
    english.setLocale(QLocale(QStringLiteral("ar")));
    EXPECT_EQ(inArabic.hijriDate(), expectedEnglish);
    EXPECT_EQ(inEnglish.hijriDate(), expectedArabic);
}

// The English and Arabic texts of a row are the same Hijri day, since the test expects either
// person to give either text, depending on its context's language.
INSTANTIATE_TEST_SUITE_P(
    Table, BirthTextsSideBySide,
    ::testing::Values(SideBySideCase {"first day of the table", 1937, 3, 14,
                                      u"1 Muharram, 1356 Hijri",
                                      u"\u0661 محرم, \u0661\u0663\u0665\u0666 هجرياً"},
                      SideBySideCase {"a day in Sha'aban", 1990, 3, 5, u"8 Sha'aban, 1410 Hijri",
                                      u"\u0668 شعبان, \u0661\u0664\u0661\u0660 هجرياً"},
                      SideBySideCase {"last day of the table, a name of two words", 2077, 11, 16,
                                      u"30 Dhu Al-Hijjah, 1500 Hijri",
                                      u"\u0663\u0660 ذو الحجة, \u0661\u0665\u0660\u0660 هجرياً"}));

TEST(BirthTextsWithoutContext, StopAsAProgrammingFault)
{
    // Making a person without a context is allowed; the program stops only when a text is read.
    // The two messages differ, so the weekday and the Hijri date must each stop with their own.
    const Person person(LocalDateTime::fromFields(1990, 3, 5), nullptr);
    EXPECT_DEATH((void)person.dayOfBorn(), "without a localization context");
    EXPECT_DEATH((void)person.hijriDate(), "no localization context");
}

} // namespace
} // namespace kestova
