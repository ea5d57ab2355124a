// The clock the views read "now" from: the system clock, unless a test pinned another
// one for the whole process.
#pragma once

#include "time/clock.h"

namespace kestova {

// The clock in force; its readings follow a later setAppClock.
LocalDateTime appNow();

// Installs `clock` for every later reading of appNow(); a default Clock is the system's.
void setAppClock(Clock clock);

} // namespace kestova
