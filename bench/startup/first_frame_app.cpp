// The real start-up path, which reports its first frame on standard output and quits:
// what the start-up benchmark times.
#include "app/startup.h"
#include "platform/plugin_registry.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    kestova::registerPlatformPlugins();
    kestova::StartupHooks hooks;
    hooks.firstFrame = [] {
        std::fputs("first-frame\n", stdout);
        std::fflush(stdout);
        QCoreApplication::quit();
    };
    return kestova::startup(argc, argv, hooks);
}
