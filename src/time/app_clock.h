// The clock the views read "now" from: the system clock, unless a test pins another one
// with an AppClockOverride for as long as that object lives.
#pragma once

#include "time/clock.h"

#include <utility>

namespace kestova {

// The clock in force: the newest living AppClockOverride's, else the system's.
LocalDateTime appNow();

// While it lives, appNow() reads its clock; when it dies, the clock in force before it
// comes back, so no test has to remember to restore one. Overrides nest and end in the
// reverse order of their making; one thread (the UI's) makes them.
class AppClockOverride {
public:
    explicit AppClockOverride(Clock clock);
    ~AppClockOverride();
    AppClockOverride(const AppClockOverride &) = delete;
    AppClockOverride &operator=(const AppClockOverride &) = delete;

    // Replaces the clock this override holds.
    void set(Clock clock) { clock_ = std::move(clock); }
    LocalDateTime now() const { return clock_.now(); }

private:
    Clock clock_;
    AppClockOverride *previous_;
};

} // namespace kestova
