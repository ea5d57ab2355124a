// The program's entry. It reads the command line first (launch/command_line.h): `--help`
// and `--version` print and end here, with no window library and no display, and an
// unknown option is one line and status 1. `kestova --remind`, what login entries of
// earlier versions run, is the session's reminder service (`kestova-reminders`) in this
// process; it needs only the core, Qt Core and Qt DBus, which is all the executable
// links. Every other start is the window, whose views, Qt Quick and the rest are a
// library opened here, so the service never pays for loading them.
#include "launch/command_line.h"
#include "launch/launch.h"
#include "platform/core_plugins.h"
#include "platform/diagnostics.h"
#include "reminders/remind_run.h"
#include "window_entry.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

namespace {

int fail(const char *what, const char *why)
{
    return kestova::failStart(QStringLiteral("Kestova cannot start: %1: %2")
                                  .arg(QString::fromLocal8Bit(what), QString::fromLocal8Bit(why)));
}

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

// The window library at its installed place relative to the executable, else beside it
// (the build tree). Nowhere else: no search path, never the current folder.
std::string windowLibrary(const std::string &folder)
{
    const std::string installed
        = folder + "/" KESTOVA_WINDOW_LIBRARY_DIR "/" KESTOVA_WINDOW_LIBRARY;
    const std::string beside = folder + "/" KESTOVA_WINDOW_LIBRARY;
    if (::access(installed.c_str(), F_OK) != 0 && ::access(beside.c_str(), F_OK) == 0)
        return beside;
    return installed;
}

int runWindow(int argc, char *argv[])
{
    const std::string folder = executableFolder();
    if (folder.empty())
        return fail("the program's own path cannot be read from /proc/self/exe",
                    std::strerror(errno));
    // Lazy binding, as the dynamic linker binds the libraries an executable links.
    void *library = ::dlopen(windowLibrary(folder).c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (library == nullptr)
        return fail("its window library cannot be loaded", ::dlerror());
    void *entry = ::dlsym(library, kestova::kWindowEntry);
    if (entry == nullptr)
        return fail("its window library has no entry", ::dlerror());
    return reinterpret_cast<int (*)(int, char *[])>(entry)(argc, argv);
}

} // namespace

int main(int argc, char *argv[])
{
    // First, for both paths: the window library's lines go through it too.
    kestova::installMessageHandler();
    const kestova::CommandLine line
        = kestova::parseCommandLine(kestova::Program::Kestova, argc, argv);
    if (const std::optional<int> status = kestova::finishCommandLine(line))
        return *status;
    if (line.remind) {
        kestova::registerCorePlugins();
        return kestova::runReminderService(argc, argv);
    }
    return runWindow(argc, argv);
}
