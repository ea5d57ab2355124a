// The age details' lines in both languages: plural forms, the languages' digits and
// grouping, the dates' month names.
#include "models/age_details_texts.h"

#include "l10n/app_localizations.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace kestova {
namespace {

// One row of the table. The call under test is wrapped in text, so functions with different
// parameters share one loop and each is run once per language.
struct TextCase {
    const char *name;
    // UTF-16 literals, ended by a null, so they convert to QString directly and the Arabic digits
    // and separators are compared as written.
    const char16_t *english;
    const char16_t *arabic;
    std::function<QString(const AppLocalizations &, QStringView)> text;
};

TEST(AgeDetailsTexts, BothLanguages)
{
    const auto en = lookupAppLocalizations(QLocale(QLocale::English));
    const auto ar = lookupAppLocalizations(QLocale(QLocale::Arabic));
    using K = Milestone::Kind;
    // Returns a callable that runs long after this call has ended, so it captures by copy;
    // references to the parameters would dangle.
    const auto milestone = [](K kind, std::int64_t count, QDate date) {
        return [=](const AppLocalizations &t, QStringView l) {
            return milestoneText({kind, count, date}, t, l);
        };
    };
    // The date is fixed because the reminder says "today" and never shows it. The name is inserted
    // unchanged, in Latin letters in the Arabic text too.
    const auto reminder = [](K kind, std::int64_t count) {
        return [=](const AppLocalizations &t, QStringView l) {
            return milestoneReminderText({kind, count, QDate(2027, 1, 4)}, QStringLiteral("Sara"),
                                         t, l);
        };
    };
    // The Arabic noun follows the last two digits of the count: 3 to 10 take the plural and 11 to
    // 99 the accusative singular, while round hundreds take the bare singular. So 322,906 hours
    // ends in 06 and reads like 6, 13,454 days like 54, and 10,000 days has the bare form. Seconds
    // are shown in billions, and in Arabic one and two billion are words without a digit.
    const TextCase cases[] = {
        {"days", u"10,000 days on 21 July 2017", u"١٠٬٠٠٠ يوم في ٢١ يوليو ٢٠١٧",
         milestone(K::Days, 10000, QDate(2017, 7, 21))},
        {"months", u"500 months on 5 November 2031", u"٥٠٠ شهر في ٥ نوفمبر ٢٠٣١",
         milestone(K::Months, 500, QDate(2031, 11, 5))},
        {"a billion seconds", u"1 billion seconds on 11 November 2021",
         u"مليار ثانية في ١١ نوفمبر ٢٠٢١", milestone(K::Seconds, 1000000000, QDate(2021, 11, 11))},
        {"three billion seconds", u"3 billion seconds on 25 June 2035",
         u"٣ مليارات ثانية في ٢٥ يونيو ٢٠٣٥",
         milestone(K::Seconds, 3000000000, QDate(2035, 6, 25))},
        {"Hijri years", u"38 Hijri years on 2 March 2027", u"٣٨ سنة هجرية في ٢ مارس ٢٠٢٧",
         milestone(K::HijriYears, 38, QDate(2027, 3, 2))},
        {"age on a day", u"On 1 January 2030: 39 years, 9 months, 27 days",
         u"في ١ يناير ٢٠٣٠: ٣٩ سنة و٩ أشهر و٢٧ يومًا",
         [](const AppLocalizations &t, QStringView l) {
             // The age is passed in ready-made, so only the wording is tested here, not the
             // calculation.
             return ageOnDayText(QDate(2030, 1, 1), Age(39, 9, 27), t, l);
         }},
        {"one of each", u"On 1 January 2030: 1 year, 1 month, 1 day",
         u"في ١ يناير ٢٠٣٠: سنة وشهر ويوم",
         [](const AppLocalizations &t, QStringView l) {
             // At one, English takes the singular and Arabic drops the number and leaves only the
             // noun.
             return ageOnDayText(QDate(2030, 1, 1), Age(1, 1, 1), t, l);
         }},
        {"the days between", u"14,547 days after the birth date", u"١٤٬٥٤٧ يومًا بعد تاريخ الميلاد",
         [](const AppLocalizations &t, QStringView l) { return daysFromBirthText(14547, t, l); }},
        {"the Hijri age", u"38 years, 0 months, 12 days", u"٣٨ سنة و٠ شهر و١٢ يومًا",
         [](const AppLocalizations &t, QStringView l) {
             // A part that is zero is still written out, not left out of the line.
             return hijriAgeText({38, 0, 12}, t, l);
         }},
        {"totals", u"441 months | 1,922 weeks | 13,454 days | 322,906 hours",
         u"٤٤١ شهرًا | ١٬٩٢٢ أسبوعًا | ١٣٬٤٥٤ يومًا | ٣٢٢٬٩٠٦ ساعات",
         [](const AppLocalizations &t, QStringView l) {
             // Joined into one string, so the number of lines and their order are checked along
             // with the wording.
             return totalsLines({441, 1922, 13454, 322906}, t, l).join(u" | ");
         }},
        {"a reminder of days", u"Sara is 10,000 days old today",
         u"يتم Sara اليوم ١٠٬٠٠٠ يوم من عمره", reminder(K::Days, 10000)},
        {"a reminder of months", u"Sara is 400 months old today", u"يتم Sara اليوم ٤٠٠ شهر من عمره",
         reminder(K::Months, 400)},
        {"a reminder of seconds", u"Sara is 2 billion seconds old today",
         u"يتم Sara اليوم ملياري ثانية من عمره", reminder(K::Seconds, 2000000000)},
        {"no reminder of Hijri years", u"", u"", reminder(K::HijriYears, 40)},
    };
    for (const TextCase &c : cases) {
        // The language code has to match the localizations passed with it, as the functions take
        // both. The row for Hijri years expects an empty string in each language: that kind has no
        // reminder.
        EXPECT_EQ(c.text(*en, u"en"), QString::fromUtf16(c.english)) << c.name;
        EXPECT_EQ(c.text(*ar, u"ar"), QString::fromUtf16(c.arabic)) << c.name;
    }
}

} // namespace
} // namespace kestova
