// The desktop's platform plug-ins.
#include "platform_plugins.h"

#include "platform/core_plugins.h"
#include "platform/desktop_url_launcher.h"
#include "platform/plugin_registry.h"

#include <iostream>
#include <memory>

namespace kestova {

// Runs the core's registration first, then stores a DesktopUrlLauncher through the same guarded
// step, so a documents registration that throws does not keep the opener out.
void registerPlatformPlugins()
{
    registerCorePlugins();
    registerPlugin(
        "url_launcher",
        [] { PluginRegistry::instance().setUrlLauncher(std::make_shared<DesktopUrlLauncher>()); },
        std::cout);
}

} // namespace kestova
