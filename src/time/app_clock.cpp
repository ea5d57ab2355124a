// The process-wide clock of the views, replaceable by tests.
#include "time/app_clock.h"

#include <utility>

namespace kestova {
namespace {

Clock &installed()
{
    static Clock clock;
    return clock;
}

} // namespace

LocalDateTime appNow()
{
    return installed().now();
}

void setAppClock(Clock clock)
{
    installed() = std::move(clock);
}

} // namespace kestova
