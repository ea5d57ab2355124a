// A reminder's texts in both languages: today, tomorrow and some days ahead with the
// language's plural forms, the Hijri wording, the age and the birthday's weekday; a
// milestone's wording and day; and a body as a service that reads markup gets it.
#include "reminders/notifier.h"

#include "calendar/date_format.h"

#include <gtest/gtest.h>

namespace kestova {
namespace {

// One row is a case of reminderNotification for a person's birthday: the language, the occasion's
// kind, lead and age go in, and the remaining strings are what must come out. The strings are
// null-terminated UTF-16 literals, since QString::fromUtf16 is called on them without a length.
struct TextCase {
    const char *name;
    const char16_t *language;
    OccasionKind kind;
    // Used twice: as the lead in the occasion's key, and as the distance from the birthday back to
    // the day the text is made for.
    int daysAhead;
    // The age is handed over ready-made, in Hijri years for a Hijri row; nothing here derives it
    // from a birth date.
    std::int64_t turns;
    const char16_t *title;
    const char16_t *turnsLine;
    const char16_t *weekday; // the birthday, Thursday 5 March 2026, is named in the body
    const char16_t *openAction;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of its
// type. Without it a failing row would be printed as raw bytes instead of its name.
void PrintTo(const TextCase &c, std::ostream *out)
{
    *out << c.name;
}

// The plain TESTs further down share this suite name but not this fixture. They don't clash,
// because the rows run under the instantiation's prefix, as Languages/ReminderTexts.
class ReminderTexts : public ::testing::TestWithParam<TextCase> { };

// Builds one occasion per row around a fixed birthday and checks the title, both body lines and
// the button. The lead and the days left are equal in every row, so this test can't tell which of
// them the title counts; ALateLeadNamesTheDaysReallyLeft sets them apart.
TEST_P(ReminderTexts, NameThePersonTheDayAndTheAge)
{
    const TextCase &c = GetParam();
    const QDate birthday(2026, 3, 5);
    // The view makes this a comparison of characters; comparing the bare pointers would compare
    // addresses.
    const bool arabic = std::u16string_view(c.language) == u"ar";
    // Only remindOn moves with the row: for a lead of 3 it is 2 March, while dueAt and endsAt stay
    // at nine on 5 March and the midnight after it.
    const Occasion occasion {.key = {QStringLiteral("p"), 2026, c.kind, c.daysAhead},
                             .name = arabic ? QStringLiteral("سارة") : QStringLiteral("Sara"),
                             .birthday = birthday,
                             .remindOn = birthday.addDays(-c.daysAhead),
                             .turns = c.turns,
                             .dueAt = LocalDateTime::fromFields(2026, 3, 5, 9),
                             .endsAt = LocalDateTime::fromFields(2026, 3, 6)};
    // The second argument is the day the reader sees the text. With daysAhead 3 it is 2 March,
    // three days before 5 March, hence "in 3 days"; with 0 it is the birthday itself, hence
    // "today".
    const ReminderNotification shown = reminderNotification(
        occasion, birthday.addDays(-c.daysAhead), QString::fromUtf16(c.language));
    EXPECT_EQ(shown.personId, QStringLiteral("p"));
    EXPECT_EQ(shown.title, QString::fromUtf16(c.title));
    const QStringList lines = shown.body.split(u'\n');
    // An assertion that ends the test, because both lines are indexed below and a shorter body
    // would be read out of range.
    ASSERT_EQ(lines.size(), 2) << shown.body.toStdString();
    EXPECT_EQ(lines[0], QString::fromUtf16(c.turnsLine));
    // Looks for the weekday alone, so a row needn't spell out the whole date; the exact form of
    // the line is checked in DayLineIsTheLanguagesFormOfWeekdayDayAndMonth.
    EXPECT_TRUE(lines[1].contains(QString::fromUtf16(c.weekday))) << lines[1].toStdString();
    EXPECT_EQ(shown.openAction, QString::fromUtf16(c.openAction));
}

// The Arabic rows are picked by plural form. An age of 1 is the singular with the word for one, 2
// is the dual without a number, 5 takes the plural used for 3 to 10, and 11 and 31 take the form
// used from 11 on. The days change likewise between 3 or 7 and 14. A new wording needs a row for
// each form it has.
INSTANTIATE_TEST_SUITE_P(
    Languages, ReminderTexts,
    ::testing::Values(
        TextCase {"en today", u"en", OccasionKind::Birthday, 0, 31, u"Sara’s birthday is today",
                  u"Sara turns 31.", u"Thursday", u"Open"},
        TextCase {"en tomorrow", u"en", OccasionKind::Birthday, 1, 1,
                  u"Sara’s birthday is tomorrow", u"Sara turns 1.", u"Thursday", u"Open"},
        TextCase {"en in 3 days", u"en", OccasionKind::Birthday, 3, 31,
                  u"Sara’s birthday is in 3 days", u"Sara turns 31.", u"Thursday", u"Open"},
        TextCase {"en Hijri today", u"en", OccasionKind::HijriBirthday, 0, 32,
                  u"Sara’s Hijri birthday is today", u"Sara turns 32 in Hijri years.", u"Thursday",
                  u"Open"},
        TextCase {"en Hijri in 7 days", u"en", OccasionKind::HijriBirthday, 7, 32,
                  u"Sara’s Hijri birthday is in 7 days", u"Sara turns 32 in Hijri years.",
                  u"Thursday", u"Open"},
        TextCase {"en two weeks ahead", u"en", OccasionKind::Birthday, 14, 31,
                  u"Sara’s birthday is in 14 days", u"Sara turns 31.", u"Thursday", u"Open"},
        TextCase {"en Hijri two weeks ahead", u"en", OccasionKind::HijriBirthday, 14, 32,
                  u"Sara’s Hijri birthday is in 14 days", u"Sara turns 32 in Hijri years.",
                  u"Thursday", u"Open"},
        TextCase {"ar today", u"ar", OccasionKind::Birthday, 0, 31, u"اليوم عيد ميلاد سارة",
                  u"يبلغ سارة 31 عامًا.", u"الخميس", u"فتح"},
        TextCase {"ar tomorrow, one year", u"ar", OccasionKind::Birthday, 1, 1,
                  u"عيد ميلاد سارة غدًا", u"يبلغ سارة عامًا واحدًا.", u"الخميس", u"فتح"},
        TextCase {"ar in 3 days, two years", u"ar", OccasionKind::Birthday, 3, 2,
                  u"عيد ميلاد سارة بعد 3 أيام", u"يبلغ سارة عامين.", u"الخميس", u"فتح"},
        TextCase {"ar Hijri in 7 days, five years", u"ar", OccasionKind::HijriBirthday, 7, 5,
                  u"عيد ميلاد سارة الهجري بعد 7 أيام", u"يبلغ سارة 5 أعوام هجرية.", u"الخميس",
                  u"فتح"},
        TextCase {"ar two weeks ahead", u"ar", OccasionKind::Birthday, 14, 31,
                  u"عيد ميلاد سارة بعد 14 يومًا", u"يبلغ سارة 31 عامًا.", u"الخميس", u"فتح"},
        TextCase {"ar Hijri two weeks ahead", u"ar", OccasionKind::HijriBirthday, 14, 11,
                  u"عيد ميلاد سارة الهجري بعد 14 يومًا", u"يبلغ سارة 11 عامًا هجريًا.", u"الخميس",
                  u"فتح"}));

// A two weeks' reminder sent late (its set chosen three days before the birthday, or
// the computer off until then) names the days really left, never the lead time.
TEST(ReminderTexts, ALateLeadNamesTheDaysReallyLeft)
{
    const QDate birthday(2026, 3, 5);
    // The key keeps its lead of 14 and remindOn is 19 February, yet both calls below pass a later
    // day. A title built from the lead would say 14 days in each.
    const Occasion occasion {.key = {QStringLiteral("p"), 2026, OccasionKind::Birthday, 14},
                             .name = QStringLiteral("Sara"),
                             .birthday = birthday,
                             .remindOn = birthday.addDays(-14),
                             .turns = 31,
                             .dueAt = LocalDateTime::fromFields(2026, 2, 19, 9),
                             .endsAt = LocalDateTime::fromFields(2026, 3, 5)};
    // Sent on 2 March: 5 March less 2 March leaves 3.
    EXPECT_EQ(reminderNotification(occasion, birthday.addDays(-3), u"en").title,
              QStringLiteral("Sara’s birthday is in 3 days"));
    // Sent on 4 March, one day is left, so the word for tomorrow replaces a count. The name goes
    // into the Arabic sentence as it was entered, in Latin letters.
    EXPECT_EQ(reminderNotification(occasion, birthday.addDays(-1), u"ar").title,
              QStringLiteral("عيد ميلاد Sara غدًا"));
}

// The body's day line is the language's own CLDR form of weekday, day and month, as
// ICU's pattern generator gives it for the skeleton.
TEST(ReminderTexts, DayLineIsTheLanguagesFormOfWeekdayDayAndMonth)
{
    const QDate birthday(2026, 3, 5);
    // The key's kind and lead are left at their defaults, as the day line is all that is checked
    // here.
    const Occasion occasion {.key = {QStringLiteral("p"), 2026},
                             .name = QStringLiteral("Sara"),
                             .birthday = birthday,
                             .remindOn = birthday,
                             .turns = 31,
                             .dueAt = LocalDateTime::fromFields(2026, 3, 5, 9),
                             .endsAt = LocalDateTime::fromFields(2026, 3, 6)};
    for (const QString &language : {QStringLiteral("en"), QStringLiteral("ar")}) {
        const QStringList lines
            = reminderNotification(occasion, birthday, language).body.split(u'\n');
        // A failure here leaves the whole test, so a wrong English body also keeps Arabic from
        // being tried.
        ASSERT_EQ(lines.size(), 2);
        // The expected line is made with the same skeleton constant and formatter, so it follows
        // the installed ICU data instead of a copy of its Arabic pattern.
        EXPECT_EQ(lines[1],
                  DateFormat::format(2026, 3, 5,
                                     DateFormat::bestPattern(kReminderDaySkeleton, language),
                                     language))
            << language.toStdString();
        // A literal for one language, because the comparison above would still hold if the
        // skeleton itself changed.
        if (language == u"en") {
            EXPECT_EQ(lines[1], QStringLiteral("Thursday, March 5"));
        }
    }
}

// The milestone is given whole as kind, count and the day it is reached; that day also supplies
// every date of the occasion.
struct MilestoneCase {
    const char *name;
    const char16_t *language;
    Milestone milestone;
    const char16_t *title;
    const char16_t *weekday; // the milestone's day, named in the body
};

void PrintTo(const MilestoneCase &c, std::ostream *out)
{
    *out << c.name;
}

class MilestoneReminderTexts : public ::testing::TestWithParam<MilestoneCase> { };

// A milestone's reminder names the person and the milestone reached that day, never a
// birthday; its body is the day, and "Open" shows the person as a birthday's does.
TEST_P(MilestoneReminderTexts, NameThePersonAndTheMilestone)
{
    // Unlike a birthday's, the occasion has no age set, its lead is 0, and its birthday field
    // holds the milestone's day.
    const MilestoneCase &c = GetParam();
    const QDate day = c.milestone.date;
    // addDays carries over the end of a month or year, so endsAt is the midnight that closes the
    // milestone's day for whatever date a row brings.
    const QDate next = day.addDays(1);
    const QString language = QString::fromUtf16(c.language);
    const Occasion occasion {
        .key = {QStringLiteral("p"), day.year(), OccasionKind::Milestone, 0, QStringLiteral("m")},
        .name = language == u"ar" ? QStringLiteral("سارة") : QStringLiteral("Sara"),
        .birthday = day,
        .remindOn = day,
        .milestone = c.milestone,
        .dueAt = LocalDateTime::fromFields(day.year(), day.month(), day.day(), 9),
        .endsAt = LocalDateTime::fromFields(next.year(), next.month(), next.day())};
    const ReminderNotification shown = reminderNotification(occasion, day, language);
    EXPECT_EQ(shown.personId, QStringLiteral("p"));
    EXPECT_EQ(shown.title, QString::fromUtf16(c.title));
    // Equality with the single day line also proves that no line about an age precedes it, as it
    // does in a birthday's body.
    EXPECT_EQ(shown.body,
              DateFormat::format(day.year(), day.month(), day.day(),
                                 DateFormat::bestPattern(kReminderDaySkeleton, language),
                                 language));
    // The expected body above comes from the formatter, so the row's own weekday is an independent
    // check: 21 July 2017 has to read as a Friday.
    EXPECT_TRUE(shown.body.contains(QString::fromUtf16(c.weekday))) << shown.body.toStdString();
    EXPECT_EQ(shown.openAction, language == u"ar" ? QStringLiteral("فتح") : QStringLiteral("Open"));
}

using Kind = Milestone::Kind;

// The rows cover how counts are written: 10,000 is grouped, 400 stands as it is, and a billion is
// put in words. Arabic writes 10,000 in Arabic-Indic digits and two billion as a dual without a
// numeral. The dates are plain inputs, not worked out from a birth date.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MilestoneReminderTexts,
    ::testing::Values(MilestoneCase {"en 10,000 days",
                                     u"en",
                                     {Kind::Days, 10000, QDate(2017, 7, 21)},
                                     u"Sara is 10,000 days old today",
                                     u"Friday"},
                      MilestoneCase {"en 400 months",
                                     u"en",
                                     {Kind::Months, 400, QDate(2023, 7, 5)},
                                     u"Sara is 400 months old today",
                                     u"Wednesday"},
                      MilestoneCase {"en a billion seconds",
                                     u"en",
                                     {Kind::Seconds, 1000000000, QDate(2021, 11, 11)},
                                     u"Sara is 1 billion seconds old today",
                                     u"Thursday"},
                      MilestoneCase {"ar 10,000 days",
                                     u"ar",
                                     {Kind::Days, 10000, QDate(2017, 7, 21)},
                                     u"يتم سارة اليوم ١٠٬٠٠٠ يوم من عمره",
                                     u"الجمعة"},
                      MilestoneCase {"ar two billion seconds",
                                     u"ar",
                                     {Kind::Seconds, 2000000000, QDate(2053, 7, 18)},
                                     u"يتم سارة اليوم ملياري ثانية من عمره",
                                     u"الجمعة"}));

// A text as typed, and the same text as it must be handed to a service that reads markup.
struct MarkupCase {
    const char *name;
    const char16_t *text;
    const char16_t *escaped;
};

void PrintTo(const MarkupCase &c, std::ostream *out)
{
    *out << c.name;
}

class NotificationMarkup : public ::testing::TestWithParam<MarkupCase> { };

// Each row compares the complete result, so a character escaped twice, dropped or left bare fails
// it.
TEST_P(NotificationMarkup, ShowsEveryCharacterAsTyped)
{
    EXPECT_EQ(notificationMarkupEscaped(QString::fromUtf16(GetParam().text)),
              QString::fromUtf16(GetParam().escaped));
}

// Ampersands and angle brackets become entities; quotes, line breaks and Arabic letters pass
// unchanged, and an empty text stays empty. An ampersand is escaped even where it already starts
// an entity: a typed "&lt;" becomes "&amp;lt;", which is displayed as "&lt;" again. Replacing one
// character after another would have to begin with the ampersand, or the entities made for the
// brackets would be escaped a second time.
INSTANTIATE_TEST_SUITE_P(
    Texts, NotificationMarkup,
    ::testing::Values(MarkupCase {"plain text", u"Sara turns 31.\nThursday, March 5",
                                  u"Sara turns 31.\nThursday, March 5"},
                      MarkupCase {"a link", u"<a href=\"https://evil.example/\">click me</a>",
                                  u"&lt;a href=\"https://evil.example/\"&gt;click me&lt;/a&gt;"},
                      MarkupCase {"an ampersand", u"Tom & Jerry", u"Tom &amp; Jerry"},
                      MarkupCase {"an entity typed as a name", u"&lt;b&gt;", u"&amp;lt;b&amp;gt;"},
                      MarkupCase {"quotes stay", u"\"Sara\" 'S'", u"\"Sara\" 'S'"},
                      MarkupCase {"Arabic around a tag", u"سارة <b>ع</b>\nالخميس",
                                  u"سارة &lt;b&gt;ع&lt;/b&gt;\nالخميس"},
                      MarkupCase {"nothing", u"", u""}));

} // namespace
} // namespace kestova
