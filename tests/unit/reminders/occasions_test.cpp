// The occasions of the saved people with a pinned "now": when each falls due and for how
// long, the lead times, the year's end, 29 February, and the Hijri anniversaries against
// the month-start table read on its own.
#include "reminders/occasions.h"

#include "../support/time_zone.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace kestova {
namespace {

using testing::ScopedTimeZone;

// Fields as read on a wall clock, kept unconverted because the case tables are filled while no
// test's zone is in force. Call at() while the wanted ScopedTimeZone is alive, since it reads the
// fields as local time. Hour and minute default to zero, so {2026, 3, 6} is the midnight that
// begins 6 March.
struct Moment {
    int year, month, day, hour = 0, minute = 0;
    LocalDateTime at() const { return LocalDateTime::fromFields(year, month, day, hour, minute); }
};

// The expected keys in the tables end in this id, as in "birthday/2026/day/p", so changing it
// means changing those strings too.
const QString personId = QStringLiteral("p");

QList<SavedPerson> sara(QDate birth)
{
    return {SavedPerson {personId, QStringLiteral("Sara"), birth}};
}

// The cases fill this by position, so a new field belongs at the end, with a default, or each row
// shifts. minuteOfDay is last for that reason: the rows that leave it out run at the default
// minute, which the tables take to be 09:00.
struct DueCase {
    const char *name;
    QDate birth;
    LeadSet leads;
    Moment now;
    // Plain literals here and in due; the test turns them into QStrings before comparing them with
    // OccasionKey::toString().
    std::vector<const char *> sent; // keys already sent
    std::vector<const char *> due; // keys due now, in order
    std::optional<Moment> next; // the next moment one falls due
    int minuteOfDay = kDefaultReminderMinute;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of DueCase.
// Without it a failing parameter would be printed as raw bytes instead of the case's name.
void PrintTo(const DueCase &c, std::ostream *out)
{
    *out << c.name;
}

// The zone is a fixture member so that it is set before the test body runs and held until the body
// ends; each Moment::at() in the body depends on that.
class DueOccasions : public ::testing::TestWithParam<DueCase> {
protected:
    // A zone without daylight saving, so that 09:00 is 09:00 on every day of the table.
    ScopedTimeZone zone_ {"Asia/Riyadh"};
};

// Asks dueOccasions and nextDueMoment the same question, with the same people, choices, moment and
// sent keys, so that each row pins how the two fit together. An occasion due right now is not the
// next one: at 09:00 on 5 March 2026 the birthday is in the due list, while the next moment is
// already 5 March 2027, although nothing has been marked as sent.
TEST_P(DueOccasions, AreThoseOfTheirDayFromTheChosenMinuteNotSentYet)
{
    const DueCase &c = GetParam();
    // Members not named here keep their defaults, so these rows also rest on reminders being
    // enabled by default and on milestones and Hijri people being absent unless chosen.
    const ReminderChoices choices {.minuteOfDay = c.minuteOfDay, .leads = c.leads};
    QStringList sentKeys;
    for (const char *key : c.sent)
        sentKeys << QString::fromUtf8(key);
    // Captures sentKeys by reference and compares keys by their text, so the list has to outlive
    // the check.
    const SentCheck sent
        = [&](const OccasionKey &key) { return sentKeys.contains(key.toString()); };
    const LocalDateTime now = c.now.at();

    QStringList due;
    for (const Occasion &occasion : dueOccasions(sara(c.birth), choices, now, sent))
        due << occasion.key.toString();
    QStringList expected;
    for (const char *key : c.due)
        expected << QString::fromUtf8(key);
    EXPECT_EQ(due, expected);

    // The sent list is still the row's own; the occasions just found due are not added to it
    // before asking for the next moment.
    const std::optional<LocalDateTime> next = nextDueMoment(sara(c.birth), choices, now, sent);
    // Has to be an ASSERT: if only one side had a value, going on would dereference an empty
    // c.next.
    ASSERT_EQ(next.has_value(), c.next.has_value());
    if (next) {
        EXPECT_EQ(next->toString(), c.next->at().toString());
    }
}

// A key reads kind, year, lead, person, and the year is that of the birthday, not of the reminder:
// a week ahead of 2 January 2027 is 26 December 2026, yet the key says 2027. Leads are counted in
// calendar days, so 7 days before 5 March 2026 is 26 February. An occasion opens at the chosen
// minute, and the one of the day itself closes at midnight: still due at 23:59 on 5 March, gone on
// 6 March.
INSTANTIATE_TEST_SUITE_P(
    Gregorian, DueOccasions,
    ::testing::Values(DueCase {"before nine on the day",
                               {1995, 3, 5},
                               {0},
                               {2026, 3, 5, 8, 59},
                               {},
                               {},
                               Moment {2026, 3, 5, 9}},
                      DueCase {"at nine on the day",
                               {1995, 3, 5},
                               {0},
                               {2026, 3, 5, 9},
                               {},
                               {"birthday/2026/day/p"},
                               Moment {2027, 3, 5, 9}},
                      DueCase {"a start late on the day still sends it",
                               {1995, 3, 5},
                               {0},
                               {2026, 3, 5, 23, 59},
                               {},
                               {"birthday/2026/day/p"},
                               Moment {2027, 3, 5, 9}},
                      DueCase {"sent earlier that day",
                               {1995, 3, 5},
                               {0},
                               {2026, 3, 5, 12},
                               {"birthday/2026/day/p"},
                               {},
                               Moment {2027, 3, 5, 9}},
                      DueCase {"the day after is too late",
                               {1995, 3, 5},
                               {0},
                               {2026, 3, 6},
                               {},
                               {},
                               Moment {2027, 3, 5, 9}},
                      DueCase {"days after, with a week's lead: next year's ahead reminder",
                               {1995, 3, 5},
                               {0, 7},
                               {2026, 3, 8, 10},
                               {},
                               {},
                               Moment {2027, 2, 26, 9}},
                      DueCase {"one day ahead",
                               {1995, 3, 5},
                               {0, 1},
                               {2026, 3, 4, 9},
                               {},
                               {"birthday/2026/ahead1/p"},
                               Moment {2026, 3, 5, 9}},
                      DueCase {"three days ahead, before nine",
                               {1995, 3, 5},
                               {0, 3},
                               {2026, 3, 2, 8},
                               {},
                               {},
                               Moment {2026, 3, 2, 9}},
                      DueCase {"three days ahead, sent the evening after",
                               {1995, 3, 5},
                               {0, 3},
                               {2026, 3, 3, 20},
                               {},
                               {"birthday/2026/ahead3/p"},
                               Moment {2026, 3, 5, 9}},
                      DueCase {"a week ahead",
                               {1995, 3, 5},
                               {0, 7},
                               {2026, 2, 26, 9},
                               {},
                               {"birthday/2026/ahead7/p"},
                               Moment {2026, 3, 5, 9}},
                      DueCase {"an ahead reminder missed until the day is not sent on it",
                               {1995, 3, 5},
                               {0, 3},
                               {2026, 3, 5, 10},
                               {},
                               {"birthday/2026/day/p"},
                               Moment {2027, 3, 2, 9}},
                      DueCase {"both sent: next year's ahead reminder is next",
                               {1995, 3, 5},
                               {0, 3},
                               {2026, 3, 5, 10},
                               {"birthday/2026/day/p", "birthday/2026/ahead3/p"},
                               {},
                               Moment {2027, 3, 2, 9}},
                      DueCase {"a week ahead across the year's end",
                               {2000, 1, 2},
                               {0, 7},
                               {2026, 12, 26, 9},
                               {},
                               {"birthday/2027/ahead7/p"},
                               Moment {2027, 1, 2, 9}},
                      DueCase {"new year's night after a 31 December birthday",
                               {1990, 12, 31},
                               {0},
                               {2027, 1, 1, 0, 30},
                               {},
                               {},
                               Moment {2027, 12, 31, 9}},
                      DueCase {"three days ahead of 31 December",
                               {1990, 12, 31},
                               {0, 3},
                               {2026, 12, 28, 9},
                               {},
                               {"birthday/2026/ahead3/p"},
                               Moment {2026, 12, 31, 9}},
                      DueCase {"29 February waits for 1 March in a common year",
                               {2000, 2, 29},
                               {0},
                               {2027, 2, 28, 9},
                               {},
                               {},
                               Moment {2027, 3, 1, 9}},
                      DueCase {"29 February on 1 March of a common year",
                               {2000, 2, 29},
                               {0},
                               {2027, 3, 1, 9},
                               {},
                               {"birthday/2027/day/p"},
                               Moment {2028, 2, 29, 9}},
                      DueCase {"29 February on the day in a leap year",
                               {2000, 2, 29},
                               {0},
                               {2028, 2, 29, 9},
                               {},
                               {"birthday/2028/day/p"},
                               Moment {2029, 3, 1, 9}},
                      DueCase {"29 February a day ahead in a common year",
                               {2000, 2, 29},
                               {0, 1},
                               {2027, 2, 28, 9},
                               {},
                               {"birthday/2027/ahead1/p"},
                               Moment {2027, 3, 1, 9}},
                      DueCase {"born today: no birthday yet",
                               {2026, 3, 5},
                               {0},
                               {2026, 3, 5, 10},
                               {},
                               {},
                               Moment {2027, 3, 5, 9}},
                      DueCase {"at 20:00 chosen: a start at ten waits for it",
                               {1995, 3, 5},
                               {0},
                               {2026, 3, 5, 10},
                               {},
                               {},
                               Moment {2026, 3, 5, 20},
                               20 * 60},
                      DueCase {"at 08:15 chosen: due at a quarter past eight",
                               {1995, 3, 5},
                               {0, 7},
                               {2026, 2, 26, 8, 15},
                               {},
                               {"birthday/2026/ahead7/p"},
                               Moment {2026, 3, 5, 8, 15},
                               8 * 60 + 15}));

// With several leads, one stays due until the day of the next nearer lead begins, at midnight and
// not at the chosen minute. For 5 March the 14-day one opens on 19 February at 09:00 and is still
// due on 25 February at 23:59; on 26 February at 00:30 nothing is due until the 7-day one opens at
// 09:00. A nearer lead already sent also silences the farther ones, even when it has since left
// the set: with ahead3 sent, {0, 14} gives nothing on 2 March.
INSTANTIATE_TEST_SUITE_P(
    SeveralLeads, DueOccasions,
    ::testing::Values(DueCase {"two weeks ahead of a set of three",
                               {1995, 3, 5},
                               {0, 7, 14},
                               {2026, 2, 19, 9},
                               {},
                               {"birthday/2026/ahead14/p"},
                               Moment {2026, 2, 26, 9}},
                      DueCase {"the two weeks' one, missed, is due until the week's day",
                               {1995, 3, 5},
                               {0, 7, 14},
                               {2026, 2, 25, 23, 59},
                               {},
                               {"birthday/2026/ahead14/p"},
                               Moment {2026, 2, 26, 9}},
                      DueCase {"and is over once that day begins",
                               {1995, 3, 5},
                               {0, 7, 14},
                               {2026, 2, 26, 0, 30},
                               {},
                               {},
                               Moment {2026, 2, 26, 9}},
                      DueCase {"a week ahead, the two weeks' one sent",
                               {1995, 3, 5},
                               {0, 7, 14},
                               {2026, 2, 26, 9},
                               {"birthday/2026/ahead14/p"},
                               {"birthday/2026/ahead7/p"},
                               Moment {2026, 3, 5, 9}},
                      DueCase {"chosen three days before: only the nearest lead is sent",
                               {1995, 3, 5},
                               {0, 3, 7, 14},
                               {2026, 3, 2, 10},
                               {},
                               {"birthday/2026/ahead3/p"},
                               Moment {2026, 3, 5, 9}},
                      DueCase {"chosen three days before with no nearer lead: the two weeks' one",
                               {1995, 3, 5},
                               {0, 14},
                               {2026, 3, 2, 10},
                               {},
                               {"birthday/2026/ahead14/p"},
                               Moment {2026, 3, 5, 9}},
                      DueCase {"the set changed after the three days' one: no repeat of it",
                               {1995, 3, 5},
                               {0, 14},
                               {2026, 3, 2, 10},
                               {"birthday/2026/ahead3/p"},
                               {},
                               Moment {2026, 3, 5, 9}},
                      DueCase {"ahead only: nothing on the day",
                               {1995, 3, 5},
                               {7},
                               {2026, 3, 5, 10},
                               {},
                               {},
                               Moment {2027, 2, 26, 9}},
                      DueCase {"no lead at all: nothing ever",
                               {1995, 3, 5},
                               {},
                               {2026, 3, 5, 10},
                               {},
                               {},
                               std::nullopt}));

// The way a scheduler uses the two: asleep until the next moment, then sends what is
// due and marks it. Each reminder of a set of three goes out once, at its minute.
TEST(SeveralLeads, EachIsSentOnceAtTheChosenMinuteOfItsDay)
{
    const ScopedTimeZone zone("Asia/Riyadh");
    // 19:30 is minute 1170 of the day, away from the default so that a chosen minute that was
    // ignored would show in the send times.
    const ReminderChoices choices {.minuteOfDay = 19 * 60 + 30, .leads = {0, 7, 14}};
    QStringList sentKeys;
    // Reads sentKeys through a reference, so a key added in the loop below counts as sent from the
    // next call on.
    const SentCheck sent
        = [&](const OccasionKey &key) { return sentKeys.contains(key.toString()); };
    std::vector<std::pair<QString, std::string>> sends;
    LocalDateTime now = LocalDateTime::fromFields(2026, 2, 1);
    const LocalDateTime end = LocalDateTime::fromFields(2026, 3, 7);
    // Four passes are enough: 1 February finds nothing, then 19 February, 26 February and 5 March
    // send one each, and the moment after those lies in 2027, past the end. The limit of ten keeps
    // the test from looping forever if nextDueMoment stopped moving forward.
    for (int wakes = 0; wakes < 10; ++wakes) {
        for (const Occasion &occasion : dueOccasions(sara({1995, 3, 5}), choices, now, sent)) {
            // Records the moment of waking, not the occasion's own dueAt. The send times therefore
            // match only if an occasion is already due at the very moment nextDueMoment named.
            sends.emplace_back(occasion.key.toString(), now.toString());
            sentKeys << occasion.key.toString();
        }
        const std::optional<LocalDateTime> next
            = nextDueMoment(sara({1995, 3, 5}), choices, now, sent);
        ASSERT_TRUE(next.has_value());
        if (end.isBefore(*next))
            break;
        // Jumps straight to the named moment with no margin; if the due check excluded its own
        // first instant, the reminder would be passed over here.
        now = *next;
    }
    const std::vector<std::pair<QString, std::string>> expected {
        {QStringLiteral("birthday/2026/ahead14/p"), "2026-02-19T19:30:00.000000"},
        {QStringLiteral("birthday/2026/ahead7/p"), "2026-02-26T19:30:00.000000"},
        {QStringLiteral("birthday/2026/day/p"), "2026-03-05T19:30:00.000000"}};
    EXPECT_EQ(sends, expected);
}

// Unlike the other moments, dueUtc is already in UTC. It must go through utcMicroseconds and not
// Moment::at(), which would read it in the case's zone.
struct TimeCase {
    const char *name;
    const char *zone;
    QDate day;
    int minuteOfDay;
    Moment dueUtc; // the instant, in UTC
};

// Works out the expected instant with std::chrono alone, free of the process's zone and of
// LocalDateTime, so that the code under test is not checked against itself. For example, 2 January
// 1970 at 00:01 is 86,460 seconds, giving 86,460,000,000.
std::int64_t utcMicroseconds(const Moment &m)
{
    using namespace std::chrono;
    const sys_days day = year {m.year} / m.month / m.day;
    return duration_cast<microseconds>(day.time_since_epoch() + hours {m.hour} + minutes {m.minute})
        .count();
}

void PrintTo(const TimeCase &c, std::ostream *out)
{
    *out << c.name;
}

class ReminderTime : public ::testing::TestWithParam<TimeCase> { };

// The minute is local; a day whose clocks skip or repeat it has one instant for it,
// by LocalDateTime::fromFields' rule.
TEST_P(ReminderTime, PlacesTheDueMomentOnTheLocalClock)
{
    const TimeCase &c = GetParam();
    const ScopedTimeZone zone(c.zone);
    // Born exactly thirty years before the case's day, so that the Gregorian birthday falls on
    // that day.
    const QList<SavedPerson> people {{personId, QStringLiteral("Sara"), c.day.addYears(-30)}};
    // Leaves the leads at their default, the day itself, which is why an occasion with remindOn
    // equal to the case's day can be looked for below.
    const ReminderChoices choices {.minuteOfDay = c.minuteOfDay};
    // Starts at midnight of the day before, so that even a reminder at 00:00 is still ahead. The
    // subtraction is on the day number alone, so a case must not use the first of a month.
    const LocalDateTime now
        = LocalDateTime::fromFields(c.day.year(), c.day.month(), c.day.day() - 1);
    std::optional<LocalDateTime> dueAt;
    for (const Occasion &occasion : occasionsFrom(people, choices, now))
        if (occasion.remindOn == c.day)
            dueAt = occasion.dueAt;
    ASSERT_TRUE(dueAt.has_value());
    // Compares instants and not local text: on the fall-back day both 02:30s read the same on the
    // clock but are an hour apart.
    EXPECT_EQ(dueAt->microsecondsSinceEpoch(), utcMicroseconds(c.dueUtc)) << dueAt->toString();
}

// Riyadh is three hours ahead of UTC, so local midnight on 5 March is 21:00 UTC on the 4th. Berlin
// is one hour ahead in winter and two in summer. On 29 March its clocks go from 02:00 to 03:00,
// and the skipped 02:30 becomes 03:00 summer time, 01:00 UTC, rather than 03:30. On 25 October the
// first 02:30 is still summer time, 00:30 UTC; the second would be 01:30 UTC.
INSTANTIATE_TEST_SUITE_P(
    Zones, ReminderTime,
    ::testing::Values(
        TimeCase {"Riyadh at 21:45",
                  "Asia/Riyadh",
                  {2026, 3, 5},
                  21 * 60 + 45,
                  Moment {2026, 3, 5, 18, 45}},
        TimeCase {"Riyadh at midnight", "Asia/Riyadh", {2026, 3, 5}, 0, Moment {2026, 3, 4, 21, 0}},
        TimeCase {
            "Riyadh at 23:59", "Asia/Riyadh", {2026, 3, 5}, 1439, Moment {2026, 3, 5, 20, 59}},
        TimeCase {"Berlin in winter at 02:30",
                  "Europe/Berlin",
                  {2026, 3, 28},
                  150,
                  Moment {2026, 3, 28, 1, 30}},
        TimeCase {"Berlin's spring-forward day: 02:30 is skipped, 03:00 after the gap",
                  "Europe/Berlin",
                  {2026, 3, 29},
                  150,
                  Moment {2026, 3, 29, 1, 0}},
        TimeCase {"Berlin's fall-back day: 02:30 twice, the first",
                  "Europe/Berlin",
                  {2026, 10, 25},
                  150,
                  Moment {2026, 10, 25, 0, 30}},
        TimeCase {"Berlin's spring-forward day at 09:00 as usual",
                  "Europe/Berlin",
                  {2026, 3, 29},
                  540,
                  Moment {2026, 3, 29, 7, 0}}));

TEST(ReminderChoicesOff, GiveNoOccasions)
{
    const ScopedTimeZone zone("Asia/Riyadh");
    const ReminderChoices off {.enabled = false, .leads = {0, 7}};
    // An hour past the default minute on the birthday itself, with the day in the leads: enabled
    // reminders would have something due here, so the empty result comes from the switch.
    const LocalDateTime now = LocalDateTime::fromFields(2026, 3, 5, 10);
    const SentCheck none = [](const OccasionKey &) { return false; };
    EXPECT_TRUE(dueOccasions(sara({1995, 3, 5}), off, now, none).empty());
    EXPECT_EQ(nextDueMoment(sara({1995, 3, 5}), off, now, none), std::nullopt);
}

// The shipped month starts: (Hijri year, month) -> first Gregorian day and length.
struct MonthStart {
    std::chrono::sys_days first;
    // Days in the month, needed to tell whether it has a 30th.
    int length;
};

// Parses the table with the standard library only, to give the Hijri tests a source apart from the
// code they check. If the file can't be opened the map comes back empty, which the caller has to
// test for; a month absent from the map makes the later at() calls throw.
std::map<std::pair<int, int>, MonthStart> readMonthStarts()
{
    std::ifstream in(KESTOVA_MONTH_STARTS_TSV);
    std::map<std::pair<int, int>, MonthStart> months;
    std::string line;
    while (std::getline(in, line)) {
        // Passes over blank lines, # comments and the header row, which is known by its first
        // column's name.
        if (line.empty() || line[0] == '#' || line.rfind("hijri_year", 0) == 0)
            continue;
        std::istringstream fields(line);
        int hy = 0, hm = 0, y = 0, m = 0, d = 0, length = 0;
        char dash = 0;
        // The separators are read into a char because the integer reader would take them as minus
        // signs: 2026-02-18 has to give 2, not -2, for the month.
        fields >> hy >> hm >> y >> dash >> m >> dash >> d;
        // A stream that failed on an earlier field stays failed, so this one test covers the whole
        // row; a malformed row is left out and never stored half read.
        if (fields >> length)
            months[{hy, hm}] = {std::chrono::year {y} / m / d, length};
    }
    return months;
}

QDate toQDate(std::chrono::sys_days day)
{
    const std::chrono::year_month_day ymd {day};
    // The chrono month and day convert explicitly to unsigned only, hence the two casts.
    return QDate(int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day())));
}

