// `kestova-reminders`, the session's reminder service (remind_run.h). It links the core,
// Qt Core and Qt DBus only: no window library, no Qt GUI. Its command line has `--help`
// and `--version` alone (launch/command_line.h).
#include "launch/command_line.h"
#include "platform/core_plugins.h"
#include "platform/diagnostics.h"
#include "reminders/remind_run.h"

#include <optional>

int main(int argc, char *argv[])
{
    kestova::installMessageHandler();
    const kestova::CommandLine line
        = kestova::parseCommandLine(kestova::Program::Reminders, argc, argv);
    if (const std::optional<int> status = kestova::finishCommandLine(line))
        return *status;
    kestova::registerCorePlugins();
    return kestova::runReminderService(argc, argv);
}
