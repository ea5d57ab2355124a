// Start-up benchmark: wall time from exec to the first frame, and peak resident memory,
// of the real start-up path against an empty Qt Quick Controls window, run alternately
// in the same session and printed as ratios. Uses the display the environment gives (run
// it once plainly for offscreen and once under xvfb-run for X11).
// Usage: startup_bench APP BASELINE [RUNS]
#include "machine.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Sample {
    double milliseconds = 0;
    long peakKib = 0;
};

// Runs `program` until it prints its first-frame line and exits.
Sample run(const char *program)
{
    int out[2];
    if (pipe(out) != 0)
        std::exit(2);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execl(program, program, static_cast<char *>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string seen;
    char buffer[256];
    Sample sample;
    ssize_t n;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0) {
        seen.append(buffer, size_t(n));
        if (sample.milliseconds == 0 && seen.find("first-frame") != std::string::npos)
            sample.milliseconds = std::chrono::duration<double, std::milli>(
                                      std::chrono::steady_clock::now() - start)
                                      .count();
    }
    close(out[0]);
    int status = 0;
    rusage usage {};
    wait4(child, &status, 0, &usage);
    if (sample.milliseconds == 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s did not show a first frame (status %d)\n", program, status);
        std::exit(1);
    }
    sample.peakKib = usage.ru_maxrss;
    return sample;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s APP BASELINE [RUNS]\n", argv[0]);
        return 2;
    }
    const int runs = argc > 3 ? std::atoi(argv[3]) : 15;
    std::printf("Start-up to first frame, %d runs each, alternating\n", runs);
    namespace machine = kestova::bench::machine;
    std::printf("Machine: %s, load %s\n", machine::cpu().c_str(), machine::load().c_str());
    std::printf("Build: %s; platform: %s\n", machine::build().c_str(),
                machine::qtPlatform().c_str());

    // One warm-up run of each fills the page cache and creates the settings file.
    run(argv[1]);
    run(argv[2]);
    std::vector<double> appMs, baseMs, appKib, baseKib;
    for (int i = 0; i < runs; ++i) {
        const Sample app = run(argv[1]);
        const Sample base = run(argv[2]);
        appMs.push_back(app.milliseconds);
        baseMs.push_back(base.milliseconds);
        appKib.push_back(double(app.peakKib));
        baseKib.push_back(double(base.peakKib));
    }
    const double tApp = median(appMs), tBase = median(baseMs);
    const double mApp = median(appKib), mBase = median(baseKib);
    std::printf("  time to first frame   app %7.1f ms   empty window %7.1f ms   %.2f x\n", tApp,
                tBase, tApp / tBase);
    std::printf("  peak resident memory  app %7.1f MiB  empty window %7.1f MiB  %.2f x\n",
                mApp / 1024, mBase / 1024, mApp / mBase);
    return 0;
}