// Someone born on every day of three Hijri years is reminded, two later years on, on
// the same day and month by the table; the 30th of a month that has 29 days that year
// on the 29th.
TEST(HijriOccasions, FallOnTheSameDayAndMonthByTheTableForEveryDayOfThreeYears)
{
    const ScopedTimeZone zone("Asia/Riyadh");
    const auto months = readMonthStarts();
    // Stops with a clear failure when the table could not be read, before the first months.at()
    // would throw.
    ASSERT_FALSE(months.empty());
    const SentCheck none = [](const OccasionKey &) { return false; };
    // Counts the birth dates tried, so that the end of the test can prove that no day was skipped.
    int births = 0;
    int movedToThe29th = 0;
    for (int bornYear = 1398; bornYear <= 1400; ++bornYear) {
        for (int month = 1; month <= 12; ++month) {
            const MonthStart &born = months.at({bornYear, month});
            for (int day = 1; day <= born.length; ++day) {
                ++births;
                // Day 1 is the month's first day itself, so day n lies n - 1 days after it.
                const QDate birth = toQDate(born.first + std::chrono::days {day - 1});
                const QList<SavedPerson> people = sara(birth);
                // The leads stay at the default, the day itself, which is why the key looked for
                // below has a lead of 0.
                const ReminderChoices choices {.hijriPeople = {personId}};
                for (const int year : {1446, 1447}) {
                    const MonthStart &then = months.at({year, month});
                    // Born on the 30th with a 29-day month this year: min(30, 29) - 1 = 28 days
                    // after the first, which is the 29th. Without the clamp the date would slip to
                    // the 1st of the next month.
                    const QDate expected
                        = toQDate(then.first + std::chrono::days {std::min(day, then.length) - 1});
                    movedToThe29th += day == 30 && then.length == 29;
                    // From the first day of that Hijri year on, its anniversary is ahead.
                    const QDate yearStart = toQDate(months.at({year, 1}).first);
                    const LocalDateTime now = LocalDateTime::fromFields(
                        yearStart.year(), yearStart.month(), yearStart.day());
                    // The year in a Hijri key is the Hijri year, so this names exactly one
                    // anniversary even if occasionsFrom lists the next one or the Gregorian
                    // birthday as well.
                    const OccasionKey key {personId, year, OccasionKind::HijriBirthday, 0};
                    std::optional<Occasion> found;
                    for (const Occasion &occasion : occasionsFrom(people, choices, now))
                        if (occasion.key == key)
                            found = occasion;
                    // An ASSERT, both to guard the dereferences below and to stop at the first
                    // wrong date instead of reporting it for each of the following ones. The
                    // message gives the Hijri birth date and the year tried.
                    ASSERT_TRUE(found.has_value())
                        << bornYear << "-" << month << "-" << day << " in " << year;
                    ASSERT_EQ(found->birthday, expected)
                        << bornYear << "-" << month << "-" << day << " in " << year;
                    // The age is counted in Hijri years: born in 1398, the person turns 49 in
                    // 1447, although fewer Gregorian years have passed.
                    ASSERT_EQ(found->turns, year - bornYear);
                }
            }
        }
    }
    // The day count between the first days of 1398 and 1401 comes from the month starts, the
    // births from the month lengths. They agree only if the lengths fill the three years without a
    // gap or an overlap.
    EXPECT_EQ(births, (months.at({1401, 1}).first - months.at({1398, 1}).first).count());
    // Makes sure that the clamp to the 29th was really exercised; otherwise the test could pass
    // without ever reaching that rule.
    EXPECT_GT(movedToThe29th, 0) << "no birth on a 30th met a 29-day month";
}

