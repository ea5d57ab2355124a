// The reminders box: its defaults, the choices and the sent occasions across a reopen,
// stored values it cannot use, and the year-old records it forgets.
#include "reminders/reminder_book.h"

#include "reminders_fixture.h"

#include <gtest/gtest.h>

namespace kestova {
namespace {

using storage::Value;

// The tests write through the book or put values straight into box_ beneath it, then check what
// the book makes of them, in most cases after reopenBook(), so that the answer has to come from
// the store. openBook() comes first in each test, before box_ or book_ is touched, and after a
// reopen the tests go on with the reference it returns.
class ReminderBookTest : public testing::RemindersFixture { };

// The reopen test changes one field of this key at a time, so person, year, kind and lead must
// each count in the stored record.
const OccasionKey today {QStringLiteral("p"), 2026, OccasionKind::Birthday, OccasionLead::OnTheDay};

TEST_F(ReminderBookTest, AFreshBoxHoldsTheDefaults)
{
    const ReminderChoices choices = openBook().choices();
    EXPECT_TRUE(choices.enabled);
    EXPECT_EQ(choices.leadDays, 0);
    EXPECT_FALSE(choices.whenClosed);
    EXPECT_TRUE(choices.hijriPeople.isEmpty());
}

TEST_F(ReminderBookTest, ChoicesAndSentOccasionsSurviveAReopen)
{
    ReminderBook &book = openBook();
    book.setEnabled(false);
    book.setLeadDays(3);
    book.setWhenClosed(true);
    book.setHijri(QStringLiteral("a"), true);
    book.setHijri(QStringLiteral("b"), true);
    // Turning a choice off again removes its key, as checked after the reopen, rather than storing
    // false.
    book.setHijri(QStringLiteral("b"), false);
    book.markSent(today, LocalDateTime::fromFields(2026, 3, 5, 9));

    ReminderBook &reopened = reopenBook();
    const ReminderChoices expected {
        .enabled = false, .leadDays = 3, .whenClosed = true, .hijriPeople = {QStringLiteral("a")}};
    EXPECT_EQ(reopened.choices(), expected);
    EXPECT_TRUE(reopened.hijriChosen(QStringLiteral("a")));
    EXPECT_FALSE(reopened.hijriChosen(QStringLiteral("b")));
    EXPECT_FALSE(box_->containsKey(QStringLiteral("hijri/b")));
    EXPECT_TRUE(reopened.wasSent(today));
    // The same person's other occasions are not.
    for (const OccasionKey &other :
         {OccasionKey {today.personId, 2026, OccasionKind::Birthday, OccasionLead::Ahead},
          OccasionKey {today.personId, 2027, OccasionKind::Birthday, OccasionLead::OnTheDay},
          OccasionKey {today.personId, 2026, OccasionKind::HijriBirthday, OccasionLead::OnTheDay},
          OccasionKey {QStringLiteral("q"), 2026, OccasionKind::Birthday, OccasionLead::OnTheDay}})
        EXPECT_FALSE(reopened.wasSent(other)) << other.toString().toStdString();
}

struct StoredCase {
    const char *name;
    QString key;
    Value value;
};

void PrintTo(const StoredCase &c, std::ostream *out)
{
    *out << c.name;
}

// The fixture is already a GoogleTest test class, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ReminderBookStoredTest : public ReminderBookTest,
                               public ::testing::WithParamInterface<StoredCase> { };

// A value another version wrote, or a hand edit, reads as the default.
TEST_P(ReminderBookStoredTest, AValueItCannotUseReadsAsTheDefault)
{
    const StoredCase &c = GetParam();
    openBook();
    // The value goes in after the book was opened, so choices() has to take account of later
    // changes to the box.
    box_->put(c.key, c.value);
    // Comparing all the choices shows that one unusable value leaves the others alone.
    EXPECT_EQ(book_->choices(), ReminderChoices {});
}

// Nothing is converted: the text 3 is not the lead time 3, and the number 0 does not switch
// reminders off.
INSTANTIATE_TEST_SUITE_P(
    Values, ReminderBookStoredTest,
    ::testing::Values(
        StoredCase {"a lead time not offered", QStringLiteral("leadDays"), Value {std::int64_t(5)}},
        StoredCase {"a negative lead time", QStringLiteral("leadDays"), Value {std::int64_t(-1)}},
        StoredCase {"a lead time as text", QStringLiteral("leadDays"), Value {QStringLiteral("3")}},
        StoredCase {"on or off as a number", QStringLiteral("enabled"), Value {std::int64_t(0)}},
        StoredCase {"a Hijri choice as text", QStringLiteral("hijri/a"),
                    Value {QStringLiteral("true")}}));

TEST_F(ReminderBookTest, ALeadTimeNotOfferedIsStoredAsNone)
{
    // 5 is not rounded to 3 or 7, which other tests store and read back; it becomes 0.
    openBook().setLeadDays(5);
    EXPECT_EQ(reopenBook().choices().leadDays, 0);
}

TEST_F(ReminderBookTest, ForgetsOccasionsSentMoreThanAYearAgo)
{
    ReminderBook &book = openBook();
    const LocalDateTime now = LocalDateTime::fromFields(2027, 3, 6, 12);
    const OccasionKey old {QStringLiteral("p"), 2025, OccasionKind::Birthday,
                           OccasionLead::OnTheDay};
    const OccasionKey recent {QStringLiteral("p"), 2026, OccasionKind::HijriBirthday,
                              OccasionLead::Ahead};
    // 367 days before 6 March 2027 is 4 March 2026, just over a year; the 300 days below give 10
    // May 2026, which is kept.
    book.markSent(old, now.add(-367 * kMicrosecondsPerDay));
    book.markSent(recent, now.add(-300 * kMicrosecondsPerDay));
    box_->put(QStringLiteral("sent/birthday/2024/day/p"), QStringLiteral("not a time"));
    book.setLeadDays(7);

    // The two are the old record and the one whose time cannot be read, which would otherwise
    // never grow old enough to go.
    EXPECT_EQ(book.forgetSentBefore(now), 2);
    ReminderBook &reopened = reopenBook();
    EXPECT_FALSE(reopened.wasSent(old));
    EXPECT_TRUE(reopened.wasSent(recent));
    EXPECT_EQ(reopened.choices().leadDays, 7);
    // What remains is the recent record and the lead time, so only sent records are cleared.
    EXPECT_EQ(box_->length(), 2);
}

} // namespace
} // namespace kestova
