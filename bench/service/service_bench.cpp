// The session reminder service at rest: `kestova-reminders` over 1,000 saved people, none
// of them due in the period, against a plain core application connected to the session
// bus (the floor), both started side by side with the same environment on one private
// session bus and one private system bus (no logind on it), then left alone for the
// period (130 s: two checks of the clock and more). Over it: the resident memory of each
// (VmRSS, sampled every 5 s; the median), its CPU time (utime + stime of /proc/PID/stat,
// every thread, also those that ended, in clock ticks; and the time on a CPU of the live
// threads from /proc/PID/task/*/schedstat, in nanoseconds, for a floor that stays under
// one tick) and how often it woke: the voluntary context switches of its live threads
// (/proc/PID/task/*/status) and the times they were put on a CPU (schedstat's run count),
// each as a count per hour. Prints them with the machine and the build type, and the
// service's memory and CPU time as ratios to the floor's.
// Usage: service_bench [--period SECONDS] KESTOVA_REMINDERS IDLE_BUS_CLIENT
#include "machine.h"
#include "private_files.h"
#include "spawn.h"

#include "models/people_book.h"
#include "models/saved_person.h"
#include "providers/storage/record.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kPeople = 1000;
constexpr int kSampleEverySeconds = 5;

std::vector<pid_t> started;

[[noreturn]] void die(const std::string &message)
{
    std::fprintf(stderr, "service_bench: %s\n", message.c_str());
    for (const pid_t pid : started)
        ::kill(pid, SIGKILL);
    std::exit(2);
}

using kestova::bench::currentEnvironment;
using kestova::bench::Environment;
using kestova::bench::readText;
using kestova::bench::writeLog;

pid_t spawn(const std::vector<std::string> &argv, const Environment &env, int out,
            const fs::path &log)
{
    const pid_t pid = kestova::bench::spawn(argv, env, out, log, kestova::bench::LogFile::Truncate);
    if (pid < 0)
        die("fork failed");
    started.push_back(pid);
    return pid;
}

// ---- the saved settings ----

// Birthdays spread over the year from three days after today on, so that none is due
// today, nor tomorrow should the period cross midnight; reminders on, also while no
// window runs, on the day only.
void writeSettings(const fs::path &folder)
{
    fs::create_directories(folder);
    std::vector<std::pair<QString, kestova::storage::Value>> people;
    const QDate today = QDate::currentDate();
    for (int i = 0; i < kPeople; ++i) {
        const QDate day = today.addDays(3 + i % 360);
        QDate birth(1950 + i % 70, day.month(), day.day());
        if (!birth.isValid()) // 29 February in a common year
            birth = QDate(1952, 2, 29);
        const kestova::SavedPerson person {
            .id = QStringLiteral("%1-0000-4000-8000-000000000000").arg(i, 8, 16, QLatin1Char('0')),
            .name = QStringLiteral("Person %1").arg(i + 1),
            .birth = birth};
        people.emplace_back(person.id, kestova::PeopleBook::encode(person));
    }
    writeLog(folder / "general_settings.kvlog",
             {{QStringLiteral("languageCode"), QStringLiteral("en")}});
    writeLog(folder / "people.kvlog", people);
    writeLog(folder / "reminders.kvlog",
             {{QStringLiteral("enabled"), true}, {QStringLiteral("whenClosed"), true}});
}

// ---- the buses ----

// A private bus on which nothing is activatable; its address.
std::string startBus(const fs::path &dir, const std::string &name)
{
    const kestova::bench::PrivateBus bus = kestova::bench::startPrivateBus(dir, name);
    if (bus.daemon >= 0)
        started.push_back(bus.daemon);
    if (bus.address.empty())
        die("dbus-daemon did not start:\n" + readText(dir / (name + ".log")));
    return bus.address;
}

// ---- what /proc tells of a process ----

std::string procPath(pid_t pid, const std::string &rest)
{
    return "/proc/" + std::to_string(pid) + "/" + rest;
}

// utime + stime of the whole process (every thread, also those that ended), in ticks.
long long cpuTicks(pid_t pid)
{
    const std::string text = readText(procPath(pid, "stat"));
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

long statusValue(const std::string &path, const std::string &key)
{
    std::ifstream status(path);
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(key + ":", 0) == 0)
            return std::atol(line.c_str() + key.size() + 1);
    }
    return -1;
}

struct Threads {
    int count = 0;
    long long voluntarySwitches = 0;
    long long onCpuNs = 0;
    long long runs = 0;
};

