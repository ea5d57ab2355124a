// The reminders box: its defaults, the choices and the sent occasions across a reopen,
// stored values it cannot use, the files of the version with one lead time, and the
// year-old records it forgets.
#include "reminders/reminder_book.h"

#include "reminders_fixture.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace kestova {
namespace {

using storage::Value;

// Round-trips a ReminderBook through its box: a test changes the book, or puts raw entries into
// box_, then reads the result back, in most tests through the book that reopenBook returns.
// Default and per-person lead times are stored as bit sets, and each sent occasion has its own
// entry under "sent/". Two parameterised suites feed in stored values and sent records directly,
// to pin how unusable entries and the older single lead time are read. openBook has to come first,
// since the tests reach box_ only after it.
class ReminderBookTest : public testing::RemindersFixture { };

// Lead 0 means the day itself. The reopen test marks this key as sent, then asks about keys that
// differ from it in a single field.
const OccasionKey today {QStringLiteral("p"), 2026, OccasionKind::Birthday, 0};

// Nothing has been stored yet, so these are also the values that unusable entries fall back to:
// minute 540, and a reminder on the day itself only.
TEST_F(ReminderBookTest, AFreshBoxHoldsTheDefaults)
{
    const ReminderChoices choices = openBook().choices();
    EXPECT_TRUE(choices.enabled);
    EXPECT_EQ(choices.minuteOfDay, 9 * 60);
    EXPECT_EQ(choices.leads, LeadSet {0});
    EXPECT_TRUE(choices.ownLeads.isEmpty());
    EXPECT_FALSE(choices.whenClosed);
    EXPECT_FALSE(choices.milestones);
    EXPECT_TRUE(choices.hijriPeople.isEmpty());
}

TEST_F(ReminderBookTest, ChoicesAndSentOccasionsSurviveAReopen)
{
    ReminderBook &book = openBook();
    book.setEnabled(false);
    book.setMinuteOfDay(20 * 60 + 30);
    book.setLeads({0, 7, 14});
    // A person's own leads have three states: a set, an empty set meaning no reminders for that
    // person, and nullopt, which takes the person's own choice away again.
    book.setOwnLeads(QStringLiteral("a"), LeadSet {1});
    book.setOwnLeads(QStringLiteral("b"), LeadSet {});
    book.setOwnLeads(QStringLiteral("c"), LeadSet {3});
    book.setOwnLeads(QStringLiteral("c"), std::nullopt);
    book.setWhenClosed(true);
    book.setMilestones(true);
    book.setHijri(QStringLiteral("a"), true);
    book.setHijri(QStringLiteral("b"), true);
    book.setHijri(QStringLiteral("b"), false);
    book.markSent(today, LocalDateTime::fromFields(2026, 3, 5, 9));

    ReminderBook &reopened = reopenBook();
    // Each field differs from its default, so a choice lost on the way to the box or back shows
    // up. The person "c" and the Hijri choice of "b" are absent because they were withdrawn before
    // the reopen.
    const ReminderChoices expected {
        .enabled = false,
        .minuteOfDay = 20 * 60 + 30,
        .leads = {0, 7, 14},
        .ownLeads = {{QStringLiteral("a"), LeadSet {1}}, {QStringLiteral("b"), LeadSet {}}},
        .whenClosed = true,
        .milestones = true,
        .hijriPeople = {QStringLiteral("a")}};
    EXPECT_EQ(reopened.choices(), expected);
    EXPECT_EQ(reopened.ownLeads(QStringLiteral("b")), LeadSet {});
    EXPECT_EQ(reopened.ownLeads(QStringLiteral("c")), std::nullopt);
    // Withdrawing has to remove the entry. A stored 0 would read back as an empty set, which
    // silences the person.
    EXPECT_FALSE(box_->containsKey(QStringLiteral("leads/c")));
    // Bit n stands for n days ahead, so {0, 7, 14} is stored as 1 + 128 + 16384 = 16513.
    EXPECT_EQ(box_->get(QStringLiteral("leads")), Value {std::int64_t(1 | 1 << 7 | 1 << 14)});
    EXPECT_TRUE(reopened.hijriChosen(QStringLiteral("a")));
    EXPECT_FALSE(reopened.hijriChosen(QStringLiteral("b")));
    EXPECT_FALSE(box_->containsKey(QStringLiteral("hijri/b")));
    EXPECT_TRUE(reopened.wasSent(today));
    // The same person's other occasions are not.
    for (const OccasionKey &other :
         {OccasionKey {today.personId, 2026, OccasionKind::Birthday, 7},
          OccasionKey {today.personId, 2027, OccasionKind::Birthday, 0},
          OccasionKey {today.personId, 2026, OccasionKind::HijriBirthday, 0},
          OccasionKey {today.personId, 2026, OccasionKind::Milestone, 0,
                       QStringLiteral("days10000")},
          OccasionKey {QStringLiteral("q"), 2026, OccasionKind::Birthday, 0}})
        EXPECT_FALSE(reopened.wasSent(other)) << other.toString().toStdString();
}

// The setter wraps where the reader rejects: a stored 1440 or -1 reads as the default instead.
// Here 1445 becomes 5, and -30 becomes 1410. The negative case needs more than C++'s %, which
// would leave -30.
TEST_F(ReminderBookTest, ATimeOutsideTheDayIsTakenModuloADay)
{
    ReminderBook &book = openBook();
    book.setMinuteOfDay(24 * 60 + 5);
    EXPECT_EQ(book.choices().minuteOfDay, 5);
    book.setMinuteOfDay(-30);
    EXPECT_EQ(book.choices().minuteOfDay, 23 * 60 + 30);
}

using Entries = std::vector<std::pair<QString, Value>>;

struct StoredCase {
    const char *name;
    Entries entries;
    // When a case leaves this out, it expects a default-built ReminderChoices, which therefore has
    // to equal what an empty box yields.
    ReminderChoices expected {};
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StoredCase. Failures then show the case's name.
void PrintTo(const StoredCase &c, std::ostream *out)
{
    *out << c.name;
}

class ReminderBookStoredTest : public ReminderBookTest,
                               public ::testing::WithParamInterface<StoredCase> { };

// What another version wrote, or a hand edit, as the choices read it.
TEST_P(ReminderBookStoredTest, ReadsAsTheChoices)
{
    const StoredCase &c = GetParam();
    openBook();
    // The entries go in past the book's setters, which could not produce most of them. The check
    // then uses a reopened book, so it doesn't depend on the first one noticing the change.
    for (const auto &[key, value] : c.entries)
        box_->put(key, value);
    EXPECT_EQ(reopenBook().choices(), c.expected);
}

const QString leadDays = QStringLiteral("leadDays");
const QString leads = QStringLiteral("leads");
const QString time = QStringLiteral("time");
const QString ownLeads = QStringLiteral("leads/a");

// No case here gives expected choices, so each must read as the defaults. A negative set is
// refused whole, although -1 has every bit set and would otherwise name every lead time. A set
// such as 1 << 2, with only days not offered, also falls back, unlike a stored 0, which is a
// deliberate empty set.
INSTANTIATE_TEST_SUITE_P(
    UnusableValuesReadAsTheDefault, ReminderBookStoredTest,
    ::testing::Values(
        StoredCase {"a time before midnight", {{time, Value {std::int64_t(-1)}}}},
        StoredCase {"a time past the day", {{time, Value {std::int64_t(1440)}}}},
        StoredCase {"a time as text", {{time, Value {QStringLiteral("540")}}}},
        StoredCase {"a time as a boolean", {{time, Value {true}}}},
        StoredCase {"a negative default set", {{leads, Value {std::int64_t(-1)}}}},
        StoredCase {"a default set as text", {{leads, Value {QStringLiteral("1")}}}},
        StoredCase {"a default set of days not offered", {{leads, Value {std::int64_t(1 << 2)}}}},
        StoredCase {"a negative own set", {{ownLeads, Value {std::int64_t(-1)}}}},
        StoredCase {"an own set as text", {{ownLeads, Value {QStringLiteral("0")}}}},
        StoredCase {"an own set of days not offered", {{ownLeads, Value {std::int64_t(1 << 30)}}}},
        StoredCase {"a lead time not offered", {{leadDays, Value {std::int64_t(5)}}}},
        StoredCase {"a negative lead time", {{leadDays, Value {std::int64_t(-1)}}}},
        StoredCase {"a lead time as text", {{leadDays, Value {QStringLiteral("3")}}}},
        StoredCase {"on or off as a number",
                    {{QStringLiteral("enabled"), Value {std::int64_t(0)}}}},
        StoredCase {"a Hijri choice as text",
                    {{QStringLiteral("hijri/a"), Value {QStringLiteral("true")}}}}));

// Usable values, and which key wins. From 1 << 3 | 1 << 4 = 24 only day 3 is kept, as 4 is not
// offered. An old lead time of 7 becomes {0, 7}, because the day itself is always added. A usable
// set, even 0, overrides the old key; text under "leads" does not, so the old 3 still gives {0,
// 3}.
INSTANTIATE_TEST_SUITE_P(
    Sets, ReminderBookStoredTest,
    ::testing::Values(
        StoredCase {"the time", {{time, Value {std::int64_t(0)}}}, {.minuteOfDay = 0}},
        StoredCase {"bits not offered beside choices are dropped",
                    {{leads, Value {std::int64_t(1 << 3 | 1 << 4)}}},
                    {.leads = {3}}},
        StoredCase {
            "a stored 0: no default reminders", {{leads, Value {std::int64_t(0)}}}, {.leads = {}}},
        StoredCase {"an own stored 0: none for that person",
                    {{ownLeads, Value {std::int64_t(0)}}},
                    {.ownLeads = {{QStringLiteral("a"), LeadSet {}}}}},
        StoredCase {"an old file: one week ahead",
                    {{leadDays, Value {std::int64_t(7)}}},
                    {.leads = {0, 7}}},
        StoredCase {
            "an old file: one day ahead", {{leadDays, Value {std::int64_t(1)}}}, {.leads = {0, 1}}},
        StoredCase {
            "an old file: no lead time", {{leadDays, Value {std::int64_t(0)}}}, {.leads = {0}}},
        StoredCase {"the set wins over the old key",
                    {{leadDays, Value {std::int64_t(7)}}, {leads, Value {std::int64_t(1 << 14)}}},
                    {.leads = {14}}},
        StoredCase {"a stored 0 wins over the old key too",
                    {{leadDays, Value {std::int64_t(3)}}, {leads, Value {std::int64_t(0)}}},
                    {.leads = {}}},
        StoredCase {"a set it cannot use leaves the old key",
                    {{leadDays, Value {std::int64_t(3)}}, {leads, Value {QStringLiteral("x")}}},
                    {.leads = {0, 3}}}));

// setLeads neither updates nor deletes "leadDays", so the older version still finds its own 7 in
// the same box, while this one reads {0, 14} from the set.
TEST_F(ReminderBookTest, WritingTheSetLeavesTheOldKeyForTheOldVersion)
{
    ReminderBook &book = openBook();
    box_->put(leadDays, std::int64_t(7));
    book.setLeads({0, 14});
    ReminderBook &reopened = reopenBook();
    EXPECT_EQ(box_->get(leadDays), Value {std::int64_t(7)});
    EXPECT_EQ(reopened.choices().leads, (LeadSet {0, 14}));
}

struct LegacySentCase {
    const char *name;
    int storedLeadDays; // the old version's one lead time
    OccasionKey asked;
    bool sent;
};

void PrintTo(const LegacySentCase &c, std::ostream *out)
{
    *out << c.name;
}

class LegacySentRecords : public ReminderBookTest,
                          public ::testing::WithParamInterface<LegacySentCase> { };

// The old version's records: "sent/birthday/2027/ahead/p" and "sent/hijri/1449/ahead/p".
TEST_P(LegacySentRecords, CountForTheLeadTheOldVersionHad)
{
    const LegacySentCase &c = GetParam();
    openBook();
    // The old record keys say only "ahead", without a number of days, so the stored lead time
    // decides which lead they count for.
    box_->put(leadDays, std::int64_t(c.storedLeadDays));
    const std::int64_t sentAt = LocalDateTime::fromFields(2027, 2, 26, 9).microsecondsSinceEpoch();
    // Both records are present in every case, so a false answer means the key asked for didn't
    // match, not that the box was empty.
    box_->put(QStringLiteral("sent/birthday/2027/ahead/p"), sentAt);
    box_->put(QStringLiteral("sent/hijri/1449/ahead/p"), sentAt);
    EXPECT_EQ(reopenBook().wasSent(c.asked), c.sent) << c.asked.toString().toStdString();
}

// With 7 stored, the birthday record answers for lead 7 in 2027 and for no other lead, year or
// person asked here. With 3 stored, the same record answers for lead 3 and no longer for 7.
INSTANTIATE_TEST_SUITE_P(
    Records, LegacySentRecords,
    ::testing::Values(
        LegacySentCase {
            "its week ahead", 7, {QStringLiteral("p"), 2027, OccasionKind::Birthday, 7}, true},
        LegacySentCase {"its Hijri week ahead",
                        7,
                        {QStringLiteral("p"), 1449, OccasionKind::HijriBirthday, 7},
                        true},
        LegacySentCase {
            "not another lead", 7, {QStringLiteral("p"), 2027, OccasionKind::Birthday, 3}, false},
        LegacySentCase {
            "not the day itself", 7, {QStringLiteral("p"), 2027, OccasionKind::Birthday, 0}, false},
        LegacySentCase {
            "not another year", 7, {QStringLiteral("p"), 2028, OccasionKind::Birthday, 7}, false},
        LegacySentCase {
            "not another person", 7, {QStringLiteral("q"), 2027, OccasionKind::Birthday, 7}, false},
        LegacySentCase {"three days in the old file",
                        3,
                        {QStringLiteral("p"), 2027, OccasionKind::Birthday, 3},
                        true},
        LegacySentCase {"a week when the old file had three days",
                        3,
                        {QStringLiteral("p"), 2027, OccasionKind::Birthday, 7},
                        false}));

TEST_F(ReminderBookTest, ForgetsOccasionsSentMoreThanAYearAgo)
{
    ReminderBook &book = openBook();
    const LocalDateTime now = LocalDateTime::fromFields(2027, 3, 6, 12);
    const OccasionKey old {QStringLiteral("p"), 2025, OccasionKind::Birthday, 0};
    const OccasionKey recent {QStringLiteral("p"), 2026, OccasionKind::HijriBirthday, 14};
    // Age is counted from the time of sending: 367 days before now is just over a year, 300 days
    // is within it.
    book.markSent(old, now.add(-367 * kMicrosecondsPerDay));
    book.markSent(recent, now.add(-300 * kMicrosecondsPerDay));
    // A record whose value is not a time has no age to compare, so it is dropped as well.
    box_->put(QStringLiteral("sent/birthday/2024/day/p"), QStringLiteral("not a time"));
    book.setLeads({0, 7});

    // The argument is the present moment, not the cutoff; the year is subtracted inside. The two
    // forgotten are the 367-day-old record and the one holding text.
    EXPECT_EQ(book.forgetSentBefore(now), 2);
    ReminderBook &reopened = reopenBook();
    EXPECT_FALSE(reopened.wasSent(old));
    EXPECT_TRUE(reopened.wasSent(recent));
    EXPECT_TRUE(box_->containsKey(QStringLiteral("sent/hijri/2026/ahead14/p")));
    EXPECT_EQ(reopened.choices().leads, (LeadSet {0, 7}));
    // What remains is the recent record and "leads", which shows that the clean-up leaves the
    // choices alone.
    EXPECT_EQ(box_->length(), 2);
}

} // namespace
} // namespace kestova
