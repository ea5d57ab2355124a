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
#include <sstream>
#include <string>
#include <vector>

namespace kestova {
namespace {

using testing::ScopedTimeZone;

// Each test pins a local time, gives one saved person and a set of choices to the functions under
// test, and compares occasions by their key, whose text reads kind/year/lead/person, as in
// birthday/2026/day/p. The Gregorian table asks two questions of every row: what is due now, and
// when the next one falls due. The Hijri tests work out the expected day from the month-start file
// with std::chrono alone, so an error in the code's own conversion cannot hide in the expectation.
// Every test holds a ScopedTimeZone while it runs, because the moments are local times.
struct Moment {
    int year, month, day, hour = 0, minute = 0;
    LocalDateTime at() const { return LocalDateTime::fromFields(year, month, day, hour, minute); }
};

const QString personId = QStringLiteral("p");

QList<SavedPerson> sara(QDate birth)
{
    return {SavedPerson {personId, QStringLiteral("Sara"), birth}};
}

struct DueCase {
    const char *name;
    QDate birth;
    // 0 gives the reminder on the day alone; a larger number adds one at 09:00 that many days
    // earlier. Both carry the year of the birthday, not of the reminder: seven days before 2
    // January 2027 is 26 December 2026, and the key is still birthday/2027/ahead/p.
    int leadDays;
    // Hour and minute left out mean midnight, so {2026, 3, 6} is the moment at which 5 March ends.
    Moment now;
    std::vector<const char *> sent; // keys already sent
    std::vector<const char *> due; // keys due now, in order
    // An occasion that falls due exactly now belongs in due, so this one is later: at 09:00 on 5
    // March 2026 it is already 5 March 2027.
    std::optional<Moment> next; // the next moment one falls due
};

void PrintTo(const DueCase &c, std::ostream *out)
{
    *out << c.name;
}

class DueOccasions : public ::testing::TestWithParam<DueCase> {
protected:
    // A zone without daylight saving, so that 09:00 is 09:00 on every day of the table.
    ScopedTimeZone zone_ {"Asia/Riyadh"};
};

// Both functions get the same people, choices, moment and sent check, so a row also shows that
// what is due now, or was sent already, is not offered again as the next moment.
TEST_P(DueOccasions, AreThoseOfTheirDayFromNineNotSentYet)
{
    const DueCase &c = GetParam();
    const ReminderChoices choices {.leadDays = c.leadDays};
    QStringList sentKeys;
    for (const char *key : c.sent)
        sentKeys << QString::fromUtf8(key);
    // The check holds sentKeys by reference, so the list has to outlive it. It compares the text
    // form of the key, the same form the rows are written in.
    const SentCheck sent
        = [&](const OccasionKey &key) { return sentKeys.contains(key.toString()); };
    const LocalDateTime now = c.now.at();

    QStringList due;
    for (const Occasion &occasion : dueOccasions(sara(c.birth), choices, now, sent))
        due << occasion.key.toString();
    QStringList expected;
    for (const char *key : c.due)
        expected << QString::fromUtf8(key);
    // Comparing lists checks the order and the number of occasions too, so one sent twice would
    // fail.
    EXPECT_EQ(due, expected);

    const std::optional<LocalDateTime> next = nextDueMoment(sara(c.birth), choices, now, sent);
    // This has to stop the test on a mismatch: below, c.next is dereferenced on the strength of
    // next alone.
    ASSERT_EQ(next.has_value(), c.next.has_value());
    if (next) {
        EXPECT_EQ(next->toString(), c.next->at().toString());
    }
}

// The rows pin both ends of each reminder's time. For 5 March with three days' lead, the ahead
// reminder starts at 09:00 on 2 March and is still due at 20:00 on 3 March, but at 10:00 on 5
// March only the day's own reminder is left, and that one is gone at midnight. For 29 February the
// lead counts from the day kept that year, so one day ahead of 1 March 2027 is 28 February.
INSTANTIATE_TEST_SUITE_P(
    Gregorian, DueOccasions,
    ::testing::Values(DueCase {"before nine on the day",
                               {1995, 3, 5},
                               0,
                               {2026, 3, 5, 8, 59},
                               {},
                               {},
                               Moment {2026, 3, 5, 9}},
                      DueCase {"at nine on the day",
                               {1995, 3, 5},
                               0,
                               {2026, 3, 5, 9},
                               {},
                               {"birthday/2026/day/p"},
                               Moment {2027, 3, 5, 9}},
                      DueCase {"a start late on the day still sends it",
                               {1995, 3, 5},
                               0,
                               {2026, 3, 5, 23, 59},
                               {},
                               {"birthday/2026/day/p"},
                               Moment {2027, 3, 5, 9}},
                      DueCase {"sent earlier that day",
                               {1995, 3, 5},
                               0,
                               {2026, 3, 5, 12},
                               {"birthday/2026/day/p"},
                               {},
                               Moment {2027, 3, 5, 9}},
                      DueCase {"the day after is too late",
                               {1995, 3, 5},
                               0,
                               {2026, 3, 6},
                               {},
                               {},
                               Moment {2027, 3, 5, 9}},
                      DueCase {"days after, with a week's lead: next year's ahead reminder",
                               {1995, 3, 5},
                               7,
                               {2026, 3, 8, 10},
                               {},
                               {},
                               Moment {2027, 2, 26, 9}},
                      DueCase {"one day ahead",
                               {1995, 3, 5},
                               1,
                               {2026, 3, 4, 9},
                               {},
                               {"birthday/2026/ahead/p"},
                               Moment {2026, 3, 5, 9}},
                      DueCase {"three days ahead, before nine",
                               {1995, 3, 5},
                               3,
                               {2026, 3, 2, 8},
                               {},
                               {},
                               Moment {2026, 3, 2, 9}},
                      DueCase {"three days ahead, sent the evening after",
                               {1995, 3, 5},
                               3,
                               {2026, 3, 3, 20},
                               {},
                               {"birthday/2026/ahead/p"},
                               Moment {2026, 3, 5, 9}},
                      DueCase {"a week ahead",
                               {1995, 3, 5},
                               7,
                               {2026, 2, 26, 9},
                               {},
                               {"birthday/2026/ahead/p"},
                               Moment {2026, 3, 5, 9}},
                      DueCase {"an ahead reminder missed until the day is not sent on it",
                               {1995, 3, 5},
                               3,
                               {2026, 3, 5, 10},
                               {},
                               {"birthday/2026/day/p"},
                               Moment {2027, 3, 2, 9}},
                      DueCase {"both sent: next year's ahead reminder is next",
                               {1995, 3, 5},
                               3,
                               {2026, 3, 5, 10},
                               {"birthday/2026/day/p", "birthday/2026/ahead/p"},
                               {},
                               Moment {2027, 3, 2, 9}},
                      DueCase {"a week ahead across the year's end",
                               {2000, 1, 2},
                               7,
                               {2026, 12, 26, 9},
                               {},
                               {"birthday/2027/ahead/p"},
                               Moment {2027, 1, 2, 9}},
                      DueCase {"new year's night after a 31 December birthday",
                               {1990, 12, 31},
                               0,
                               {2027, 1, 1, 0, 30},
                               {},
                               {},
                               Moment {2027, 12, 31, 9}},
                      DueCase {"three days ahead of 31 December",
                               {1990, 12, 31},
                               3,
                               {2026, 12, 28, 9},
                               {},
                               {"birthday/2026/ahead/p"},
                               Moment {2026, 12, 31, 9}},
                      DueCase {"29 February waits for 1 March in a common year",
                               {2000, 2, 29},
                               0,
                               {2027, 2, 28, 9},
                               {},
                               {},
                               Moment {2027, 3, 1, 9}},
                      DueCase {"29 February on 1 March of a common year",
                               {2000, 2, 29},
                               0,
                               {2027, 3, 1, 9},
                               {},
                               {"birthday/2027/day/p"},
                               Moment {2028, 2, 29, 9}},
                      DueCase {"29 February on the day in a leap year",
                               {2000, 2, 29},
                               0,
                               {2028, 2, 29, 9},
                               {},
                               {"birthday/2028/day/p"},
                               Moment {2029, 3, 1, 9}},
                      DueCase {"29 February a day ahead in a common year",
                               {2000, 2, 29},
                               1,
                               {2027, 2, 28, 9},
                               {},
                               {"birthday/2027/ahead/p"},
                               Moment {2027, 3, 1, 9}},
                      DueCase {"born today: no birthday yet",
                               {2026, 3, 5},
                               0,
                               {2026, 3, 5, 10},
                               {},
                               {},
                               Moment {2027, 3, 5, 9}}));

TEST(ReminderChoicesOff, GiveNoOccasions)
{
    const ScopedTimeZone zone("Asia/Riyadh");
    const ReminderChoices off {.enabled = false, .leadDays = 7};
    // At this same moment the three-day row above has the day's reminder due, so the empty results
    // here come from the enabled flag alone.
    const LocalDateTime now = LocalDateTime::fromFields(2026, 3, 5, 10);
    const SentCheck none = [](const OccasionKey &) { return false; };
    EXPECT_TRUE(dueOccasions(sara({1995, 3, 5}), off, now, none).empty());
    // No value means there is no moment to wait for at all, not one that is merely far off.
    EXPECT_EQ(nextDueMoment(sara({1995, 3, 5}), off, now, none), std::nullopt);
}

// The shipped month starts: (Hijri year, month) -> first Gregorian day and length.
struct MonthStart {
    // A plain count of days without a zone, so adding days to it cannot be shifted by local time.
    std::chrono::sys_days first;
    int length;
};

// Reads the file without any help from the code under test. A file that cannot be opened gives an
// empty map rather than an error, so the caller has to check for that before it looks up a month.
std::map<std::pair<int, int>, MonthStart> readMonthStarts()
{
    std::ifstream in(KESTOVA_MONTH_STARTS_TSV);
    std::map<std::pair<int, int>, MonthStart> months;
    std::string line;
    while (std::getline(in, line)) {
        // Skips blank lines, comments and the heading row; rfind from position 0 matches only at
        // the start of the line.
        if (line.empty() || line[0] == '#' || line.rfind("hijri_year", 0) == 0)
            continue;
        std::istringstream fields(line);
        int hy = 0, hm = 0, y = 0, m = 0, d = 0, length = 0;
        char dash = 0;
        // The hyphens of the date are read into dash; left in the stream, they would make the
        // month and the day negative numbers.
        fields >> hy >> hm >> y >> dash >> m >> dash >> d;
        // A failed read makes the later ones fail too, so getting the last field proves that the
        // whole row was read. A row that is cut short or malformed is left out.
        if (fields >> length)
            months[{hy, hm}] = {std::chrono::year {y} / m / d, length};
    }
    return months;
}

QDate toQDate(std::chrono::sys_days day)
{
    // The month and day of std::chrono convert explicitly to unsigned only, hence the two casts
    // for each.
    const std::chrono::year_month_day ymd {day};
    return QDate(int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day())));
}

