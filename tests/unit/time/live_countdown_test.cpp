// LiveCountdown: one refresh per whole second of the clock while on, none after a pause,
// none from a handler whose view is gone; driven by a simulated clock and timer.
#include "time/live_countdown.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <queue>
#include <string>
#include <tuple>
#include <vector>

namespace kestova {
namespace {

constexpr std::int64_t kMs = 1000; // microseconds
constexpr std::int64_t kSecond = kMicrosecondsPerSecond;
// 2025-06-15T10:00:00Z: where every simulated run starts its whole seconds.
constexpr std::int64_t kStartSecond = 1'749'981'600;

// A simulated event loop: the timer counts monotonic time, the wall clock follows it at
// a rate that may drift by some parts per million, as a slewed system clock does. Work
// done in a callback moves time on (advance), and wakes that fell due meanwhile fire
// late, one after the other, as on a busy loop.
class SimulatedLoop final : public WakeTimer {
public:
    SimulatedLoop(std::int64_t wallStart, std::int64_t driftPpm)
        : wallStart_(wallStart)
        , driftPpm_(driftPpm)
    {
    }

    Clock clock()
    {
        return Clock([this] { return LocalDateTime::fromMicrosecondsSinceEpoch(wallNow()); });
    }
    std::int64_t wallNow() const { return wallStart_ + mono_ + mono_ * driftPpm_ / 1'000'000; }

    void advance(std::int64_t micros) { mono_ += micros; }

    void wakeAfter(std::chrono::milliseconds delay, QObject *owner,
                   std::function<void()> wake) override
    {
        pending_.push({mono_ + delay.count() * kMs, sequence_++, owner, std::move(wake)});
    }

    // Runs the loop for `micros` of monotonic time.
    void runFor(std::int64_t micros)
    {
        const std::int64_t until = mono_ + micros;
        while (!pending_.empty() && pending_.top().due <= until) {
            Pending next = pending_.top();
            pending_.pop();
            mono_ = std::max(mono_, next.due);
            if (next.owner)
                next.wake();
        }
        mono_ = std::max(mono_, until);
    }

    // Wakes still to come for objects that exist.
    int pendingWakes() const
    {
        int count = 0;
        auto copy = pending_;
        for (; !copy.empty(); copy.pop())
            count += copy.top().owner ? 1 : 0;
        return count;
    }

private:
    struct Pending {
        std::int64_t due;
        std::uint64_t sequence;
        QPointer<QObject> owner;
        std::function<void()> wake;
        bool operator>(const Pending &other) const
        {
            return std::tie(due, sequence) > std::tie(other.due, other.sequence);
        }
    };

    std::int64_t wallStart_;
    std::int64_t driftPpm_;
    std::int64_t mono_ = 0;
    std::uint64_t sequence_ = 0;
    std::priority_queue<Pending, std::vector<Pending>, std::greater<>> pending_;
};

// What the view saw: the wall-clock instant of each refresh, which is when it reads the
// clock for its figures, and whether a press made it. A refresh takes simulated time.
struct Refresh {
    std::int64_t wallMicros;
    bool byPress;
    std::int64_t endWallMicros = 0;
    std::int64_t second() const
    {
        return wallMicros >= 0 ? wallMicros / kSecond : (wallMicros - kSecond + 1) / kSecond;
    }
};

class Harness {
public:
    Harness(std::int64_t wallStart, std::int64_t driftPpm = 0,
            std::vector<std::int64_t> refreshDurations = {0})
        : loop_(std::make_shared<SimulatedLoop>(wallStart, driftPpm))
        , countdown_(std::make_unique<LiveCountdown>(loop_->clock(), loop_))
        , durations_(std::move(refreshDurations))
    {
        QObject::connect(countdown_.get(), &LiveCountdown::refreshDue, [this] {
            refreshes.push_back({loop_->wallNow(), inPress_});
            loop_->advance(durations_[next_++ % durations_.size()]);
            refreshes.back().endWallMicros = loop_->wallNow();
        });
    }

    void press()
    {
        inPress_ = true;
        countdown_->toggle();
        inPress_ = false;
    }
    SimulatedLoop &loop() { return *loop_; }
    LiveCountdown *countdown() { return countdown_.get(); }
    void destroyView() { countdown_.reset(); }

