// The live countdown's handlers: one refresh per whole second of the clock while on.
#include "live_countdown.h"

#include <QPointer>

#include <utility>

namespace kestova {
namespace {

std::int64_t wholeSecond(const LocalDateTime &instant)
{
    const std::int64_t micros = instant.microsecondsSinceEpoch();
    const std::int64_t second = micros / kMicrosecondsPerSecond;
    return micros % kMicrosecondsPerSecond < 0 ? second - 1 : second;
}

} // namespace

LiveCountdown::LiveCountdown(Clock clock, std::shared_ptr<WakeTimer> timer, QObject *parent)
    : QObject(parent)
    , clock_(std::move(clock))
    , timer_(std::move(timer))
{
}

void LiveCountdown::toggle()
{
    // The view may go in answer to the change, and this object with it.
    const QPointer<LiveCountdown> self(this);
    isLive_ = !isLive_;
    emit liveChanged();
    if (self.isNull() || !isLive_)
        return;
    // A press always refreshes, even within the second last shown: the birth date may
    // have changed since. A handler still waiting goes on from there.
    if (refresh(wholeSecond(clock_.now())) && !waiting_)
        waitForNextSecond();
}

bool LiveCountdown::refresh(std::int64_t second)
{
    shownSecond_ = second;
    // The view may go in answer to its refresh, and this object with it.
    const QPointer<LiveCountdown> self(this);
    emit refreshDue();
    return !self.isNull();
}

void LiveCountdown::waitForNextSecond()
{
    // Measured after the refresh, so a slow refresh shortens the wait instead of pushing
    // every later tick back: the ticks stay on the clock's seconds.
    waiting_ = true;
    const LocalDateTime now = clock_.now();
    const std::int64_t second = wholeSecond(now);
    if (shownSecond_ && second == *shownSecond_ + 1) {
        // The refresh ran into the next second: show that one now rather than skip it.
        timer_->wakeAfter(std::chrono::milliseconds(0), this, [this] { wake(); });
        return;
    }
    const std::int64_t untilNext
        = (second + 1) * kMicrosecondsPerSecond - now.microsecondsSinceEpoch();
    const std::chrono::milliseconds delay {(untilNext + 999) / 1000};
    timer_->wakeAfter(delay + kWakeMargin, this, [this] { wake(); });
}

void LiveCountdown::wake()
{
    waiting_ = false;
    if (!isLive_)
        return; // this handler ends
    // Still in the second last shown: another handler woke first on this second, or the
    // timer fired early against the wall clock. Either way there is nothing new to show.
    const std::int64_t second = wholeSecond(clock_.now());
    if (second != shownSecond_ && !refresh(second))
        return;
    waitForNextSecond();
}

} // namespace kestova

#include "moc_live_countdown.cpp"