// Someone born on every day of three Hijri years is reminded, two later years on, on
// the same day and month by the table; the 30th of a month that has 29 days that year
// on the 29th.
TEST(HijriOccasions, FallOnTheSameDayAndMonthByTheTableForEveryDayOfThreeYears)
{
    const ScopedTimeZone zone("Asia/Riyadh");
    const auto months = readMonthStarts();
    ASSERT_FALSE(months.empty());
    const SentCheck none = [](const OccasionKey &) { return false; };
    int births = 0;
    int movedToThe29th = 0;
    for (int bornYear = 1398; bornYear <= 1400; ++bornYear) {
        for (int month = 1; month <= 12; ++month) {
            // at() throws for a month the table lacks, so a gap fails the test instead of passing
            // as fewer births.
            const MonthStart &born = months.at({bornYear, month});
            for (int day = 1; day <= born.length; ++day) {
                ++births;
                // The month's first day is itself day 1, so day 1 adds nothing and day 30 adds 29.
                const QDate birth = toQDate(born.first + std::chrono::days {day - 1});
                const QList<SavedPerson> people = sara(birth);
                const ReminderChoices choices {.hijriPeople = {personId}};
                for (const int year : {1446, 1447}) {
                    const MonthStart &then = months.at({year, month});
                    // For a birth on the 30th and a month of 29 days, min(30, 29) - 1 adds 28 days
                    // and lands on the 29th. Without the limit it would add 29 and land on the 1st
                    // of the next month.
                    const QDate expected
                        = toQDate(then.first + std::chrono::days {std::min(day, then.length) - 1});
                    // The comparison adds 0 or 1. The count lets the end of the test show that the
                    // shortened case really came up.
                    movedToThe29th += day == 30 && then.length == 29;
                    // From the first day of that Hijri year on, its anniversary is ahead.
                    const QDate yearStart = toQDate(months.at({year, 1}).first);
                    const LocalDateTime now = LocalDateTime::fromFields(
                        yearStart.year(), yearStart.month(), yearStart.day());
                    // The year in a Hijri key is the Hijri year, here 1446 or 1447.
                    const OccasionKey key {personId, year, OccasionKind::HijriBirthday,
                                           OccasionLead::OnTheDay};
                    std::optional<Occasion> found;
                    // occasionsFrom takes no sent check, and its list can hold other kinds, years
                    // and leads, so the one wanted is picked out by its whole key.
                    for (const Occasion &occasion : occasionsFrom(people, choices, now))
                        if (occasion.key == key)
                            found = occasion;
                    // Stopping here protects the dereferences below, and reports the first bad
                    // date instead of one failure for every birth after it.
                    ASSERT_TRUE(found.has_value())
                        << bornYear << "-" << month << "-" << day << " in " << year;
                    ASSERT_EQ(found->birthday, expected)
                        << bornYear << "-" << month << "-" << day << " in " << year;
                    // The age is counted in Hijri years: born in 1398, the person turns 48 in
                    // 1446, two more than by the Gregorian calendar.
                    ASSERT_EQ(found->turns, year - bornYear);
                }
            }
        }
    }
    // The births were counted by month lengths, while this distance comes from month starts alone.
    // A length that disagreed with the next month's start would set the two apart.
    EXPECT_EQ(births, (months.at({1401, 1}).first - months.at({1398, 1}).first).count());
    EXPECT_GT(movedToThe29th, 0) << "no birth on a 30th met a 29-day month";
}

