// The age in whole units (against Python's datetime), the Hijri age, the milestones and
// the age on another day.
#include "models/age_details.h"

#include "calendar/hijri_calendar.h"

#include "../support/time_zone.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace kestova {

// GoogleTest finds PrintTo by argument-dependent lookup, so it stands in the namespace kestova and
// not in the unnamed one below. Without it a failed comparison would show the raw bytes of the
// struct.
void PrintTo(const AgeTotals &t, std::ostream *out)
{
    *out << t.months << " months, " << t.weeks << " weeks, " << t.days << " days, " << t.hours
         << " hours";
}

// Serves std::optional<HijriAge> too, as GoogleTest prints an optional through the printer of its
// value.
void PrintTo(const HijriAge &age, std::ostream *out)
{
    *out << age.years << " / " << age.months << " / " << age.days;
}

namespace {

using testing::ScopedTimeZone;

// The fields are read as local time in the zone in force at the call, so a ScopedTimeZone has to
// be alive before this runs.
LocalDateTime at(int year, int month, int day, int hour = 0, int minute = 0)
{
    return LocalDateTime::fromFields(year, month, day, hour, minute);
}

std::string describe(const Milestone &m)
{
    // Indexed by the value of the kind, so the order must stay that of Milestone::Kind, and a new
    // kind needs its word here.
    static const char *const kinds[] = {"days", "months", "seconds", "Hijri years"};
    return std::to_string(m.count) + " " + kinds[int(m.kind)] + " on "
        + m.date.toString(Qt::ISODate).toStdString();
}

// ---- totals ----

struct TotalsCase {
    const char *name;
    // Pinned twice: while the two instants are made, and again while the totals are computed.
    const char *zone;
    LocalDateTime birth;
    LocalDateTime moment;
    AgeTotals expected;
};

TEST(AgeTotals, WholeUnitsOfTheTable)
{
    // Built in their zones: each case pins its own before making its instants.
    const auto cases = [] {
        std::vector<TotalsCase> list;
        // birth and moment come as callables and not as values: arguments are evaluated before the
        // body runs, so plain values would be built before the zone is pinned.
        const auto add
            = [&](const char *name, const char *zone, auto birth, auto moment, AgeTotals expected) {
                  ScopedTimeZone tz(zone);
                  list.push_back({name, zone, birth(), moment(), expected});
              };
        add(
            "born this instant", "UTC", [] { return at(2000, 1, 1); },
            [] { return at(2000, 1, 1); }, {0, 0, 0, 0});
        // A moment before the birth gives zeros in every unit, not negative counts.
        add(
            "a moment before the birth", "UTC", [] { return at(2000, 1, 2); },
            [] { return at(2000, 1, 1); }, {0, 0, 0, 0});
        // February has no 31st, so the month is complete on its last day, the 28th. The 28 days
        // make 4 weeks and 28 * 24 = 672 hours.
        add(
            "31 January to 28 February is a month", "UTC", [] { return at(2023, 1, 31); },
            [] { return at(2023, 2, 28); }, {1, 4, 28, 672});
        // The month is complete only at 08:30, so it still counts 0. The hours are elapsed time:
        // 30 * 24 + 23 = 743, with the last 59 minutes dropped.
        add(
            "one minute short of the birth's time of day", "UTC",
            [] { return at(2020, 5, 10, 8, 30); }, [] { return at(2020, 6, 10, 8, 29); },
            {0, 4, 30, 743});
        // Days follow the calendar while hours follow elapsed time: 31 March lacks an hour, so two
        // days hold 24 + 23 = 47 hours.
        add(
            "a spring day of 23 hours", "Europe/Berlin", [] { return at(2024, 3, 30); },
            [] { return at(2024, 4, 1); }, {0, 0, 2, 47});
        // The reverse of the spring case: 27 October has an extra hour, so two days hold 24 + 25 =
        // 49.
        add(
            "an autumn day of 25 hours", "Europe/Berlin", [] { return at(2024, 10, 26); },
            [] { return at(2024, 10, 28); }, {0, 0, 2, 49});
        // 30 December 2011 didn't exist in this zone. The dates are still two apart, but only 24
        // hours passed between the two midnights.
        add(
            "the day Samoa skipped", "Pacific/Apia", [] { return at(2011, 12, 29); },
            [] { return at(2011, 12, 31); }, {0, 0, 2, 24});
        // The 441 months are 36 years and 9 months, complete on 5 December 2026. 13,454 days are
        // exactly 1,922 weeks, and the hours are 13,454 * 24 plus the 10 of the last morning.
        add(
            "born 1990-03-05, on 2027-01-04", "Asia/Riyadh", [] { return at(1990, 3, 5); },
            [] { return at(2027, 1, 4, 10); }, {441, 1922, 13454, 322906});
        return list;
    }();
    for (const TotalsCase &c : cases) {
        // Days and months depend on the local calendar, so the zone the instants were built in has
        // to be in force here as well.
        ScopedTimeZone tz(c.zone);
        const AgeTotals got = ageTotals(c.birth, c.moment);
        EXPECT_EQ(got, c.expected) << c.name << " in " << c.zone;
    }
}

// Many births and moments in zones with and without offset changes, held against the
// same units computed with Python's datetime and the system's zone data.
TEST(AgeTotals, AgreeWithPythonsDatetime)
{
    const char *const zones[] = {"UTC",
                                 "Europe/Berlin",
                                 "America/Sao_Paulo",
                                 "Pacific/Apia",
                                 "Australia/Lord_Howe",
                                 "Asia/Riyadh",
                                 "America/New_York"};
    // A fixed seed instead of a random one, so that a failing case comes back on the next run of
    // the same build.
    std::uint64_t seed = 20270104;
    const auto next = [&seed](std::uint64_t bound) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        // A linear congruential step. The low bits of such a generator repeat after short periods,
        // so the shift keeps only the upper 31 bits before the remainder is taken. bound must not
        // be zero.
        return (seed >> 33) % bound;
    };
    std::ostringstream input;
    std::vector<AgeTotals> ours;
    std::vector<std::string> described;
    for (const char *zone : zones) {
        ScopedTimeZone tz(zone);
        for (int i = 0; i < 150; ++i) {
            const LocalDateTime birth = at(1940 + int(next(80)), 1 + int(next(12)),
                                           1 + int(next(31)), int(next(24)), int(next(60)));
            // From the same instant to about 60 years later, a tenth of them within a day.
            const std::int64_t span = i % 10 == 0
                ? std::int64_t(next(std::uint64_t(kMicrosecondsPerDay)))
                : std::int64_t(next(60ULL * 366 * 24 * 3600)) * kMicrosecondsPerSecond;
            const LocalDateTime moment = birth.add(span);
            // Both sides get the same instants as microseconds since the epoch, so Python doesn't
            // have to resolve local times that are skipped or repeated. The zone's name tells it
            // which calendar to count in.
            input << zone << ' ' << birth.microsecondsSinceEpoch() << ' '
                  << moment.microsecondsSinceEpoch() << '\n';
            // Computed while this zone is pinned. Input line, result and description are added in
            // step, since the script's answers are matched to them by position alone.
            ours.push_back(ageTotals(birth, moment));
            described.push_back(std::string(zone) + " " + birth.toString() + " to "
                                + moment.toString());
        }
    }
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(KESTOVA_AGE_TOTALS_SCRIPT)});
    ASSERT_TRUE(python.waitForStarted()) << "/usr/bin/python3 did not start";
    python.write(QByteArray::fromStdString(input.str()));
    // Ends the script's standard input once the pending data is written; a script that reads to
    // the end of its input would otherwise wait for more.
    python.closeWriteChannel();
    // No event loop runs here, so this wait also drives the writing of the input and the reading
    // of the output.
    ASSERT_TRUE(python.waitForFinished(60000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    std::istringstream output(python.readAllStandardOutput().toStdString());
    for (std::size_t i = 0; i < ours.size(); ++i) {
        AgeTotals theirs;
        // An assertion, not an expectation: after a missing or malformed line the stream stays in
        // its failed state, and each later comparison would be meaningless.
        ASSERT_TRUE(output >> theirs.months >> theirs.weeks >> theirs.days >> theirs.hours)
            << "python3 gave " << i << " lines of " << ours.size();
        EXPECT_EQ(ours[i], theirs)
            << described[i] << ": ours " << ours[i].months << " " << ours[i].weeks << " "
            << ours[i].days << " " << ours[i].hours << ", Python's " << theirs.months << " "
            << theirs.weeks << " " << theirs.days << " " << theirs.hours;
    }
}

// ---- the Hijri age ----

TEST(HijriAge, TableCases)
{
    struct Case {
        const char *name;
        QDate birth, day;
        // Empty where no Hijri age exists: the day is before the birth, or one of the two dates
        // lies outside the table.
        std::optional<HijriAge> expected;
    };
    // Takes a Hijri date. One missing from the table is reported and becomes a null QDate, so the
    // empty optional is never dereferenced.
    const auto gregorian = [](int y, int m, int d) {
        const std::optional<QDate> day = HijriCalendar::toGregorian({y, m, d});
        EXPECT_TRUE(day) << y << "-" << m << "-" << d << " is not in the table";
        return day.value_or(QDate());
    };
    // The first month of 30 days followed by one of 29 in the same year.
    const HijriDate longMonth = [] {
        for (int year = 1357;; ++year) {
            // Stops at month 11 so that month + 1 stays within the same year; the case built from
            // it only adds one to the month.
            for (int month = 1; month < 12; ++month) {
                if (HijriCalendar::monthLength(year, month) == 30
                    && HijriCalendar::monthLength(year, month + 1) == 29)
                    return HijriDate {year, month, 30};
            }
        }
    }();
    // The borrow, in numbers: from the 24th to the 23rd a year later, twelve months become eleven,
    // and the days are 23 - 24 plus the length of month 8, so 29 if it has 30 days. From the 30th
    // to the 29th of the next month the borrowed month has 30 days, giving 29 - 30 + 30 = 29. The
    // last case runs from the first day of 1356 to the last of 1500, hence 144 years, 11 months
    // and a month's length less one.
    const Case cases[] = {
        {"born today", QDate(2000, 1, 1), QDate(2000, 1, 1), HijriAge {0, 0, 0}},
        {"a whole Hijri year", gregorian(1420, 9, 24), gregorian(1421, 9, 24), HijriAge {1, 0, 0}},
        {"a day short of it: the borrow takes the month before's length", gregorian(1420, 9, 24),
         gregorian(1421, 9, 23), HijriAge {0, 11, 23 + *HijriCalendar::monthLength(1421, 8) - 24}},
        {"born on the 30th, the next month has 29 days",
         gregorian(longMonth.year, longMonth.month, 30),
         gregorian(longMonth.year, longMonth.month + 1, 29), HijriAge {0, 0, 29}},
        {"a day before the birth", QDate(2000, 1, 2), QDate(2000, 1, 1), std::nullopt},
        {"born before the table", QDate(1937, 3, 13), QDate(2000, 1, 1), std::nullopt},
        {"a day after the table", QDate(2000, 1, 1), QDate(2077, 11, 17), std::nullopt},
        {"the table's first and last day", QDate(1937, 3, 14), QDate(2077, 11, 16),
         HijriAge {144, 11, *HijriCalendar::monthLength(1500, 12) - 1}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(hijriAge(c.birth, c.day), c.expected) << c.name;
}

// Over the whole table: the Hijri birth moved on by the age's years and months, then by
// its days, is the day asked about.
TEST(HijriAge, AddsUpOverTheWholeTable)
{
    const QDate last = HijriCalendar::lastCoveredDay();
    int checked = 0;
    // A step of 97 days keeps the run short and still lets the births fall on varying days of the
    // Hijri month.
    for (QDate birth = HijriCalendar::firstCoveredDay(); birth <= last; birth = birth.addDays(97)) {
        const HijriDate born
            = *HijriCalendar::fromGregorian(birth.year(), birth.month(), birth.day());
        // Spans around the turn of a Hijri month (28 to 30 days) and of a Hijri year (354 or 355),
        // then some long ones.
        for (std::int64_t span : {0, 1, 28, 29, 30, 354, 355, 3000, 12345, 20000}) {
            const QDate day = birth.addDays(span);
            if (day > last)
                continue;
            const std::optional<HijriAge> age = hijriAge(birth, day);
            ASSERT_TRUE(age) << birth.toString(Qt::ISODate).toStdString();
            // A Hijri month has at most 30 days, so 30 left-over days would always have made
            // another month.
            ASSERT_TRUE(age->months >= 0 && age->months < 12 && age->days >= 0 && age->days < 30);
            // Months are counted from zero for the carry. Born in month 11 with 3 months of age:
            // 10 + 3 = 13, so one more year and month 13 % 12 + 1 = 2.
            const int months = born.month - 1 + age->months;
            const HijriDate anchor {born.year + age->years + months / 12, months % 12 + 1,
                                    born.day};
            // A birth on the 30th has no anchor in a month of 29 days.
            if (const std::optional<QDate> start = HijriCalendar::toGregorian(anchor)) {
                EXPECT_EQ(start->addDays(age->days), day)
                    << birth.toString(Qt::ISODate).toStdString() << " to "
                    << day.toString(Qt::ISODate).toStdString();
                ++checked;
            }
        }
    }
    // Cases without an anchor or past the table are skipped silently; this keeps the test from
    // passing with hardly anything compared.
    EXPECT_GT(checked, 4000);
}

// ---- milestones ----

TEST(Milestones, TheNextThreeInDateOrder)
{
    ScopedTimeZone tz("UTC");
    struct Case {
        const char *name;
        LocalDateTime birth;
        QDate from;
        std::vector<std::string> expected;
    };
    // A month milestone keeps the birth's day where the month has it. 200 months after 31 January
    // 2020 is September 2036, which ends on the 30th, while May 2028 and January 2045 have a 31st.
    const Case cases[] = {
        {"a child born on the 31st: hundreds of months first, on a shorter month's last day",
         at(2020, 1, 31),
         QDate(2027, 1, 4),
         {"100 months on 2028-05-31", "200 months on 2036-09-30", "300 months on 2045-01-31"}},
        {"10,000 days on 21 July 2017, the day itself still listed",
         at(1990, 3, 5),
         QDate(2017, 7, 21),
         {"10000 days on 2017-07-21", "11000 days on 2020-04-16",
          "1000000000 seconds on 2021-11-11"}},
        {"the third billion seconds, then thousands of days",
         at(1940, 6, 1),
         QDate(2035, 6, 1),
         {"3000000000 seconds on 2035-06-25", "35000 days on 2036-03-29",
          "36000 days on 2038-12-24"}},
    };
    for (const Case &c : cases) {
        // The Hijri years are checked on their own below; here the first three others.
        std::vector<std::string> got;
        // Asks for 40 because Hijri years are dropped from the result. The first case reaches from
        // 2027 to 2045, where eighteen or nineteen of them can stand among the three wanted.
        for (const Milestone &m : nextMilestones(c.birth, c.from, 40)) {
            if (m.kind != Milestone::Kind::HijriYears && got.size() < 3)
                got.push_back(describe(m));
        }
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

// For births across the table and days across a life: every milestone listed is on or
// after the day, in order, of its kind's rule, and no milestone of the days, months or
// seconds falls between the day and the last one listed without being listed.
TEST(Milestones, NoneMissedNoneInThePast)
{
    for (const char *zone : {"UTC", "Europe/Berlin", "Pacific/Kiritimati"}) {
        ScopedTimeZone tz(zone);
        for (int year : {1941, 1960, 1979, 1990, 2004, 2020}) {
            // Spreads the births over the year while keeping the day within 1 to 28, which exists
            // in every month. 1990 gives month 1 + 10 and day 1 + 2, so 3 November.
            const LocalDateTime birth = at(year, 1 + year % 12, 1 + year % 28, 7);
            // The offset of 10,000 starts the search on a milestone's own day, which must still be
            // listed.
            for (int offset : {0, 4000, 10000, 13456, 20000, 30000}) {
                const QDate from = birth.date().addDays(offset);
                const std::vector<Milestone> listed = nextMilestones(birth, from);
                // Three is the count when none is passed. Asserted because back() below needs a
                // list that isn't empty.
                ASSERT_EQ(listed.size(), 3u) << zone << " " << year << " +" << offset;
                for (std::size_t i = 0; i < listed.size(); ++i) {
                    const Milestone &m = listed[i];
                    EXPECT_GE(m.date, from) << describe(m);
                    if (i > 0) {
                        // Two milestones may share a date, so equal dates are in order.
                        EXPECT_LE(listed[i - 1].date, m.date);
                    }
                    if (m.kind == Milestone::Kind::HijriYears) {
                        // A Hijri year is about eleven days shorter, so its count runs ahead of
                        // the Gregorian one only after some decades. While both ages show the same
                        // number, the Hijri year must not be listed.
                        EXPECT_NE(ageOnDay(birth, m.date).age.years(), m.count) << describe(m);
                        const HijriDate born = *HijriCalendar::fromGregorian(
                            birth.date().year(), birth.date().month(), birth.date().day());
                        const HijriDate then = *HijriCalendar::fromGregorian(
                            m.date.year(), m.date.month(), m.date.day());
                        EXPECT_EQ(then.year - born.year, m.count) << describe(m);
                        EXPECT_EQ(then.month, born.month) << describe(m);
                    } else {
                        // The two functions are held against each other: what nextMilestones lists
                        // for a date, milestonesOn must find when asked about that date.
                        const std::vector<Milestone> that = milestonesOn(birth, m.date);
                        EXPECT_NE(std::find(that.begin(), that.end(), m), that.end())
                            << describe(m);
                    }
                }
                // Stops before the last listed date: further milestones on that day may have been
                // cut off by the limit of three.
                for (QDate day = from; day < listed.back().date; day = day.addDays(1)) {
                    for (const Milestone &m : milestonesOn(birth, day))
                        EXPECT_NE(std::find(listed.begin(), listed.end(), m), listed.end())
                            << describe(m) << " missed from "
                            << from.toString(Qt::ISODate).toStdString();
                }
            }
        }
    }
}

TEST(Milestones, OnADay)
{
    ScopedTimeZone tz("UTC");
    const LocalDateTime birth = at(1990, 3, 5, 6);
    EXPECT_EQ(milestonesOn(birth, QDate(2017, 7, 21)),
              (std::vector<Milestone> {{Milestone::Kind::Days, 10000, QDate(2017, 7, 21)}}));
    // A billion seconds after 06:00 on 5 March 1990 is 07:46:40 on 11 November 2021.
    EXPECT_EQ(
        milestonesOn(birth, QDate(2021, 11, 11)),
        (std::vector<Milestone> {{Milestone::Kind::Seconds, 1000000000, QDate(2021, 11, 11)}}));
    // 400 months are 33 years and 4 months, so from 5 March 1990 to 5 July 2023.
    EXPECT_EQ(milestonesOn(birth, QDate(2023, 7, 5)),
              (std::vector<Milestone> {{Milestone::Kind::Months, 400, QDate(2023, 7, 5)}}));
    EXPECT_TRUE(milestonesOn(birth, QDate(1997, 7, 21)).empty()) << "fewer than 10,000 days";
    // A milestone belongs to its one day; 10,001 days is none.
    EXPECT_TRUE(milestonesOn(birth, QDate(2017, 7, 22)).empty());
}

// ---- the age on another day ----

TEST(AgeOnDay, DaysBetweenAndTheCardsAge)
{
    ScopedTimeZone tz("Asia/Riyadh");
    // 39 years lead to 5 March 2029, 9 months to 5 December, and 27 days to 1 January 2030. The
    // days are the whole distance between the two dates, not the rest after the years and months.
    const AgeOnDay on = ageOnDay(at(1990, 3, 5), QDate(2030, 1, 1));
    EXPECT_EQ(on.age, Age(39, 9, 27));
    EXPECT_EQ(on.days, 14547);
}

} // namespace
} // namespace kestova
