// The program's entry: the platform plug-ins, then start-up.
#include "app/startup.h"
#include "platform/platform_plugins.h"

int main(int argc, char *argv[])
{
    kestova::registerPlatformPlugins();
    return kestova::startup(argc, argv);
}