    std::vector<Refresh> refreshes;

private:
    std::shared_ptr<SimulatedLoop> loop_;
    std::unique_ptr<LiveCountdown> countdown_;
    std::vector<std::int64_t> durations_;
    std::size_t next_ = 0;
    bool inPress_ = false;
};

// Every second from `first` up to the one the run ended in is shown by exactly one wake:
// no second skipped, none shown twice. Each comes within a few milliseconds of the start
// of its second, or, where the refresh before ran past that start, of the end of that
// refresh: no tick drifts through the second. The second the run ended in may not have
// been reached.
void expectOneWakePerSecond(const std::vector<Refresh> &refreshes, std::int64_t first,
                            std::int64_t endWallMicros, std::int64_t maxLateness)
{
    const std::int64_t end = endWallMicros / kSecond;
    std::int64_t expected = first;
    std::int64_t previousEnd = 0;
    for (const Refresh &r : refreshes) {
        if (!r.byPress && r.second() >= first && r.second() < end) {
            ASSERT_EQ(r.second(), expected) << "at " << r.wallMicros;
            const std::int64_t due = std::max(r.second() * kSecond, previousEnd);
            EXPECT_LE(r.wallMicros - due, maxLateness) << "at " << r.wallMicros;
            ++expected;
        }
        previousEnd = r.endWallMicros;
    }
    EXPECT_EQ(expected, end) << "seconds missing at the end";
}

// GoogleTest names from the cases' descriptions.
const auto caseName = [](const auto &info) {
    std::string name = info.param.name;
    for (char &ch : name)
        ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
};

struct RunCase {
    const char *name;
    std::int64_t startInSecond; // microseconds after a whole second
    std::vector<std::int64_t> refreshDurations;
    std::int64_t driftPpm;
};

std::ostream &operator<<(std::ostream &out, const RunCase &c)
{
    return out << c.name;
}

class LiveCountdownRun : public ::testing::TestWithParam<RunCase> { };

TEST_P(LiveCountdownRun, ShowsEverySecondOnceForTenMinutes)
{
    const RunCase &c = GetParam();
    Harness h(kStartSecond * kSecond + c.startInSecond, c.driftPpm, c.refreshDurations);
    h.press();
    ASSERT_TRUE(h.countdown()->isLive());
    ASSERT_EQ(h.refreshes.size(), 1u);
    EXPECT_TRUE(h.refreshes[0].byPress);
    EXPECT_EQ(h.refreshes[0].second(), kStartSecond);

    h.loop().runFor(600 * kSecond);
    // The margin after the second, the timer's rounding up to whole milliseconds and the
    // drift over one wait.
    const std::int64_t maxLateness = 3 * kMs + std::abs(c.driftPpm);
    expectOneWakePerSecond(h.refreshes, kStartSecond + 1, h.loop().wallNow(), maxLateness);
    EXPECT_EQ(h.loop().pendingWakes(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LiveCountdownRun,
    ::testing::Values(
        RunCase {"instant refresh, start on the second", 0, {0}, 0},
        RunCase {"instant refresh, start mid-second", 500 * kMs, {0}, 0},
        RunCase {"instant refresh, start at x.999", 999 * kMs, {0}, 0},
        RunCase {"instant refresh, start a microsecond before the second", 999'999, {0}, 0},
        RunCase {"refresh of 30 ms", 250 * kMs, {30 * kMs}, 0},
        RunCase {"refresh of 900 ms, start at x.999", 999 * kMs, {900 * kMs}, 0},
        RunCase {"refresh of 30 to 900 ms in turn", 100 * kMs, {30 * kMs, 900 * kMs, 450 * kMs}, 0},
        RunCase {"refresh of 998 ms", 0, {998 * kMs}, 0},
        RunCase {"wall clock slewed fast", 300 * kMs, {30 * kMs}, 500},
        RunCase {"wall clock slewed slow", 300 * kMs, {30 * kMs}, -500},
        RunCase {"wall clock much faster than the timer", 300 * kMs, {30 * kMs}, 5000},
        RunCase {"timer early against a slow wall clock", 300 * kMs, {30 * kMs}, -5000},
        RunCase {"timer early, refreshes of 900 ms", 999 * kMs, {900 * kMs, 30 * kMs}, -5000}),
    caseName);

struct PauseCase {
    const char *name;
    std::int64_t pauseInSecond; // microseconds after the whole second the pause falls in
    std::int64_t refreshDuration;
};

std::ostream &operator<<(std::ostream &out, const PauseCase &c)
{
    return out << c.name;
}

class LiveCountdownPause : public ::testing::TestWithParam<PauseCase> { };

TEST_P(LiveCountdownPause, StopsWithinASecondWithoutAnotherRefresh)
{
    const PauseCase &c = GetParam();
    Harness h(kStartSecond * kSecond + 400 * kMs, 0, {c.refreshDuration});
    h.press();
    // Run to the pause moment, five seconds on.
    const std::int64_t pauseAt = (kStartSecond + 5) * kSecond + c.pauseInSecond;
    h.loop().runFor(pauseAt - h.loop().wallNow());
    const std::size_t before = h.refreshes.size();
    ASSERT_GE(before, 5u);

    h.press();
    EXPECT_FALSE(h.countdown()->isLive());
    EXPECT_EQ(h.refreshes.size(), before) << "a pause refreshed";
    // The waiting handler ends at its next wake, which is within a second.
    h.loop().runFor(kSecond + 2 * kMs);
    EXPECT_EQ(h.loop().pendingWakes(), 0);
    h.loop().runFor(60 * kSecond);
    EXPECT_EQ(h.refreshes.size(), before) << "a refresh followed the pause";
}

INSTANTIATE_TEST_SUITE_P(
    Table, LiveCountdownPause,
    ::testing::Values(PauseCase {"just after the second, before the wake", 500, 0},
                      PauseCase {"mid-second", 500 * kMs, 0},
                      PauseCase {"just before the next second", 999'900, 0},
                      PauseCase {"right after a slow refresh", 902 * kMs, 900 * kMs}),
    caseName);

// Off and on again before the running handler wakes: that handler goes on alone, and
// the clock's seconds are still shown once each.
struct RestartCase {
    const char *name;
    std::vector<std::int64_t> pressesInSecond; // off, on, off, on, ... within one second
    std::int64_t refreshDuration;
};

std::ostream &operator<<(std::ostream &out, const RestartCase &c)
{
    return out << c.name;
}

class LiveCountdownRestart : public ::testing::TestWithParam<RestartCase> { };

TEST_P(LiveCountdownRestart, KeepsOneRefreshPerSecond)
{
    const RestartCase &c = GetParam();
    Harness h(kStartSecond * kSecond + 200 * kMs, 0, {c.refreshDuration});
    h.press();
    const std::int64_t busySecond = kStartSecond + 3;
    for (const std::int64_t at : c.pressesInSecond) {
        h.loop().runFor(busySecond * kSecond + at - h.loop().wallNow());
        h.press();
    }
    ASSERT_TRUE(h.countdown()->isLive());
    EXPECT_EQ(h.loop().pendingWakes(), 1);

    const std::int64_t from = (busySecond + 1) * kSecond;
    h.loop().runFor(from + 600 * kSecond - h.loop().wallNow());
    expectOneWakePerSecond(h.refreshes, busySecond + 1, h.loop().wallNow(), 3 * kMs);
    // A pause now ends every handler at its next wake.
    h.press();
    h.loop().runFor(kSecond + 2 * kMs);
    EXPECT_EQ(h.loop().pendingWakes(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LiveCountdownRestart,
    ::testing::Values(
        RestartCase {"off and on mid-second", {300 * kMs, 600 * kMs}, 0},
        RestartCase {"off and on in the last millisecond", {998 * kMs, 999 * kMs}, 0},
        RestartCase {"off and on before the handler woke", {200, 600}, 0},
        RestartCase {"three times off and on",
                     {100 * kMs, 200 * kMs, 300 * kMs, 400 * kMs, 500 * kMs, 900 * kMs},
                     0},
        RestartCase {"off and on with refreshes of 400 ms", {300 * kMs, 500 * kMs}, 400 * kMs}),
    caseName);

TEST(LiveCountdown, AHeldKeyRepeatingPausesAndPlaysKeepsOneWakeWaiting)
{
    Harness h(kStartSecond * kSecond + 100 * kMs);
    h.press();
    for (int repeat = 0; repeat < 200; ++repeat) { // 30 repeats a second for a few seconds
        h.loop().runFor(33 * kMs);
        h.press();
        h.press();
        ASSERT_LE(h.loop().pendingWakes(), 1) << "repeat " << repeat;
    }
    EXPECT_TRUE(h.countdown()->isLive());
}

TEST(LiveCountdown, AViewRemovedWhenTheToggleChangesIsNotTouchedAgain)
{
    auto loop = std::make_shared<SimulatedLoop>(kStartSecond * kSecond + 100 * kMs, 0);
    auto *countdown = new LiveCountdown(loop->clock(), loop);
    int refreshes = 0;
    QObject::connect(countdown, &LiveCountdown::refreshDue, [&] { ++refreshes; });
    QObject::connect(countdown, &LiveCountdown::liveChanged, [&] { delete countdown; });
    countdown->toggle();
    loop->runFor(3 * kSecond);
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(loop->pendingWakes(), 0);
}

TEST(LiveCountdown, RefreshesOnlyWhenTurnedOn)
{
    Harness h(kStartSecond * kSecond);
    EXPECT_FALSE(h.countdown()->isLive());
    h.loop().runFor(5 * kSecond);
    EXPECT_TRUE(h.refreshes.empty());
    EXPECT_EQ(h.loop().pendingWakes(), 0);
}

TEST(LiveCountdown, HandlerOfADestroyedViewEndsWithoutRefreshing)
{
    // A handler waiting, after off and on again, when the view goes.
    Harness h(kStartSecond * kSecond + 100 * kMs);
    h.press();
    h.loop().runFor(2 * kSecond);
    h.press();
    h.press();
    const std::size_t before = h.refreshes.size();
    h.destroyView();
    h.loop().runFor(10 * kSecond);
    EXPECT_EQ(h.refreshes.size(), before);
    EXPECT_EQ(h.loop().pendingWakes(), 0);
}

TEST(LiveCountdown, AViewRemovedByItsOwnRefreshIsNotTouchedAgain)
{
    // The page may go in answer to the refresh of the press, or to that of a wake.
    for (const int goesAt : {1, 3}) {
        SCOPED_TRACE(goesAt);
        auto loop = std::make_shared<SimulatedLoop>(kStartSecond * kSecond + 100 * kMs, 0);
        auto *countdown = new LiveCountdown(loop->clock(), loop);
        int refreshes = 0;
        QObject::connect(countdown, &LiveCountdown::refreshDue, [&] {
            if (++refreshes == goesAt)
                delete countdown;
        });
        countdown->toggle();
        loop->runFor(10 * kSecond);
        EXPECT_EQ(refreshes, goesAt);
        EXPECT_EQ(loop->pendingWakes(), 0);
    }
}

// The real timer against the real clock, for a few seconds: the handler wakes in each
// new second and the view goes without a wake reaching it.
TEST(LiveCountdown, RealTimerWakesOncePerSecondOfTheSystemClock)
{
    int argc = 1;
    char name[] = "live_countdown_test";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);

    auto countdown = std::make_unique<LiveCountdown>(Clock(), std::make_shared<PreciseWakeTimer>());
    std::vector<std::int64_t> seconds;
    QObject::connect(countdown.get(), &LiveCountdown::refreshDue, [&seconds] {
        seconds.push_back(LocalDateTime::now().microsecondsSinceEpoch() / kSecond);
    });
    countdown->toggle();
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < 2600)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    ASSERT_GE(seconds.size(), 3u) << "the press and at least two wakes";
    for (std::size_t i = 1; i < seconds.size(); ++i)
        EXPECT_GT(seconds[i], seconds[i - 1]) << "a second shown twice";

    const std::size_t before = seconds.size();
    countdown.reset();
    elapsed.restart();
    while (elapsed.elapsed() < 1200)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(seconds.size(), before);
}

} // namespace
} // namespace kestova
