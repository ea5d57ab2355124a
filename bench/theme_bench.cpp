// What a change of seed colour costs: both themes built from scratch, and the readable
// text colours the theme in force adds to them, against one millisecond of busy waiting
// measured in the same run, so the ratio reads directly as milliseconds.
#include "theme/my_theme.h"
#include "theme/readable_color.h"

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

// The two text colours of one theme (on the cards, on the surfaces), light and dark in
// turn: a search along the seed's tones wherever the seed itself does not read.
void ReadableTextColours(benchmark::State &state)
{
    std::size_t i = 0;
    for (auto _ : state) {
        const Argb seed = kSeeds[(i / 2) % std::size(kSeeds)];
        const kestova::ColorScheme scheme
            = (i++ % 2 ? MyTheme::dark(seed) : MyTheme::light(seed)).colorScheme;
        benchmark::DoNotOptimize(kestova::readableText(seed, kestova::cardBackdrops(scheme)));
        benchmark::DoNotOptimize(kestova::readableText(seed, kestova::surfaceBackdrops(scheme)));
    }
}
BENCHMARK(ReadableTextColours);

const bool registered = kestova::bench::compare("LightAndDarkTheme", "OneMillisecond")
    && kestova::bench::compare("ReadableTextColours", "OneMillisecond");

} // namespace

KESTOVA_BENCHMARK_MAIN()
