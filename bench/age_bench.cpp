// What one rebuild of the home page costs in age arithmetic, against one reading of
// the system clock (the floor any of it pays).
#include "models/person.h"

#include "ratio_main.h"

namespace {

using kestova::Clock;
using kestova::LocalDateTime;
using kestova::Person;

void ClockReading(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(LocalDateTime::now());
}
BENCHMARK(ClockReading);

void TotalAgeAndCountdown(benchmark::State &state)
{
    const Person person(LocalDateTime::fromFields(1990, 8, 7), nullptr, Clock());
    for (auto _ : state) {
        benchmark::DoNotOptimize(person.totalAge());
        benchmark::DoNotOptimize(person.remainingTimeToNextBirthDay());
    }
}
BENCHMARK(TotalAgeAndCountdown);

const bool registered = kestova::bench::compare("TotalAgeAndCountdown", "ClockReading");

} // namespace

KESTOVA_BENCHMARK_MAIN()
