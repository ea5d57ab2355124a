// The desktop's platform plug-ins.
#include "platform_plugins.h"

#include "platform/desktop_url_launcher.h"
#include "platform/documents_directory.h"
#include "platform/plugin_registry.h"

#include <iostream>
#include <memory>

namespace kestova {

void registerPlatformPlugins()
{
    PluginRegistry &registry = PluginRegistry::instance();
    registerPlugin(
        "documents_directory",
        [&] { registry.setDocumentsDirectory(std::make_shared<StandardDocumentsDirectory>()); },
        std::cout);
    registerPlugin(
        "url_launcher", [&] { registry.setUrlLauncher(std::make_shared<DesktopUrlLauncher>()); },
        std::cout);
}

} // namespace kestova
