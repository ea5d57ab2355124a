// The session's reminder service at login, timed from outside: `kestova-reminders` (beside
// KESTOVA) from exec to the end of its first pass over 1,000 saved people, several of them
// due, against a plain core application that leaves at once. The service stays for the
// session once its pass is over, so each round sends it SIGTERM the moment the last of its
// reminders reaches the notification service; it leaves only once that pass has recorded
// them and closed the settings, so the round ends with the pass. Both run the same way:
// the same fixed wall clock (libfaketime preloaded), the same private session bus, on
// which a notification service answers every Notify and reports it closed at once; the
// service gets a fresh copy of the same settings every round, so every round sends the
// same reminders. Interleaved rounds after a warm-up; medians of the wall time and of the
// CPU time (user + system, from wait4), and the peak resident memory of each. The same
// binary with nothing saved, which leaves at once, shows how much of that is loading the
// program. `kestova --remind` (what older login entries run) is measured the same way,
// and `--also NAME=KESTOVA` adds another build's executable beside it, so that two
// shapes of the program are held against each other in one run.
// Usage: remind_bench [--rounds N] [--also NAME=KESTOVA]... KESTOVA EMPTY_CORE
//        NOTIFICATION_SERVICE
#include "machine.h"
#include "private_files.h"
#include "spawn.h"

#include "models/people_book.h"
#include "models/saved_person.h"
#include "providers/storage/record.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <fcntl.h>
#include <glob.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kPeople = 1000;
// A Wednesday: three people have their birthday today, three in three days (the lead
// time chosen), and a tenth of them are also reminded of their Hijri birthday.
constexpr const char *kNow = "2026-06-10 10:00:00";
constexpr int kLeadDays = 3;

std::vector<pid_t> started;

[[noreturn]] void die(const std::string &message)
{
    std::fprintf(stderr, "remind_bench: %s\n", message.c_str());
    for (const pid_t pid : started)
        ::kill(pid, SIGTERM);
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
    return pid;
}

// ---- the saved settings ----

// The settings folder every round starts from, written with the app's own record codec.
void writeSettings(const fs::path &folder)
{
    fs::create_directories(folder);
    std::vector<std::pair<QString, kestova::storage::Value>> people, reminders;
    reminders.emplace_back(QStringLiteral("leadDays"), std::int64_t(kLeadDays));
    reminders.emplace_back(QStringLiteral("whenClosed"), true);
    for (int i = 0; i < kPeople; ++i) {
        // Birthdays spread over the year; i = 160, 525 and 890 fall on 10 June, three
        // later on 13 June.
        const QDate day = QDate(2001, 1, 1).addDays(i % 365);
        const kestova::SavedPerson person {
            .id = QStringLiteral("%1-0000-4000-8000-000000000000").arg(i, 8, 16, QLatin1Char('0')),
            .name = QStringLiteral("Person %1").arg(i + 1),
            .birth = QDate(1950 + i % 70, day.month(), day.day())};
        people.emplace_back(person.id, kestova::PeopleBook::encode(person));
        if (i % 10 == 0)
            reminders.emplace_back(QStringLiteral("hijri/") + person.id, true);
    }
    writeLog(folder / "general_settings.kvlog",
             {{QStringLiteral("languageCode"), QStringLiteral("en")}});
    writeLog(folder / "people.kvlog", people);
    writeLog(folder / "reminders.kvlog", reminders);
}

// ---- the session bus and the notification service ----

struct Bus {
    pid_t daemon = -1;
    pid_t service = -1;
    std::string address;
};

Bus startBus(const fs::path &dir, const std::string &service, const fs::path &record)
{
    const kestova::bench::PrivateBus daemon = kestova::bench::startPrivateBus(dir, "bus");
    Bus bus;
    bus.daemon = daemon.daemon;
    bus.address = daemon.address;
    if (bus.daemon >= 0)
        started.push_back(bus.daemon);
    if (bus.address.empty())
        die("dbus-daemon did not start:\n" + readText(dir / "bus.log"));

    Environment env = currentEnvironment();
    env["DBUS_SESSION_BUS_ADDRESS"] = bus.address;
    const fs::path ready = dir / "service.ready";
    bus.service = spawn({service, record.string(), ready.string()}, env, -1, dir / "service.log");
    started.push_back(bus.service);
    const auto end = Clock::now() + 20s;
    while (!fs::exists(ready)) {
        if (Clock::now() > end)
            die("the notification service did not start:\n" + readText(dir / "service.log"));
        std::this_thread::sleep_for(10ms);
    }
    return bus;
}

void stop(pid_t pid)
{
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
}