// The sums over the process's live threads.
Threads threads(pid_t pid)
{
    Threads sum;
    std::error_code error;
    for (const auto &task : fs::directory_iterator(procPath(pid, "task"), error)) {
        const long switches = statusValue(task.path() / "status", "voluntary_ctxt_switches");
        std::istringstream schedstat(readText(task.path() / "schedstat"));
        long long onCpu = 0, waiting = 0, runs = 0;
        if (switches < 0 || !(schedstat >> onCpu >> waiting >> runs))
            continue; // ended meanwhile
        ++sum.count;
        sum.voluntarySwitches += switches;
        sum.onCpuNs += onCpu;
        sum.runs += runs;
    }
    return sum;
}

// Whether the process holds an flock on a file in `folder`: the service once it is the
// session's one.
bool holdsLockIn(pid_t pid, const fs::path &folder)
{
    std::error_code error;
    std::vector<std::string> inodes;
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
        std::istringstream fields(line);
        std::string number, kind, mode, access, holder, id;
        fields >> number >> kind >> mode >> access >> holder >> id;
        if (kind == "FLOCK" && holder == std::to_string(pid))
            inodes.push_back(id.substr(id.rfind(':') + 1));
    }
    for (const auto &entry : fs::recursive_directory_iterator(folder, error)) {
        struct stat info { };
        if (::stat(entry.path().c_str(), &info) != 0)
            continue;
        if (std::find(inodes.begin(), inodes.end(), std::to_string(info.st_ino)) != inodes.end())
            return true;
    }
    return false;
}

struct Subject {
    Subject(std::string name, std::string program)
        : label(std::move(name))
        , argv {std::move(program)}
    {
    }

    std::string label;
    std::vector<std::string> argv;
    pid_t pid = -1;
    fs::path log;
    std::vector<double> rssMiB;
    long long ticksStart = 0, ticksEnd = 0;
    Threads start, end;
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void alive(const Subject &subject)
{
    int status = 0;
    if (::waitpid(subject.pid, &status, WNOHANG) == subject.pid)
        die(subject.label + " ended during the benchmark:\n" + readText(subject.log));
}

} // namespace

