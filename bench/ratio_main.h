// A Google Benchmark main that prints, after the usual table, each benchmark's time as
// a ratio to a baseline measured in the same run, and beside the ratios the conditions
// that move them between machines: the CPU and its cores, frequency scaling, how
// expensive system calls are made, the load, the build type and the file system of the
// temporary folder. A benchmark names its baseline by registering pairs with
// kestova::bench::compare().
#pragma once

#include "machine.h"

#include <benchmark/benchmark.h>

#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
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

// Repetitions of all benchmarks interleaved in random order, and ratios of medians: a
// machine whose load changes over the run (other users, a hypervisor's neighbours)
// then slows subject and baseline alike instead of whichever ran at the bad moment.
// Flags given on the command line come later and win.
inline std::vector<char *> withDefaultFlags(int argc, char **argv)
{
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    static char repetitions[] = "--benchmark_repetitions=9";
    static char minTime[] = "--benchmark_min_time=0.1";
    static char aggregates[] = "--benchmark_report_aggregates_only=true";
    std::vector<char *> args {argv[0], interleave, repetitions, minTime, aggregates};
    args.insert(args.end(), argv + 1, argv + argc);
    args.push_back(nullptr);
    return args;
}

// Keeps the calling thread, and the threads it starts meanwhile, on one CPU: the first
// it may run on. A subject that hands its work to another thread and its single-thread
// baseline then run on the same CPU. On a virtual machine whose virtual CPUs run at
// different speeds (a busy neighbour on the host's sibling core, say), the two could
// otherwise land on different ones and their ratio follow that, not the code.
class OnOneCpu {
public:
    OnOneCpu()
    {
        pinned_ = ::pthread_getaffinity_np(::pthread_self(), sizeof saved_, &saved_) == 0;
        if (!pinned_)
            return;
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
            if (CPU_ISSET(cpu, &saved_)) {
                CPU_SET(cpu, &one);
                break;
            }
        }
        pinned_ = ::pthread_setaffinity_np(::pthread_self(), sizeof one, &one) == 0;
    }
    ~OnOneCpu()
    {
        if (pinned_)
            ::pthread_setaffinity_np(::pthread_self(), sizeof saved_, &saved_);
    }
    OnOneCpu(const OnOneCpu &) = delete;
    OnOneCpu &operator=(const OnOneCpu &) = delete;

private:
    cpu_set_t saved_;
    bool pinned_ = false;
};

// Lines printed under "Machine" for what only some benchmarks depend on (the Qt platform
// the windows draw on, say), each worked out when printed.
inline std::vector<std::pair<std::string, std::string (*)()>> &machineNotes()
{
    static std::vector<std::pair<std::string, std::string (*)()>> notes;
    return notes;
}

inline bool note(std::string label, std::string (*text)())
{
    machineNotes().emplace_back(std::move(label), text);
    return true;
}

// Whether a run ended in an error or was skipped: Google Benchmark 1.8 replaced the
// flag `error_occurred` (1.7, Debian 12) with the field `skipped` (1.9, Debian 13).
template <typename R> bool failed(const R &run)
{
    if constexpr (requires { run.skipped; })
        return static_cast<int>(run.skipped) != 0;
    else
        return run.error_occurred;
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (failed(run))
                continue;
            const double toNs = multiplierToNs(run.time_unit);
            const double real = run.GetAdjustedRealTime() * toNs;
            const double cpu = run.GetAdjustedCPUTime() * toNs;
            if (run.run_type == Run::RT_Iteration) {
                Times &times = times_[run.benchmark_name()];
                times.real.push_back(real);
                times.cpu.push_back(cpu);
            } else if (run.aggregate_name == "median") {
                medians_[run.run_name.str()] = {{real}, {cpu}};
            }
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        if (comparisons().empty())
            return;
        std::printf("\nMachine:\n");
        std::printf("  CPU:                %s\n", machine::cpu().c_str());
        std::printf("  frequency scaling:  %s\n", machine::frequencyScaling().c_str());
        std::printf("  system calls:       %s\n", machine::systemCalls().c_str());
        std::printf("  load average:       %s\n", machine::load().c_str());
        std::printf("  build type:         %s\n", machine::build().c_str());
        std::printf("  temporary folder:   %s\n", machine::temporaryFileSystem().c_str());
        for (const auto &[label, text] : machineNotes())
            std::printf("  %-19s %s\n", (label + ":").c_str(), text().c_str());
        std::printf("\nRatios (same run; real time, then CPU time: the process's, all threads, "
                    "where a benchmark measures it; medians over repetitions):\n");
        for (const auto &[subject, baseline] : comparisons()) {
            const auto s = timesOf(subject);
            const auto b = timesOf(baseline);
            if (!s || !b) {
                std::printf("  %s / %s: not measured (filtered out?)\n", subject.c_str(),
                            baseline.c_str());
                continue;
            }
            const double realS = median(s->real), realB = median(b->real);
            const double cpuS = median(s->cpu), cpuB = median(b->cpu);
            std::printf("  %-44s %8.2f x  cpu %6.2f x  %s (%.1f ns vs %.1f ns)\n", subject.c_str(),
                        realB > 0 ? realS / realB : 0.0, cpuB > 0 ? cpuS / cpuB : 0.0,
                        baseline.c_str(), realS, realB);
        }
    }

private:
    struct Times {
        std::vector<double> real, cpu;
    };

    // The library's median over repetitions where it reported one, else the times seen.
    const Times *timesOf(const std::string &name) const
    {
        if (const auto found = medians_.find(name); found != medians_.end())
            return &found->second;
        const auto found = times_.find(name);
        return found != times_.end() ? &found->second : nullptr;
    }

    static double median(std::vector<double> values)
    {
        std::sort(values.begin(), values.end());
        const std::size_t n = values.size();
        return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    }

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

    std::map<std::string, Times> times_;
    std::map<std::string, Times> medians_;
};

} // namespace kestova::bench

#define KESTOVA_BENCHMARK_MAIN()                                                                   \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        std::vector<char *> args = kestova::bench::withDefaultFlags(argc, argv);                   \
        int count = int(args.size()) - 1;                                                          \
        benchmark::Initialize(&count, args.data());                                                \
        if (benchmark::ReportUnrecognizedArguments(count, args.data()))                            \
            return 1;                                                                              \
        kestova::bench::RatioReporter reporter;                                                    \
        benchmark::RunSpecifiedBenchmarks(&reporter);                                              \
        benchmark::Shutdown();                                                                     \
        return 0;                                                                                  \
    }
