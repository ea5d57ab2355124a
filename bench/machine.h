// What moves a benchmark's figures between machines, printed beside them: the CPU and
// its cores, frequency scaling, how dear system calls are, the load, the build type,
// the temporary folder's file system and the Qt platform the windows run on.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#ifndef KESTOVA_BUILD_TYPE
#define KESTOVA_BUILD_TYPE ""
#endif

namespace kestova::bench {

namespace machine {

inline std::string firstLine(const char *path)
{
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

// The value of the first "key : value" line of /proc/cpuinfo with that key.
inline std::string cpuInfo(const std::string &key)
{
    std::ifstream file("/proc/cpuinfo");
    for (std::string line; std::getline(file, line);) {
        const auto colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        std::string name = line.substr(0, colon);
        name.erase(name.find_last_not_of(" \t") + 1);
        if (name == key)
            return line.substr(std::min(line.size(), colon + 2));
    }
    return {};
}

inline bool hasCpuFlag(const std::string &flag)
{
    std::istringstream flags(cpuInfo("flags"));
    for (std::string word; flags >> word;) {
        if (word == flag)
            return true;
    }
    return false;
}

inline std::string cpu()
{
    std::string model = cpuInfo("model name");
    if (model.empty())
        model = "unknown CPU";
    const long cores = ::sysconf(_SC_NPROCESSORS_ONLN);
    std::string text = model + ", " + std::to_string(cores) + " logical cores";
    if (hasCpuFlag("hypervisor"))
        text += ", virtual machine";
    return text;
}

// Turbo and the governor change single-threaded speed and how fast an idle core wakes
// for another thread's work.
inline std::string frequencyScaling()
{
    const std::string governor = firstLine("/sys/devices/system/cpu/cpu0/cpufreq/scaling_governor");
    if (governor.empty())
        return "not visible to this system (fixed or managed by a hypervisor)";
    std::string text = "governor " + governor;
    const std::string boost = firstLine("/sys/devices/system/cpu/cpufreq/boost");
    const std::string noTurbo = firstLine("/sys/devices/system/cpu/intel_pstate/no_turbo");
    if (!boost.empty())
        text += boost == "1" ? ", boost on" : ", boost off";
    else if (!noTurbo.empty())
        text += noTurbo == "1" ? ", turbo off" : ", turbo on";
    return text;
}

// Page-table isolation makes every system call several times dearer, and with it every
// baseline made of write(2) or read(2) calls.
inline std::string systemCalls()
{
    const std::string meltdown = firstLine("/sys/devices/system/cpu/vulnerabilities/meltdown");
    return meltdown.empty() ? "unknown" : "meltdown: " + meltdown;
}

inline std::string load()
{
    std::istringstream averages(firstLine("/proc/loadavg"));
    std::string one, five, fifteen;
    averages >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen + " (1, 5, 15 min)";
}

inline std::string build()
{
    std::string type = KESTOVA_BUILD_TYPE;
    if (type.empty())
        type = "none";
#ifdef __OPTIMIZE__
    return type + ", optimised";
#else
    return type + ", NOT OPTIMISED: these figures say little about an optimised build";
#endif
}

// The temporary folder the benchmarks write in (QDir::tempPath()'s choice) and the type
// of the file system it lies on, from the longest matching mount point.
inline std::string temporaryFileSystem()
{
    const char *tmpdir = std::getenv("TMPDIR");
    const std::string folder = tmpdir != nullptr && *tmpdir != '\0' ? tmpdir : "/tmp";
    char resolved[PATH_MAX];
    const std::string path = ::realpath(folder.c_str(), resolved) != nullptr ? resolved : folder;
    std::ifstream mounts("/proc/self/mountinfo");
    std::string best, type;
    for (std::string line; std::getline(mounts, line);) {
        std::istringstream fields(line);
        std::string id, parent, device, root, point, field;
        fields >> id >> parent >> device >> root >> point;
        while (fields >> field && field != "-") { }
        std::string fsType;
        fields >> fsType;
        const bool inside = path.compare(0, point.size(), point) == 0
            && (path.size() == point.size() || point == "/" || path[point.size()] == '/');
        if (inside && point.size() >= best.size()) {
            best = point;
            type = fsType;
        }
    }
    if (type.empty())
        type = "unknown";
    return folder + " on " + type + (best.empty() ? "" : " (mounted at " + best + ")");
}

// The Qt platform the apps under measure will use: QT_QPA_PLATFORM, else X11 when a
// display is set.
inline std::string qtPlatform()
{
    const char *qpa = std::getenv("QT_QPA_PLATFORM");
    if (qpa != nullptr && *qpa != '\0')
        return qpa;
    const char *display = std::getenv("DISPLAY");
    return display != nullptr ? std::string("xcb on DISPLAY ") + display : "default";
}

} // namespace machine

} // namespace kestova::bench