std::string faketimeLibrary()
{
    glob_t found {};
    std::string path;
    if (::glob("/usr/lib/*/faketime/libfaketimeMT.so.1", 0, nullptr, &found) == 0
        && found.gl_pathc > 0)
        path = found.gl_pathv[0];
    ::globfree(&found);
    if (path.empty())
        die("libfaketime is not installed (Debian package faketime)");
    return path;
}

// ---- one round ----

struct Sample {
    double wallMs = 0;
    double cpuMs = 0;
    long peakKiB = 0;
};

double milliseconds(const timeval &t)
{
    return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3;
}

std::size_t lineCount(const fs::path &path)
{
    const std::string text = readText(path);
    return std::size_t(std::count(text.begin(), text.end(), '\n'));
}

// When a program that stays is asked to leave (SIGTERM): once this returns true, looked
// at every millisecond; a program that leaves by itself needs none.
using Done = std::function<bool()>;

Sample run(const std::vector<std::string> &argv, const Environment &env, const fs::path &log,
           const Done &done = {})
{
    const auto start = Clock::now();
    const pid_t pid = spawn(argv, env, -1, log);
    int status = 0;
    rusage usage {};
    if (done) {
        const auto end = start + 60s;
        while (!done()) {
            if (::wait4(pid, &status, WNOHANG, &usage) == pid)
                die(argv[0] + " left before it was done:\n" + readText(log));
            if (Clock::now() > end)
                die(argv[0] + " was not done within a minute:\n" + readText(log));
            std::this_thread::sleep_for(1ms);
        }
        ::kill(pid, SIGTERM);
    }
    if (::wait4(pid, &status, 0, &usage) != pid)
        die("wait4 failed");
    const auto end = Clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        die(argv[0] + " " + (argv.size() > 1 ? argv[1] : "") + " failed:\n" + readText(log));
    return {std::chrono::duration<double, std::milli>(end - start).count(),
            milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime), usage.ru_maxrss};
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Series {
    std::vector<double> wall, cpu, peak;
    void add(const Sample &s)
    {
        wall.push_back(s.wallMs);
        cpu.push_back(s.cpuMs);
        peak.push_back(double(s.peakKiB) / 1024.0);
    }
};

} // namespace

