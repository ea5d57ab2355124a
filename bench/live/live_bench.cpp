// Live-countdown benchmark: the CPU time and resident memory of the real application
// with the live countdown on, against the same application idle, both running side by
// side over the same minute, and the plain `kestova` binary idle beside them. A second
// live and idle pair runs alongside with the QML engine collecting its garbage at every
// allocation: the engine otherwise collects only when its heap is full, so memory that
// grows in the plain pair may be garbage waiting, while growth in the collecting pair is
// memory kept. Each runs with a private home folder on the display the environment
// gives (offscreen, or an X display). Usage: live_bench LIVE_APP KESTOVA [SECONDS]
#include "machine.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// One process under measure, from its command to its figures. start() fills pid, out and home; the
// rest is filled in main(). The report later picks children by index, so their order in main()'s
// list matters.
struct Child {
    Child(std::string name, std::vector<std::string> words, bool announces = true,
          bool collecting = false)
        : label(std::move(name))
        , command(std::move(words))
        , announcesReady(announces)
        , collectsAtEveryAllocation(collecting)
    {
    }

    std::string label;
    std::vector<std::string> command;
    // False for the plain binary, which is not waited for: the readiness loop neither polls its
    // pipe nor expects a word from it.
    bool announcesReady;
    bool collectsAtEveryAllocation;
    pid_t pid = -1;
    // The read end of the child's standard output. It stays open during the whole run, since a
    // write to a pipe without a reader raises SIGPIPE in the writer.
    int out = -1;
    std::string home;
    bool ready = false;
    // One sample at the start and one every kSampleEvery seconds, so entry i belongs to second i *
    // 5; a 60 s run gives 13.
    std::vector<double> rssMiB;
    long long cpuTicksStart = 0, cpuTicksEnd = 0;
    long peakKiB = 0;
};

void fail(const std::string &message, const std::vector<Child> &children)
{
    std::fprintf(stderr, "%s\n", message.c_str());
    for (const Child &child : children) {
        // A pid of -1 must not reach kill(), which would take it as every process the user may
        // signal.
        if (child.pid > 0)
            ::kill(child.pid, SIGKILL);
        std::ifstream log(child.home + "/stderr.log");
        std::stringstream text;
        text << log.rdbuf();
        if (!text.str().empty())
            std::fprintf(stderr, "--- %s printed:\n%s", child.label.c_str(), text.str().c_str());
    }
    std::exit(1);
}