TEST(HijriOccasions, AreOnlyForThoseWhoChoseThemAndHaveTheirOwnLead)
{
    const ScopedTimeZone zone("Asia/Riyadh");
    // Born 1 Ramadan 1420 (9 December 1999); 1 Ramadan 1447 is 18 February 2026.
    const QDate birth(1999, 12, 9);
    const QList<SavedPerson> people = sara(birth);
    // This is 09:00 on the day before 1 Ramadan, the very moment a one-day lead starts. The
    // Gregorian birthday is in December, so it adds nothing to the list.
    const LocalDateTime now = LocalDateTime::fromFields(2026, 2, 17, 9);
    const SentCheck none = [](const OccasionKey &) { return false; };

    QStringList due;
    for (const Occasion &occasion :
         dueOccasions(people, {.leadDays = 1, .hijriPeople = {personId}}, now, none))
        due << occasion.key.toString();
    // The shared lead time applies to the Hijri anniversary too, and the key carries 1447, not
    // 2026.
    EXPECT_EQ(due, QStringList {QStringLiteral("hijri/1447/ahead/p")});
    // The Hijri reminder has to be chosen for each person: with nobody chosen, or only somebody
    // else, nothing is due.
    EXPECT_TRUE(dueOccasions(people, {.leadDays = 1}, now, none).empty());
    EXPECT_TRUE(
        dueOccasions(people, {.leadDays = 1, .hijriPeople = {QStringLiteral("q")}}, now, none)
            .empty());
}

