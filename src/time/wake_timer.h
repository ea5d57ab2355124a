// Timed wake-ups of the event loop, behind an interface so that code which must wake at
// a given moment of the clock can be driven through simulated hours in a test.
#pragma once

#include <QObject>

#include <chrono>
#include <functional>

namespace kestova {

class WakeTimer {
public:
    virtual ~WakeTimer() = default;

    // Calls `wake` once, on the calling thread's event loop, `delay` from now; never if
    // `owner` is destroyed before then, so a wake cannot reach an object that is gone.
    virtual void wakeAfter(std::chrono::milliseconds delay, QObject *owner,
                           std::function<void()> wake)
        = 0;
};

// A single-shot QTimer of the precise kind: the coarse kind may fire up to 5 % early or
// late, which at a one-second wait is 50 ms on either side of the moment aimed at.
class PreciseWakeTimer final : public WakeTimer {
public:
    void wakeAfter(std::chrono::milliseconds delay, QObject *owner,
                   std::function<void()> wake) override;
};

} // namespace kestova