// Gives the child a fresh home, forks, and in the child redirects output and replaces the process
// image. The parent returns at once, without knowing whether execv() worked; a failure there shows
// up later as exit code 127 and a closed pipe.
void start(Child &child)
{
    // A writable array, not a pointer to a literal, because mkdtemp() overwrites the X's in place
    // with the name it made.
    char pattern[] = "/tmp/kestova-live-bench-XXXXXX";
    if (::mkdtemp(pattern) == nullptr)
        std::exit(2);
    child.home = pattern;
    const std::string runtime = child.home + "/runtime";
    ::mkdir(runtime.c_str(), 0700);
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        std::exit(2);
    child.pid = ::fork();
    if (child.pid == 0) {
        ::setenv("HOME", child.home.c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        // The variable is also removed for the plain children, otherwise a value inherited from
        // the caller's environment would make both pairs collect at every allocation.
        if (child.collectsAtEveryAllocation)
            ::setenv("QV4_MM_AGGRESSIVE_GC", "1", 1);
        else
            ::unsetenv("QV4_MM_AGGRESSIVE_GC");
        ::dup2(pipeFds[1], STDOUT_FILENO);
        // Standard error goes to a file rather than a pipe nobody drains, so a talkative child
        // cannot block on it, and fail() can print it afterwards.
        const int err = ::open((child.home + "/stderr.log").c_str(), O_WRONLY | O_CREAT, 0600);
        ::dup2(err, STDERR_FILENO);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        std::vector<char *> argv;
        for (std::string &word : child.command)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    // The parent's write end is closed by now, before the next fork() could copy it. The child
    // therefore holds the last one, and its death reads as end of file here.
    child.out = pipeFds[0];
}

// utime + stime of the whole process (every thread, also those that ended), in ticks.
long long cpuTicks(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The second field is the program's name in parentheses and may itself hold spaces or
    // parentheses, so counting starts after the last ')'. In "1234 (live_app) S 1", close + 2
    // lands on "S", field 3.
    const auto close = text.rfind(')');
    if (close == std::string::npos)
        return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    long long utime = 0, stime = 0;
    // Fields 3 to 13 come before utime (14) and stime (15).
    for (int i = 3; i <= 13; ++i)
        fields >> field;
    fields >> utime >> stime;
    return utime + stime;
}

long statusKiB(pid_t pid, const std::string &key)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        // The colon keeps a key from matching a longer one that starts the same. atol() then skips
        // the padding and stops before the " kB" unit.
        if (line.rfind(key + ":", 0) == 0)
            return std::atol(line.c_str() + key.size() + 1);
    }
    return -1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s LIVE_APP KESTOVA [SECONDS]\n", argv[0]);
        return 2;
    }
    const int seconds = argc > 3 ? std::atoi(argv[3]) : 60;
    constexpr int kSampleEvery = 5;
    // With the common 100 ticks per second, one tick over 60 s is about 0.017 % of a core, which
    // is the finest step the CPU figures can show.
    const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);

    std::printf("Live countdown: CPU and memory over %d s, live against the same app idle, "
                "run side by side\n",
                seconds);
    namespace machine = kestova::bench::machine;
    std::printf("Machine: %s, load %s\n", machine::cpu().c_str(), machine::load().c_str());
    std::printf("Build: %s; platform: %s; CPU time from /proc/PID/stat (utime + stime, "
                "1/%ld s)\n",
                machine::build().c_str(), machine::qtPlatform().c_str(), ticksPerSecond);

    // The report reads indexes 0 and 1 as the plain pair and 3 and 4 as the collecting pair; a
    // child inserted before them shifts those figures.
    std::vector<Child> children {
        {"live", {argv[1], "live"}},
        {"idle", {argv[1]}},
        {"kestova idle", {argv[2]}, false},
        {"live, collecting", {argv[1], "live"}, true, true},
        {"idle, collecting", {argv[1]}, true, true},
    };
    for (Child &child : children)
        start(child);

    // Start-up is not measured: the minute begins once every window is up and settled.
    const auto deadline = Clock::now() + 60s;
    for (;;) {
        std::vector<pollfd> fds;
        for (Child &child : children) {
            if (child.announcesReady && !child.ready)
                fds.push_back({child.out, POLLIN, 0});
        }
        if (fds.empty())
            break;
        // The poll below waits at most half a second, so this deadline and the check for ended
        // children are reached regularly even when nobody prints.
        if (Clock::now() > deadline)
            fail("the applications did not get ready within 60 s", children);
        ::poll(fds.data(), fds.size(), 500);
        for (Child &child : children) {
            if (!child.announcesReady || child.ready)
                continue;
            // Asks again for this child alone, without waiting, so that read() cannot block on one
            // that has printed nothing yet.
            pollfd probe {child.out, POLLIN, 0};
            if (::poll(&probe, 1, 0) <= 0)
                continue;
            char buffer[256];
            const ssize_t n = ::read(child.out, buffer, sizeof buffer - 1);
            if (n <= 0)
                fail(child.label + " ended before it was ready", children);
            buffer[n] = '\0';
            child.ready = std::strstr(buffer, "ready") != nullptr;
        }
        // Also covers the plain binary, whose pipe is not watched above.
        for (Child &child : children) {
            int status = 0;
            if (::waitpid(child.pid, &status, WNOHANG) == child.pid) {
                // waitpid() has reaped the process, so its number may be reused; clearing it keeps
                // fail() from killing a stranger.
                child.pid = -1;
                fail(child.label + " ended early", children);
            }
        }
    }
    std::this_thread::sleep_for(3s);

    const auto begin = Clock::now();
    for (Child &child : children) {
        child.cpuTicksStart = cpuTicks(child.pid);
        child.rssMiB.push_back(double(statusKiB(child.pid, "VmRSS")) / 1024);
    }
    for (int t = kSampleEvery; t <= seconds; t += kSampleEvery) {
        // Sleeping until a point counted from begin keeps the time spent reading /proc from adding
        // up to drift.
        std::this_thread::sleep_until(begin + std::chrono::seconds(t));
        for (Child &child : children)
            child.rssMiB.push_back(double(statusKiB(child.pid, "VmRSS")) / 1024);
    }
    // Rates use the measured time, not the requested one: with 12 seconds asked for, the last
    // sample falls at 10 and elapsed is about 10.
    const double elapsed = std::chrono::duration<double>(Clock::now() - begin).count();
    for (Child &child : children) {
        // Both readings must come before the signal, because the /proc figures are lost once the
        // process ends.
        child.cpuTicksEnd = cpuTicks(child.pid);
        child.peakKiB = statusKiB(child.pid, "VmHWM");
        ::kill(child.pid, SIGTERM);
    }
    // A second loop, so that all children shut down at the same time. Each home is removed only
    // after its process has ended and can no longer write there.
    for (Child &child : children) {
        int status = 0;
        rusage usage {};
        ::wait4(child.pid, &status, 0, &usage);
        child.pid = -1;
        std::filesystem::remove_all(child.home);
    }

    // For example, 30 ticks at 100 per second are 0.3 s, which over 60 s is 0.5 %. Several busy
    // threads can push it above 100.
    auto percent = [&](const Child &child) {
        const double cpuSeconds
            = double(child.cpuTicksEnd - child.cpuTicksStart) / double(ticksPerSecond);
        return 100.0 * cpuSeconds / elapsed;
    };
    std::printf("\n  CPU over %.1f s          CPU time    %% of one core"
                "  (the collecting pair only for memory)\n",
                elapsed);
    for (const Child &child : children) {
        std::printf("    %-20s %8.0f ms  %8.3f %%\n", child.label.c_str(),
                    1000.0 * double(child.cpuTicksEnd - child.cpuTicksStart)
                        / double(ticksPerSecond),
                    percent(child));
    }
    const double live = percent(children[0]), idle = percent(children[1]);
    if (idle > 0)
        std::printf("    live / idle: %.2f x", live / idle);
    else
        std::printf("    live / idle: idle used less than one tick");
    std::printf("; live - idle: %.3f %% of one core; target: live under 0.5 %% (%s)\n", live - idle,
                live < 0.5 ? "met" : "MISSED");

    std::printf("\n  Resident memory every %d s, MiB\n    %5s", kSampleEvery, "t/s");
    for (const Child &child : children)
        std::printf(" %17s", child.label.c_str());
    std::printf("\n");
    for (std::size_t i = 0; i < children[0].rssMiB.size(); ++i) {
        std::printf("    %5zu", i * kSampleEvery);
        for (const Child &child : children)
            std::printf(" %17.2f", child.rssMiB[i]);
        std::printf("\n");
    }
    std::printf("    %5s", "peak");
    for (const Child &child : children)
        std::printf(" %17.2f", double(child.peakKiB) / 1024);
    std::printf("\n    growth from first to last sample:");
    for (const Child &child : children)
        std::printf("  %s %+.2f MiB", child.label.c_str(),
                    child.rssMiB.back() - child.rssMiB.front());
    // Subtracting the idle growth leaves what the countdown adds: 3 MiB against 1 MiB over 60 s
    // gives 2048 / 60, about 34 KiB per second.
    const double liveGrowthKiB = (children[0].rssMiB.back() - children[0].rssMiB.front()) * 1024;
    const double idleGrowthKiB = (children[1].rssMiB.back() - children[1].rssMiB.front()) * 1024;
    std::printf("\n    live minus idle, per second of countdown: %+.2f KiB\n",
                (liveGrowthKiB - idleGrowthKiB) / elapsed);
    const double keptKiB = (children[3].rssMiB.back() - children[3].rssMiB.front()) * 1024
        - (children[4].rssMiB.back() - children[4].rssMiB.front()) * 1024;
    std::printf("    the same with the garbage collected at every allocation (memory kept): "
                "%+.2f KiB\n",
                keptKiB / elapsed);
    // A missed target is only printed; the exit status reports whether the run completed.
    return 0;
}
