// What a change of seed colour costs: both themes built from scratch, against one
// millisecond of busy waiting measured in the same run, so the ratio reads directly
// as the share of a millisecond it takes.
#include "theme/my_theme.h"

#include "ratio_main.h"

#include <chrono>

namespace {

using kestova::Argb;
using kestova::MyTheme;

void OneMillisecond(benchmark::State &state)
{
    for (auto _ : state) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1);
        while (std::chrono::steady_clock::now() < end) { }
    }
}
BENCHMARK(OneMillisecond);

// The twelve seed colours the settings page offers, cycled: the solver's work varies
// with the colour (out-of-gamut tones take the slower path).
constexpr Argb kSeeds[] = {0xFF5FBE1E, 0xFF607D8B, 0xFFF44336, 0xFFE91E63, 0xFFE040FB, 0xFF3F51B5,
                           0xFFE0A800, 0xFF2196F3, 0xFF009688, 0xFFCDDC39, 0xFFFF6E40, 0xFF795548};

void LightAndDarkTheme(benchmark::State &state)
{
    std::size_t i = 0;
    for (auto _ : state) {
        const Argb seed = kSeeds[i++ % std::size(kSeeds)];
        benchmark::DoNotOptimize(MyTheme::light(seed));
        benchmark::DoNotOptimize(MyTheme::dark(seed));
    }
}
BENCHMARK(LightAndDarkTheme);

const bool registered = kestova::bench::compare("LightAndDarkTheme", "OneMillisecond");

} // namespace

KESTOVA_BENCHMARK_MAIN()
