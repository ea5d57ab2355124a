// The views' clock: an override pins it while it lives and gives the clock in force
// before it back when it dies, nested overrides included.
#include "time/app_clock.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace kestova {
namespace {

std::int64_t micros(const LocalDateTime &time)
{
    return time.microsecondsSinceEpoch();
}

TEST(AppClock, OverridesNestAndEachDeathRestoresTheClockBefore)
{
    const LocalDateTime outer = LocalDateTime::fromFields(2000, 2, 29, 12, 0, 0);
    const LocalDateTime inner = LocalDateTime::fromFields(2024, 1, 1, 0, 0, 1);
    {
        AppClockOverride pinned(Clock::fixed(outer));
        EXPECT_EQ(micros(appNow()), micros(outer));
        {
            AppClockOverride nested(Clock::fixed(inner));
            EXPECT_EQ(micros(appNow()), micros(inner));
            nested.set(Clock::fixed(outer));
            EXPECT_EQ(micros(appNow()), micros(outer));
            nested.set(Clock::fixed(inner));
        }
        EXPECT_EQ(micros(appNow()), micros(outer));
    }
    // Back on the system clock: a reading between two of the system's own.
    const std::int64_t before = micros(LocalDateTime::now());
    const std::int64_t reading = micros(appNow());
    const std::int64_t after = micros(LocalDateTime::now());
    EXPECT_LE(before, reading);
    EXPECT_LE(reading, after);
}

} // namespace
} // namespace kestova
