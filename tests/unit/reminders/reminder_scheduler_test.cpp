// The running app's reminders with a pinned clock, a hand-driven monotonic clock and a
// timer that only records its aims: sent at nine and once, aimed again after the wall
// clock jumps or the zone changes (at once at a resume), tried again while no service
// takes them, and answers that come later awaited without sending anything twice.
#include "reminders/reminder_scheduler.h"

#include "../support/time_zone.h"
#include "reminders_fixture.h"

#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <vector>

namespace kestova {
namespace {

using namespace std::chrono_literals;
using testing::ScopedTimeZone;

class RecordingTimer final : public WakeTimer {
public:
    void wakeAfter(std::chrono::milliseconds delay, QObject *, std::function<void()> wake) override
    {
        delays.push_back(delay);
        wakes.push_back(std::move(wake));
    }
    std::vector<std::chrono::milliseconds> delays;
    std::vector<std::function<void()>> wakes;
};

// Answers at once, or, with holdAnswers, only when the test says, as a service that
// takes its time does: the answer then comes from the event loop, never to a context
// that is gone.
class RecordingNotifier final : public Notifier {
public:
    void notify(const ReminderNotification &notification, QObject *context, Shown done) override
    {
        ++attempts;
        if (holdAnswers) {
            held.push_back({notification, context, context != nullptr, std::move(done)});
            return;
        }
        if (accept)
            shown.push_back(notification);
        done(accept);
    }
    // Answers the oldest notification held.
    void answerHeld(bool shownNow)
    {
        ASSERT_FALSE(held.empty());
        const Held first = held.front();
        held.erase(held.begin());
        if (shownNow)
            shown.push_back(first.notification);
        if (!first.guarded || first.context)
            first.done(shownNow);
    }

    bool accept = true;
    bool holdAnswers = false;
    int attempts = 0;
    std::vector<ReminderNotification> shown;
    struct Held {
        ReminderNotification notification;
        QPointer<QObject> context;
        bool guarded;
        Shown done;
    };
    std::vector<Held> held;
};

class HandResume final : public ResumeSource {
public:
    void listen() override { ++listens; }
    void resume() { emit resumed(); }
    int listens = 0;
};

const QString saraId = QStringLiteral("p");
const OccasionKey saraToday {saraId, 2026, OccasionKind::Birthday, 0};

class ReminderSchedulerTest : public testing::RemindersFixture {
protected:
    void SetUp() override
    {
        RemindersFixture::SetUp();
        openBook();
    }

    std::unique_ptr<ReminderScheduler> makeScheduler()
    {
        return std::make_unique<ReminderScheduler>(
            *book_, [this] { return people_; }, notifier_, timer_,
            [] { return QStringLiteral("en"); },
            ReminderScheduler::Environment {
                .clock = Clock([this] { return LocalDateTime::fromMicrosecondsSinceEpoch(wall_); }),
                .monotonicMs = [this] { return monotonic_; },
                .zoneId = systemZone_ ? std::function<QByteArray()>()
                                      : std::function<QByteArray()>([this] { return zoneId_; }),
                .resume = &resume_});
    }
    void setNow(int year, int month, int day, int hour, int minute = 0)
    {
        wall_ = LocalDateTime::fromFields(year, month, day, hour, minute).microsecondsSinceEpoch();
    }
    // Time passing as it does while the machine runs: both clocks move.
    void pass(std::chrono::milliseconds span)
    {
        wall_ += span.count() * 1000;
        monotonic_ += span.count();
    }
    std::optional<std::string> aimedAt(const ReminderScheduler &scheduler) const
    {
        const auto aimed = scheduler.aimedAt();
        return aimed ? std::optional(aimed->toString()) : std::nullopt;
    }
    static std::string at(int year, int month, int day, int hour, int minute = 0)
    {
        return LocalDateTime::fromFields(year, month, day, hour, minute).toString();
    }

