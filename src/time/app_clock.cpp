// The views' clock and the overrides tests pin it with.
#include "time/app_clock.h"

#include <utility>

namespace kestova {
namespace {

AppClockOverride *current = nullptr;

} // namespace

LocalDateTime appNow()
{
    return current != nullptr ? current->now() : Clock().now();
}

AppClockOverride::AppClockOverride(Clock clock)
    : clock_(std::move(clock))
    , previous_(current)
{
    current = this;
}

AppClockOverride::~AppClockOverride()
{
    if (current == this)
        current = previous_;
}

} // namespace kestova
