// The program's entry. It reads the command line first (launch/command_line.h): `--help`
// and `--version` print and end here, with no display, and an unknown option is one line
// and status 1. `kestova --remind`, what login entries of earlier versions run, becomes
// the session's reminder service: this process is replaced by `kestova-reminders` from
// beside the executable, so the service that lives for the session holds the core, Qt
// Core and Qt DBus only, as when the login entry starts it directly. Every other start is
// the window.
#include "app/startup.h"
#include "launch/command_line.h"
#include "launch/launch.h"
#include "platform/diagnostics.h"
#include "platform/platform_plugins.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

namespace {

// The folder of this executable, from the kernel: no application object exists yet, and
// a link to the executable leads to where it really is.
std::string executableFolder()
{
    std::string path(4096, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0 || std::size_t(length) >= path.size())
        return {};
    path.resize(std::size_t(length));
    return path.substr(0, path.rfind('/'));
}

// Replaces this process with the reminder service beside the executable; returns only
// when that fails, with the one line of the failure.
int execReminderService()
{
    const auto fail = [](const std::string &why) {
        return kestova::failStart(QStringLiteral("Kestova cannot start its reminders: %1")
                                      .arg(QString::fromStdString(why)));
    };
    const std::string folder = executableFolder();
    if (folder.empty())
        return fail(std::string("the program's own path cannot be read: ") + std::strerror(errno));
    const std::string service = folder + "/kestova-reminders";
    char *const arguments[] = {const_cast<char *>(service.c_str()), nullptr};
    ::execv(service.c_str(), arguments);
    return fail(service + ": " + std::strerror(errno));
}

} // namespace

int main(int argc, char *argv[])
{
    kestova::installMessageHandler();
    const kestova::CommandLine line
        = kestova::parseCommandLine(kestova::Program::Kestova, argc, argv);
    if (const std::optional<int> status = kestova::finishCommandLine(line))
        return *status;
    if (line.remind)
        return execReminderService();
    kestova::registerPlatformPlugins();
    return kestova::startup(argc, argv);
}
