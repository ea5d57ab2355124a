// The program's entry: its message handler, the platform plug-ins, then start-up.
#include "app/startup.h"
#include "platform/diagnostics.h"
#include "platform/platform_plugins.h"

int main(int argc, char *argv[])
{
    kestova::installMessageHandler();
    kestova::registerPlatformPlugins();
    return kestova::startup(argc, argv);
}