int main(int argc, char *argv[])
{
    int rounds = 20;
    std::vector<std::string> programs;
    // Other builds' executables, each run as `kestova --remind` beside this build's.
    std::vector<std::pair<std::string, std::string>> others;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--rounds" && i + 1 < argc) {
            rounds = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--also" && i + 1 < argc) {
            const std::string named = argv[++i];
            const std::size_t equals = named.find('=');
            if (equals == std::string::npos || equals == 0)
                die("--also takes NAME=KESTOVA");
            others.emplace_back(named.substr(0, equals),
                                fs::absolute(named.substr(equals + 1)).string());
        } else {
            programs.push_back(arg);
        }
    }
    if (programs.size() != 3) {
        std::fprintf(stderr,
                     "usage: remind_bench [--rounds N] [--also NAME=KESTOVA]... KESTOVA "
                     "EMPTY_CORE NOTIFICATION_SERVICE\n");
        return 2;
    }
    const std::string &emptyCore = programs[1], &notifications = programs[2];
    const std::string service
        = (fs::path(programs[0]).parent_path() / "kestova-reminders").string();

    std::string pattern = (fs::temp_directory_path() / "remind_bench.XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        die("cannot make a temporary folder");
    const fs::path dir = pattern;
    const fs::path home = dir / "home";
    const fs::path runtime = dir / "runtime";
    const fs::path folder = home / "Documents" / "Kestova";
    const fs::path saved = dir / "saved";
    fs::create_directories(home);
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
    writeSettings(saved);
    const fs::path record = dir / "notifications.txt";
    std::ofstream(record).close();
    const Bus bus = startBus(dir, notifications, record);

    // The same for all: the one the run needs, and the clock's library preloaded, so
    // that its cost is in the floor as well.
    Environment env;
    for (const char *kept : {"PATH", "LANG", "LC_ALL"}) {
        if (const char *value = std::getenv(kept))
            env[kept] = value;
    }
    env["HOME"] = home.string();
    env["XDG_RUNTIME_DIR"] = runtime.string();
    env["DBUS_SESSION_BUS_ADDRESS"] = bus.address;
    env["TZ"] = "UTC";
    env["LD_PRELOAD"] = faketimeLibrary();
    env["FAKETIME"] = std::string("@") + kNow;
    env["FAKETIME_DONT_FAKE_MONOTONIC"] = "1";

    std::optional<std::size_t> sentPerRound;
    const auto remindRound = [&](const std::vector<std::string> &command) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        for (const char *file : {"general_settings.kvlog", "people.kvlog", "reminders.kvlog"})
            fs::copy_file(saved / file, folder / file);
        const std::size_t before = lineCount(record);
        // The first round learns how many it sends: the count once it has stood still for
        // three seconds.
        std::size_t last = 0;
        auto stillSince = Clock::now();
        const Done done = [&] {
            const std::size_t sent = lineCount(record) - before;
            if (sentPerRound)
                return sent >= *sentPerRound;
            if (sent != last) {
                last = sent;
                stillSince = Clock::now();
            }
            return sent > 0 && Clock::now() - stillSince > 3s;
        };
        const Sample sample = run(command, env, dir / "remind.log", done);
        if (!readText(dir / "remind.log").empty())
            die(command[0] + " wrote:\n" + readText(dir / "remind.log"));
        const std::size_t sent = lineCount(record) - before;
        if (!sentPerRound) {
            sentPerRound = sent;
        } else if (sent != *sentPerRound) {
            die(command[0] + " sent " + std::to_string(sent) + " reminders, before "
                + std::to_string(*sentPerRound));
        }
        return sample;
    };
    // With nothing saved the service leaves as soon as it sees no settings folder: what
    // loading the program costs before it does any work.
    const auto unsavedRound = [&](const std::vector<std::string> &command) {
        fs::remove_all(folder);
        const std::size_t before = lineCount(record);
        const Sample sample = run(command, env, dir / "unsaved.log");
        if (lineCount(record) != before || !readText(dir / "unsaved.log").empty())
            die(command[0] + " with nothing saved sent or wrote something:\n"
                + readText(dir / "unsaved.log"));
        return sample;
    };

    struct Subject {
        std::string name;
        std::function<Sample()> round;
        Series series;
    };
    std::vector<Subject> subjects;
    subjects.push_back(
        {"empty Qt Core program", [&] { return run({emptyCore}, env, dir / "floor.log"); }, {}});
    const auto addProgram = [&](const std::string &name, const std::vector<std::string> &command) {
        subjects.push_back(
            {name + ", nothing saved", [&, command] { return unsavedRound(command); }, {}});
        subjects.push_back(
            {name + ", first pass", [&, command] { return remindRound(command); }, {}});
    };
    addProgram("kestova-reminders", {service});
    addProgram("kestova --remind", {programs[0], "--remind"});
    for (const auto &[name, path] : others)
        addProgram(name + " --remind", {path, "--remind"});

    for (int i = 0; i < 2; ++i) {
        for (Subject &subject : subjects)
            subject.round();
    }
    for (int i = 0; i < rounds; ++i) {
        // The order turns every round, so that none always follows the same one.
        for (std::size_t k = 0; k < subjects.size(); ++k) {
            Subject &subject = subjects[(std::size_t(i) + k) % subjects.size()];
            subject.series.add(subject.round());
        }
    }
    stop(bus.service);
    stop(bus.daemon);
    started.clear();
    fs::remove_all(dir);

    std::printf("The reminder service over %d saved people, %zu reminders sent a round, at %s\n"
                "UTC; medians of %d interleaved rounds after a warm-up, from exec to the end\n"
                "of its first pass (SIGTERM once the last reminder is out; it leaves after the\n"
                "pass), and from exec to exit for the others. `kestova --remind` is what login\n"
                "entries of earlier versions run.\n\n",
                kPeople, *sentPerRound, kNow, rounds);
    std::size_t width = 0;
    for (const Subject &subject : subjects)
        width = std::max(width, subject.name.size());
    const int w = int(width);
    std::printf("  %-*s %10s %16s %14s\n", w, "", "wall", "CPU (user+sys)", "peak memory");
    for (const Subject &subject : subjects) {
        const Series &s = subject.series;
        std::printf("  %-*s %7.1f ms %13.1f ms %10.1f MiB\n", w, subject.name.c_str(),
                    median(s.wall), median(s.cpu), median(s.peak));
    }
    const Series &floor = subjects.front().series;
    std::printf("\n  x floor (the empty Qt Core program):\n");
    for (std::size_t i = 1; i < subjects.size(); ++i) {
        const Series &s = subjects[i].series;
        std::printf("  %-*s %7.2f x  %13.2f x  %10.2f x\n", w, subjects[i].name.c_str(),
                    median(s.wall) / median(floor.wall), median(s.cpu) / median(floor.cpu),
                    median(s.peak) / median(floor.peak));
    }
    std::printf("\nMachine:\n");
    std::printf("  CPU:                %s\n", kestova::bench::machine::cpu().c_str());
    std::printf("  frequency scaling:  %s\n", kestova::bench::machine::frequencyScaling().c_str());
    std::printf("  system calls:       %s\n", kestova::bench::machine::systemCalls().c_str());
    std::printf("  load average:       %s\n", kestova::bench::machine::load().c_str());
    std::printf("  build type:         %s\n", kestova::bench::machine::build().c_str());
    std::printf("  temporary folder:   %s\n",
                kestova::bench::machine::temporaryFileSystem().c_str());
    return 0;
}