TEST(HijriOccasions, AreOnlyForThoseWhoChoseThemAndHaveTheirOwnLead)
{
    const ScopedTimeZone zone("Asia/Riyadh");
    // Born 1 Ramadan 1420 (9 December 1999); 1 Ramadan 1447 is 18 February 2026.
    const QDate birth(1999, 12, 9);
    const QList<SavedPerson> people = sara(birth);
    // The day before the Hijri anniversary, at the default minute. The Gregorian birthday is in
    // December, far from any lead, so whatever is due here comes from the Hijri calendar.
    const LocalDateTime now = LocalDateTime::fromFields(2026, 2, 17, 9);
    const SentCheck none = [](const OccasionKey &) { return false; };

    QStringList due;
    for (const Occasion &occasion :
         dueOccasions(people, {.leads = {0, 1}, .hijriPeople = {personId}}, now, none))
        due << occasion.key.toString();
    // One occasion, keyed by the Hijri year 1447 and not by 2026; the lead of one day applies to
    // it as it does to a Gregorian birthday.
    EXPECT_EQ(due, QStringList {QStringLiteral("hijri/1447/ahead1/p")});
    // The same moment and leads without the person's choice, then with another id chosen: neither
    // may bring up the Hijri reminder.
    EXPECT_TRUE(dueOccasions(people, {.leads = {0, 1}}, now, none).empty());
    EXPECT_TRUE(
        dueOccasions(people, {.leads = {0, 1}, .hijriPeople = {QStringLiteral("q")}}, now, none)
            .empty());
}