TEST(HijriOccasions, NoneBeforeTheTableBegins)
{
    const ScopedTimeZone zone("Asia/Riyadh");
    const ReminderChoices choices {.hijriPeople = {personId}};
    const LocalDateTime now = LocalDateTime::fromFields(2026, 1, 1);
    // Choosing the Hijri reminder for someone the table does not reach adds no Hijri occasion;
    // what the list holds is Gregorian.
    for (const Occasion &occasion : occasionsFrom(sara({1937, 3, 13}), choices, now))
        EXPECT_EQ(occasion.key.kind, OccasionKind::Birthday)
            << occasion.key.toString().toStdString();

    // The first date is the birth and the second is the day of asking. 13 March 1937 is one day
    // too early for the table, and the 14th, checked next, is its first usable birth date.
    EXPECT_EQ(hijriReminderAvailability({1937, 3, 13}, {2026, 1, 1}),
              HijriReminderAvailability::BornBeforeTable);
    EXPECT_EQ(hijriReminderAvailability({1937, 3, 14}, {2026, 1, 1}),
              HijriReminderAvailability::Available);
    // The birth date is well inside the table here, so the day of asking decides: there is still
    // an anniversary to offer on 16 November 2077 and none from the 17th.
    EXPECT_EQ(hijriReminderAvailability({1990, 1, 1}, {2077, 11, 16}),
              HijriReminderAvailability::Available);
    EXPECT_EQ(hijriReminderAvailability({1990, 1, 1}, {2077, 11, 17}),
              HijriReminderAvailability::TableEnded);
}

} // namespace
} // namespace kestova
