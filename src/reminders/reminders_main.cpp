// `kestova-reminders`, the session's reminder service (remind_run.h). It links the core,
// Qt Core and Qt DBus only: no window library, no Qt GUI.
#include "platform/core_plugins.h"
#include "platform/diagnostics.h"
#include "reminders/remind_run.h"

int main(int argc, char *argv[])
{
    kestova::installMessageHandler();
    kestova::registerCorePlugins();
    return kestova::runReminderService(argc, argv);
}