TEST(HijriOccasions, NoneBeforeTheTableBegins)
{
    const ScopedTimeZone zone("Asia/Riyadh");
    const ReminderChoices choices {.hijriPeople = {personId}};
    const LocalDateTime now = LocalDateTime::fromFields(2026, 1, 1);
    // Being listed in hijriPeople is not enough: for a birth the table does not reach, whatever
    // occasions come back must be Gregorian.
    for (const Occasion &occasion : occasionsFrom(sara({1937, 3, 13}), choices, now))
        EXPECT_EQ(occasion.key.kind, OccasionKind::Birthday)
            << occasion.key.toString().toStdString();

    // Neighbouring days on both sides of each limit. A birth on 13 March 1937 is too early and one
    // on the 14th is covered.
    EXPECT_EQ(hijriReminderAvailability({1937, 3, 13}, {2026, 1, 1}),
              HijriReminderAvailability::BornBeforeTable);
    EXPECT_EQ(hijriReminderAvailability({1937, 3, 14}, {2026, 1, 1}),
              HijriReminderAvailability::Available);
    // With the birth date held fixed, the second date decides: 16 November 2077 is the last day
    // still served, and the 17th is past the table's end.
    EXPECT_EQ(hijriReminderAvailability({1990, 1, 1}, {2077, 11, 16}),
              HijriReminderAvailability::Available);
    EXPECT_EQ(hijriReminderAvailability({1990, 1, 1}, {2077, 11, 17}),
              HijriReminderAvailability::TableEnded);
}

