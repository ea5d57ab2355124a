// A Google Benchmark main that prints, after the usual table, each benchmark's time as
// a ratio to a baseline measured in the same run. A benchmark names its baseline with
// the "baseline" label convention: register pairs with kestova::bench::compare().
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace kestova::bench {

inline std::vector<std::pair<std::string, std::string>> &comparisons()
{
    static std::vector<std::pair<std::string, std::string>> pairs;
    return pairs;
}

// After the run, print the time of `subject` divided by that of `baseline`.
inline bool compare(std::string subject, std::string baseline)
{
    comparisons().emplace_back(std::move(subject), std::move(baseline));
    return true;
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                timesNs_[run.benchmark_name()]
                    = run.GetAdjustedRealTime() * multiplierToNs(run.time_unit);
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        if (comparisons().empty())
            return;
        std::printf("\nRatios (same run):\n");
        for (const auto &[subject, baseline] : comparisons()) {
            const auto s = timesNs_.find(subject);
            const auto b = timesNs_.find(baseline);
            if (s == timesNs_.end() || b == timesNs_.end() || b->second <= 0) {
                std::printf("  %s / %s: not measured (filtered out?)\n", subject.c_str(),
                            baseline.c_str());
                continue;
            }
            std::printf("  %-50s %10.2f x %s (%.1f ns vs %.1f ns)\n", subject.c_str(),
                        s->second / b->second, baseline.c_str(), s->second, b->second);
        }
    }

private:
    static double multiplierToNs(benchmark::TimeUnit unit)
    {
        switch (unit) {
        case benchmark::kSecond:
            return 1e9;
        case benchmark::kMillisecond:
            return 1e6;
        case benchmark::kMicrosecond:
            return 1e3;
        case benchmark::kNanosecond:
            return 1.0;
        }
        return 1.0;
    }

    std::map<std::string, double> timesNs_;
};

} // namespace kestova::bench

#define KESTOVA_BENCHMARK_MAIN()                                                                   \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        benchmark::Initialize(&argc, argv);                                                        \
        if (benchmark::ReportUnrecognizedArguments(argc, argv))                                    \
            return 1;                                                                              \
        kestova::bench::RatioReporter reporter;                                                    \
        benchmark::RunSpecifiedBenchmarks(&reporter);                                              \
        benchmark::Shutdown();                                                                     \
        return 0;                                                                                  \
    }
