// The window library's entry: the views, Qt Quick and the rest load with this library,
// which the executable opens only for a start that is not the reminder run.
#include "window_entry.h"

#include "app/startup.h"
#include "platform/platform_plugins.h"

extern "C" int kestova_window_main(int argc, char *argv[])
{
    // The library's own plug-in registry: nothing of the executable's copy of the core is
    // shared with it.
    kestova::registerPlatformPlugins();
    return kestova::startup(argc, argv);
}