// Bit n of the stored set is n days ahead; a day that is not a choice never enters.
TEST(LeadSets, HoldOnlyTheChoicesAsTheirBits)
{
    EXPECT_EQ(LeadSet({0, 7, 14}).bits(), (1u << 0) | (1u << 7) | (1u << 14));
    // Bits 2 and 30 match no choice and are dropped while bit 1 is kept, so a stored value with
    // stray bits still loads as a valid set.
    EXPECT_EQ(LeadSet::fromBits((1u << 1) | (1u << 2) | (1u << 30)).days(), QList<int> {1});
    // 5 and -1 are no choices, the double 0 counts once, and the days come back in ascending order
    // whatever the order given.
    EXPECT_EQ(LeadSet::fromDays({14, 5, 0, 0, -1}).days(), (QList<int> {0, 14}));
    // When nothing valid is left the set is empty; it does not fall back to the default of the day
    // itself.
    EXPECT_TRUE(LeadSet::fromDays({2, 30}).isEmpty());
    EXPECT_TRUE(LeadSet {}.isEmpty());
    // The default is the day itself, not an empty set. Tests above that leave out .leads depend on
    // it.
    EXPECT_EQ(ReminderChoices {}.leads.days(), QList<int> {0});
}

// Own sets replace the default for their person alone, in both calendars; an empty
// one leaves the person without any reminder.
TEST(OwnLeads, ReplaceTheDefaultForTheirPersonInBothCalendars)
{
    const ScopedTimeZone zone("Asia/Riyadh");
    const QList<SavedPerson> people {
        {QStringLiteral("own"), QStringLiteral("Sara"), {1995, 3, 5}},
        {QStringLiteral("none"), QStringLiteral("Omar"), {1990, 6, 1}},
        {QStringLiteral("default"), QStringLiteral("Lina"), {2001, 9, 9}}};
    // All three people choose the Hijri calendar, so any difference between them can come only
    // from their own sets. One has leads that share nothing with the default, one an empty set,
    // and one no entry.
    const ReminderChoices choices {
        .leads = {0, 1},
        .ownLeads
        = {{QStringLiteral("own"), LeadSet {7, 14}}, {QStringLiteral("none"), LeadSet {}}},
        .hijriPeople = {QStringLiteral("own"), QStringLiteral("none"), QStringLiteral("default")}};
    const LocalDateTime now = LocalDateTime::fromFields(2026, 1, 1);
    // Person -> kind -> the lead days their occasions of the coming year have.
    std::map<QString, std::map<OccasionKind, std::set<int>>> leads;
    // The sets merge repeats, so an occasion listed for more than one year does not matter here. A
    // person gets an entry only when an occasion of theirs turns up.
    for (const Occasion &occasion : occasionsFrom(people, choices, now))
        leads[occasion.key.personId][occasion.key.kind].insert(occasion.key.leadDays);
    // The person with the empty set is left out on purpose: comparing whole maps then also proves
    // that they had no occasion in either calendar.
    const std::map<QString, std::map<OccasionKind, std::set<int>>> expected {
        {QStringLiteral("own"),
         {{OccasionKind::Birthday, {7, 14}}, {OccasionKind::HijriBirthday, {7, 14}}}},
        {QStringLiteral("default"),
         {{OccasionKind::Birthday, {0, 1}}, {OccasionKind::HijriBirthday, {0, 1}}}}};
    EXPECT_EQ(leads, expected);
    // No entry means the default, while an entry with an empty set means no reminders. leadsOf has
    // to keep the two apart.
    EXPECT_EQ(choices.leadsOf(QStringLiteral("default")), (LeadSet {0, 1}));
    EXPECT_TRUE(choices.leadsOf(QStringLiteral("none")).isEmpty());
}

} // namespace
} // namespace kestova

