// What the benchmarks that time programs from outside share besides starting them
// (spawn.h): a file read whole, a settings log written with the app's own record codec,
// and a private D-Bus daemon of its own on which nothing is activatable.
#pragma once

#include "spawn.h"

#include "providers/storage/record.h"

#include <QByteArray>
#include <QString>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace kestova::bench {

inline std::string readText(const std::filesystem::path &path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// A box's log holding `records` in order, as the store writes them.
inline void writeLog(const std::filesystem::path &path,
                     const std::vector<std::pair<QString, storage::Value>> &records)
{
    QByteArray bytes;
    for (const auto &[key, value] : records)
        storage::appendRecord(bytes, storage::encodeKey(key), &value);
    std::ofstream(path, std::ios::binary).write(bytes.constData(), bytes.size());
}

struct PrivateBus {
    pid_t daemon = -1; // -1: it could not be started
    std::string address; // empty: it did not say where it listens
};

// A dbus-daemon listening in `dir`, its configuration and log there as <name>.conf and
// <name>.log; every peer may own any name and send anywhere.
inline PrivateBus startPrivateBus(const std::filesystem::path &dir, const std::string &name)
{
    const std::filesystem::path config = dir / (name + ".conf");
    std::ofstream(config)
        << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
           " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
           "<busconfig>\n"
           "  <type>session</type>\n"
           "  <listen>unix:dir="
        << dir.string()
        << "</listen>\n"
           "  <policy context=\"default\">\n"
           "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
           "    <allow eavesdrop=\"true\"/>\n"
           "    <allow own=\"*\"/>\n"
           "  </policy>\n"
           "</busconfig>\n";
    PrivateBus bus;
    int address[2];
    if (::pipe(address) != 0)
        return bus;
    bus.daemon = spawn({"/usr/bin/dbus-daemon", "--config-file=" + config.string(), "--nofork",
                        "--print-address=1"},
                       currentEnvironment(), address[1], (dir / (name + ".log")).string(),
                       LogFile::Truncate);
    ::close(address[1]);
    char c;
    while (bus.daemon >= 0 && ::read(address[0], &c, 1) == 1 && c != '\n')
        bus.address += c;
    ::close(address[0]);
    return bus;
}

} // namespace kestova::bench