int main(int argc, char *argv[])
{
    int period = 130;
    std::vector<std::string> programs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--period" && i + 1 < argc)
            period = std::max(kSampleEverySeconds, std::atoi(argv[++i]));
        else
            programs.push_back(arg);
    }
    if (programs.size() != 2) {
        std::fprintf(stderr,
                     "usage: service_bench [--period SECONDS] KESTOVA_REMINDERS IDLE_BUS_CLIENT\n");
        return 2;
    }

    std::string pattern = (fs::temp_directory_path() / "service_bench.XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        die("cannot make a temporary folder");
    const fs::path dir = pattern;
    const fs::path home = dir / "home";
    const fs::path runtime = dir / "runtime";
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
    writeSettings(home / "Documents" / "Kestova");

    // The same for both: the buses, the home folder, the language.
    Environment env;
    for (const char *kept : {"PATH", "LANG", "LC_ALL", "TZ"}) {
        if (const char *value = std::getenv(kept))
            env[kept] = value;
    }
    env["HOME"] = home.string();
    env["XDG_RUNTIME_DIR"] = runtime.string();
    env["DBUS_SESSION_BUS_ADDRESS"] = startBus(dir, "session");
    env["DBUS_SYSTEM_BUS_ADDRESS"] = startBus(dir, "system");

    std::vector<Subject> subjects {{"empty core program on the bus", programs[1]},
                                   {"kestova-reminders", programs[0]}};
    for (Subject &subject : subjects) {
        subject.log = dir / (fs::path(subject.argv[0]).filename().string() + ".log");
        subject.pid = spawn(subject.argv, env, -1, subject.log);
    }
    // Start-up is not measured: the period begins once the service holds the session's
    // lock and both have had three seconds to settle.
    const auto deadline = Clock::now() + 20s;
    while (!holdsLockIn(subjects[1].pid, runtime)) {
        for (const Subject &subject : subjects)
            alive(subject);
        if (Clock::now() > deadline)
            die("kestova-reminders holds no lock in the runtime folder 20 s after its start:\n"
                + readText(subjects[1].log));
        std::this_thread::sleep_for(50ms);
    }
    std::this_thread::sleep_for(3s);

    const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
    const auto begin = Clock::now();
    for (Subject &subject : subjects) {
        alive(subject);
        subject.ticksStart = cpuTicks(subject.pid);
        subject.start = threads(subject.pid);
        subject.rssMiB.push_back(double(statusValue(procPath(subject.pid, "status"), "VmRSS"))
                                 / 1024);
    }
    for (int t = kSampleEverySeconds; t <= period; t += kSampleEverySeconds) {
        std::this_thread::sleep_until(begin + std::chrono::seconds(t));
        for (Subject &subject : subjects) {
            alive(subject);
            subject.rssMiB.push_back(double(statusValue(procPath(subject.pid, "status"), "VmRSS"))
                                     / 1024);
        }
    }
    const double elapsed = std::chrono::duration<double>(Clock::now() - begin).count();
    for (Subject &subject : subjects) {
        subject.ticksEnd = cpuTicks(subject.pid);
        subject.end = threads(subject.pid);
        if (subject.end.count == 0)
            die("/proc/" + std::to_string(subject.pid)
                + "/task/*/schedstat cannot be read (a kernel without scheduler statistics?)");
    }
    int serviceStatus = 0;
    for (Subject &subject : subjects) {
        ::kill(subject.pid, SIGTERM);
        int status = 0;
        ::waitpid(subject.pid, &status, 0);
        started.erase(std::find(started.begin(), started.end(), subject.pid));
        if (&subject == &subjects[1])
            serviceStatus = status;
    }
    for (const pid_t pid : started)
        ::kill(pid, SIGTERM);
    while (::wait(nullptr) > 0) { }
    const std::string serviceLog = readText(subjects[1].log);
    fs::remove_all(dir);

    const double hours = elapsed / 3600;
    std::printf("kestova-reminders at rest over %d saved people, none due, against an empty "
                "core program connected to the session bus; side by side over %.1f s, "
                "memory sampled every %d s\n\n",
                kPeople, elapsed, kSampleEverySeconds);
    std::printf("  %-30s %10s %10s %12s %14s %14s %8s\n", "", "RSS (med)", "CPU ticks", "on CPU",
                "vol. switches", "runs", "threads");
    const std::string tick = "1/" + std::to_string(ticksPerSecond) + " s";
    std::printf("  %-30s %10s %10s %12s %14s %14s\n", "", "MiB", tick.c_str(), "ms", "per hour",
                "per hour");
    for (const Subject &s : subjects) {
        std::printf("  %-30s %10.1f %10lld %12.2f %14.0f %14.0f %8d\n", s.label.c_str(),
                    median(s.rssMiB), s.ticksEnd - s.ticksStart,
                    double(s.end.onCpuNs - s.start.onCpuNs) / 1e6,
                    double(s.end.voluntarySwitches - s.start.voluntarySwitches) / hours,
                    double(s.end.runs - s.start.runs) / hours, s.end.count);
    }
    const Subject &floor = subjects[0], &service = subjects[1];
    std::printf("\n  kestova-reminders / floor:\n");
    std::printf("    resident memory      %6.2f x\n",
                median(service.rssMiB) / median(floor.rssMiB));
    const long long floorTicks = floor.ticksEnd - floor.ticksStart;
    const long long serviceTicks = service.ticksEnd - service.ticksStart;
    if (floorTicks > 0)
        std::printf("    CPU time (ticks)     %6.2f x\n",
                    double(serviceTicks) / double(floorTicks));
    else
        std::printf("    CPU time (ticks)     the floor used no whole tick; the service %lld\n",
                    serviceTicks);
    const long long floorNs = floor.end.onCpuNs - floor.start.onCpuNs;
    const long long serviceNs = service.end.onCpuNs - service.start.onCpuNs;
    if (floorNs > 0)
        std::printf("    time on a CPU        %6.2f x  (live threads, schedstat)\n",
                    double(serviceNs) / double(floorNs));
    else
        std::printf("    time on a CPU        the floor was not on a CPU at all; the service "
                    "%.3f ms\n",
                    double(serviceNs) / 1e6);
    std::printf("    CPU of one core      %.4f %% against %.4f %% (ticks: %.4f %%)\n",
                100.0 * double(serviceNs) / 1e9 / elapsed, 100.0 * double(floorNs) / 1e9 / elapsed,
                100.0 * double(serviceTicks) / double(ticksPerSecond) / elapsed);
    if (!WIFEXITED(serviceStatus) || WEXITSTATUS(serviceStatus) != 0)
        std::printf("\n  kestova-reminders did not leave with status 0 on SIGTERM:\n%s",
                    serviceLog.c_str());
    else if (!serviceLog.empty())
        std::printf("\n  kestova-reminders wrote:\n%s", serviceLog.c_str());

    namespace machine = kestova::bench::machine;
    std::printf("\nMachine:\n");
    std::printf("  CPU:                %s\n", machine::cpu().c_str());
    std::printf("  frequency scaling:  %s\n", machine::frequencyScaling().c_str());
    std::printf("  system calls:       %s\n", machine::systemCalls().c_str());
    std::printf("  load average:       %s\n", machine::load().c_str());
    std::printf("  build type:         %s\n", machine::build().c_str());
    std::printf("  temporary folder:   %s\n", machine::temporaryFileSystem().c_str());
    return 0;
}