namespace kestova {
namespace {

// Milestones where chosen: on their day only, at the chosen minute, once, for those who
// have any reminder; none while the choice is off.
TEST(MilestoneOccasions, OnTheirDayAtTheChosenMinute)
{
    const ScopedTimeZone zone("Asia/Riyadh");
    const QList<SavedPerson> people = sara({1990, 3, 5});
    const ReminderChoices on {.leads = {0}, .milestones = true};
    const SentCheck none = [](const OccasionKey &) { return false; };
    struct Case {
        const char *name;
        ReminderChoices choices;
        Moment now;
        std::vector<QString> due;
        std::optional<Moment> next;
    };
    // Each variant is a copy of the first choices with one member changed, so a different result
    // can be put down to that member.
    ReminderChoices off = on;
    off.milestones = false;
    ReminderChoices nobody = on;
    // An empty own set overrides the default lead for this person. Milestones stay switched on,
    // yet must go silent with the birthdays.
    nobody.ownLeads.insert(personId, LeadSet {});
    // Born 5 March 1990: 10,000 days later is 21 July 2017, with the birth day counted as day 0. A
    // billion seconds is 11,574 days and 6,400 seconds, so it ends at 01:46:40 on 11 November
    // 2021, but the reminder still waits for 09:00. 400 months are 33 years and 4 months, giving 5
    // July 2023. The next moment is whichever comes first, milestone or birthday.
    const Case cases[] = {
        {"10,000 days, at 10:00 of the day",
         on,
         {2017, 7, 21, 10},
         {QStringLiteral("milestone/days10000/p")},
         Moment {2018, 3, 5, 9}},
        {"before the minute", on, {2017, 7, 21, 8, 59}, {}, Moment {2017, 7, 21, 9}},
        {"weeks before: the milestone before the birthday",
         on,
         {2017, 7, 1},
         {},
         Moment {2017, 7, 21, 9}},
        {"the day after: over", on, {2017, 7, 22, 0, 1}, {}, Moment {2018, 3, 5, 9}},
        {"a billion seconds after the start of the birth day",
         on,
         {2021, 11, 11, 9},
         {QStringLiteral("milestone/seconds1000000000/p")},
         Moment {2022, 3, 5, 9}},
        {"400 months",
         on,
         {2023, 7, 5, 23, 59},
         {QStringLiteral("milestone/months400/p")},
         Moment {2024, 3, 5, 9}},
        {"not chosen", off, {2017, 7, 21, 10}, {}, Moment {2018, 3, 5, 9}},
        {"no reminders for this person", nobody, {2017, 7, 21, 10}, {}, std::nullopt},
    };
    for (const Case &c : cases) {
        std::vector<QString> due;
        for (const Occasion &occasion : dueOccasions(people, c.choices, c.now.at(), none)) {
            due.push_back(occasion.key.toString());
            if (occasion.key.kind == OccasionKind::Milestone) {
                // Stops before the dereference below if a milestone occasion carries no milestone
                // details.
                ASSERT_TRUE(occasion.milestone) << c.name;
                EXPECT_EQ(occasion.milestone->date, occasion.remindOn) << c.name;
            }
        }
        EXPECT_EQ(due, c.due) << c.name;
        const std::optional<LocalDateTime> next
            = nextDueMoment(people, c.choices, c.now.at(), none);
        // The expected moment is converted here, inside the zone set above, and an empty one must
        // match an empty result: the person without reminders has no next moment at all.
        EXPECT_EQ(next, c.next ? std::optional(c.next->at()) : std::nullopt) << c.name;
    }
    // Sent once: not due again that day.
    const SentCheck sent = [](const OccasionKey &key) {
        return key.toString() == QStringLiteral("milestone/days10000/p");
    };
    // Noon of a day on which the first case shows this milestone due at 10:00, so only the sent
    // mark can have removed it.
    EXPECT_TRUE(dueOccasions(people, on, Moment {2017, 7, 21, 12}.at(), sent).empty());
}

} // namespace
} // namespace kestova