    ScopedTimeZone zone_ {"Asia/Riyadh"};
    QByteArray zoneId_ = "Asia/Riyadh";
    bool systemZone_ = false; // the zone read from the system rather than from zoneId_
    std::int64_t wall_ = 0;
    std::int64_t monotonic_ = 1'000'000;
    QList<SavedPerson> people_ {{saraId, QStringLiteral("Sara"), QDate(1995, 6, 10)}};
    RecordingTimer timer_;
    RecordingNotifier notifier_;
    HandResume resume_;
};

TEST_F(ReminderSchedulerTest, SendsAtNineOnceEvenAcrossAReopenAndAimsAtTheNextYear)
{
    setNow(2026, 6, 10, 8);
    auto scheduler = makeScheduler();
    scheduler->start();
    EXPECT_TRUE(notifier_.shown.empty());
    EXPECT_EQ(aimedAt(*scheduler), at(2026, 6, 10, 9));
    ASSERT_EQ(timer_.delays.size(), 1u);
    EXPECT_EQ(timer_.delays.back(), 1h);

    pass(1h);
    timer_.wakes.back()();
    ASSERT_EQ(notifier_.shown.size(), 1u);
    EXPECT_EQ(notifier_.shown[0].title, QStringLiteral("Sara’s birthday is today"));
    EXPECT_EQ(notifier_.shown[0].personId, saraId);
    EXPECT_TRUE(book_->wasSent(saraToday));
    EXPECT_EQ(aimedAt(*scheduler), at(2027, 6, 10, 9));
    // A year away is reached in steps of a day at most.
    EXPECT_EQ(timer_.delays.back(), ReminderScheduler::longestWait);

    // The wake of an earlier aim does nothing.
    const std::size_t aims = timer_.wakes.size();
    timer_.wakes.front()();
    EXPECT_EQ(timer_.wakes.size(), aims);
    EXPECT_EQ(notifier_.shown.size(), 1u);

    // The app closed and started again later that day.
    scheduler.reset();
    pass(1h);
    reopenBook();
    scheduler = makeScheduler();
    scheduler->start();
    EXPECT_EQ(notifier_.shown.size(), 1u);
    EXPECT_EQ(aimedAt(*scheduler), at(2027, 6, 10, 9));
}

struct JumpCase {
    const char *name;
    std::chrono::seconds wallShift; // beyond the minute both clocks pass
    std::size_t sent;
    std::optional<std::chrono::seconds> newDelay; // nothing: not aimed again
};

void PrintTo(const JumpCase &c, std::ostream *out)
{
    *out << c.name;
}

class ReminderSchedulerJumpTest : public ReminderSchedulerTest,
                                  public ::testing::WithParamInterface<JumpCase> { };

// Aimed at 09:00 from 20:00 the evening before; a minute later the watch looks.
TEST_P(ReminderSchedulerJumpTest, AimsAgainWhenTheWallClockLeavesTheElapsedTime)
{
    const JumpCase &c = GetParam();
    setNow(2026, 6, 9, 20);
    auto scheduler = makeScheduler();
    scheduler->start();
    ASSERT_EQ(timer_.delays.back(), 13h);
    QSignalSpy rearmed(scheduler.get(), &ReminderScheduler::rearmed);

    pass(1min);
    wall_ += std::chrono::microseconds(c.wallShift).count();
    scheduler->checkClock();

    EXPECT_EQ(notifier_.shown.size(), c.sent);
    EXPECT_EQ(rearmed.count(), c.newDelay ? 1 : 0);
    if (c.newDelay) {
        ASSERT_EQ(timer_.delays.size(), 2u);
        EXPECT_EQ(timer_.delays.back(), *c.newDelay);
    } else {
        EXPECT_EQ(timer_.delays.size(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Jumps, ReminderSchedulerJumpTest,
    ::testing::Values(JumpCase {"a minute on both clocks", 0s, 0, std::nullopt},
                      JumpCase {"drift within the tolerance", 3s, 0, std::nullopt},
                      JumpCase {"just past the tolerance", 6s, 0, 13h - 1min - 6s},
                      JumpCase {"a resume the next morning past nine", 14h, 1, 24h},
                      JumpCase {"a resume before nine", 11h, 0, 2h - 1min},
                      JumpCase {"the clock set back two hours", -2h, 0, 15h - 1min},
                      JumpCase {"the clock set forward an hour", 1h, 0, 12h - 1min}));

class ReminderSchedulerZoneTest : public ReminderSchedulerTest,
                                  public ::testing::WithParamInterface<bool> { };

// Once with the zone's name handed in, once read from the system as the app reads it.
TEST_P(ReminderSchedulerZoneTest, AimsAgainAtNineOfTheNewTimeZone)
{
    systemZone_ = GetParam();
    // 08:00 in Riyadh (UTC+3) is 01:00 in New York (UTC-4 in June).
    setNow(2026, 6, 10, 8);
    auto scheduler = makeScheduler();
    scheduler->start();
    ASSERT_EQ(timer_.delays.back(), 1h);
    {
        const ScopedTimeZone moved("America/New_York");
        zoneId_ = "America/New_York";
        pass(1min);
        scheduler->checkClock();
        EXPECT_TRUE(notifier_.shown.empty());
        ASSERT_EQ(timer_.delays.size(), 2u);
        EXPECT_EQ(timer_.delays.back(), 8h - 1min);
        EXPECT_EQ(scheduler->aimedAt()->hour(), 9);
        // No further change: the next look leaves the aim alone.
        pass(1min);
        scheduler->checkClock();
        EXPECT_EQ(timer_.delays.size(), 2u);
    }
}

INSTANTIATE_TEST_SUITE_P(ZoneSources, ReminderSchedulerZoneTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return info.param ? "system" : "handedIn";
                         });

// The machine slept through nine: at its resume the watch looks at once, rather than up
// to a minute later. The resume's source is reached only when the scheduler starts.
TEST_F(ReminderSchedulerTest, AResumeLooksAtTheClockAtOnce)
{
    setNow(2026, 6, 10, 8);
    auto scheduler = makeScheduler();
    EXPECT_EQ(resume_.listens, 0);
    scheduler->start();
    EXPECT_EQ(resume_.listens, 1);
    ASSERT_EQ(timer_.delays.back(), 1h);

    // Asleep for two hours: the wall clock moved, the monotonic one did not.
    wall_ += std::chrono::microseconds(2h).count();
    resume_.resume();
    ASSERT_EQ(notifier_.shown.size(), 1u);
    EXPECT_TRUE(book_->wasSent(saraToday));
    EXPECT_EQ(aimedAt(*scheduler), at(2027, 6, 10, 9));
    // A resume after a sleep too short to move the clock leaves the aim alone.
    const std::size_t aims = timer_.delays.size();
    pass(30s);
    resume_.resume();
    EXPECT_EQ(timer_.delays.size(), aims);
}

TEST_F(ReminderSchedulerTest, WithoutAServiceNothingIsRecordedAndItIsTriedAgain)
{
    people_.append({QStringLiteral("q"), QStringLiteral("Omar"), QDate(2001, 6, 10)});
    notifier_.accept = false;
    setNow(2026, 6, 10, 9, 30);
    auto scheduler = makeScheduler();
    scheduler->start();
    // The first refusal stands for the rest: Omar is not tried after Sara failed.
    EXPECT_EQ(notifier_.attempts, 1);
    EXPECT_FALSE(book_->wasSent(saraToday));
    EXPECT_EQ(aimedAt(*scheduler), at(2026, 6, 10, 9, 45));
    EXPECT_EQ(timer_.delays.back(), ReminderScheduler::retryAfter);

    notifier_.accept = true;
    pass(ReminderScheduler::retryAfter);
    timer_.wakes.back()();
    EXPECT_EQ(notifier_.shown.size(), 2u);
    EXPECT_TRUE(book_->wasSent(saraToday));
    EXPECT_EQ(aimedAt(*scheduler), at(2027, 6, 10, 9));
}

TEST_F(ReminderSchedulerTest, ALateAnswerIsAwaitedBeforeTheNextAndNothingIsSentTwice)
{
    const OccasionKey omarToday {QStringLiteral("q"), 2026, OccasionKind::Birthday, 0};
    people_.append({QStringLiteral("q"), QStringLiteral("Omar"), QDate(2001, 6, 10)});
    notifier_.holdAnswers = true;
    setNow(2026, 6, 10, 9, 30);
    auto scheduler = makeScheduler();
    QSignalSpy rearmed(scheduler.get(), &ReminderScheduler::rearmed);
    scheduler->start();
    // One call on its way, nothing aimed until it is answered.
    EXPECT_EQ(notifier_.attempts, 1);
    EXPECT_TRUE(timer_.delays.empty());
    EXPECT_EQ(rearmed.count(), 0);

    // A person edited and the clock set meanwhile: taken up once the answers are in.
    scheduler->update();
    pass(1min);
    wall_ += std::chrono::microseconds(1h).count();
    scheduler->checkClock();
    EXPECT_EQ(notifier_.attempts, 1);

    // The one shown is recorded, and only then the other goes out.
    notifier_.answerHeld(true);
    ASSERT_EQ(notifier_.shown.size(), 1u);
    const bool saraFirst = notifier_.shown[0].personId == saraId;
    EXPECT_TRUE(book_->wasSent(saraFirst ? saraToday : omarToday));
    EXPECT_FALSE(book_->wasSent(saraFirst ? omarToday : saraToday));
    EXPECT_EQ(notifier_.attempts, 2);
    notifier_.answerHeld(true);
    EXPECT_TRUE(book_->wasSent(saraToday));
    EXPECT_TRUE(book_->wasSent(omarToday));
    // The run asked for meanwhile finds nothing more to send.
    EXPECT_EQ(notifier_.attempts, 2);
    EXPECT_EQ(notifier_.shown.size(), 2u);
    EXPECT_EQ(aimedAt(*scheduler), at(2027, 6, 10, 9));
    EXPECT_EQ(rearmed.count(), 1);
}

TEST_F(ReminderSchedulerTest, ALateRefusalAimsAtTheRetryAndAnAnswerAfterTheEndDoesNothing)
{
    notifier_.holdAnswers = true;
    setNow(2026, 6, 10, 9, 30);
    auto scheduler = makeScheduler();
    scheduler->start();
    pass(5s);
    notifier_.answerHeld(false);
    EXPECT_FALSE(book_->wasSent(saraToday));
    EXPECT_EQ(timer_.delays.back(), ReminderScheduler::retryAfter);

    // The retry goes out, and the app closes before the service answers it.
    pass(ReminderScheduler::retryAfter);
    timer_.wakes.back()();
    EXPECT_EQ(notifier_.attempts, 2);
    scheduler.reset();
    notifier_.answerHeld(true);
    EXPECT_FALSE(book_->wasSent(saraToday));
}

TEST_F(ReminderSchedulerTest, AChangedChoiceSendsWhatIsNowDue)
{
    setNow(2026, 6, 7, 9);
    auto scheduler = makeScheduler();
    scheduler->start();
    EXPECT_TRUE(notifier_.shown.empty());
    EXPECT_EQ(aimedAt(*scheduler), at(2026, 6, 10, 9));

    book_->setLeads({0, 3});
    scheduler->update();
    ASSERT_EQ(notifier_.shown.size(), 1u);
    EXPECT_EQ(notifier_.shown[0].title, QStringLiteral("Sara’s birthday is in 3 days"));

    book_->setEnabled(false);
    scheduler->update();
    EXPECT_EQ(scheduler->aimedAt(), std::nullopt);
}

} // namespace
} // namespace kestova
