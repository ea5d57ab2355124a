// The platform plug-ins of the core.
#include "platform/core_plugins.h"

#include "platform/documents_directory.h"
#include "platform/plugin_registry.h"

#include <iostream>
#include <memory>

namespace kestova {

// Passes registerPlugin a callback that stores a StandardDocumentsDirectory in the shared
// registry; the folder itself is looked up only when path() is called.
void registerCorePlugins()
{
    registerPlugin(
        "documents_directory",
        [] {
            PluginRegistry::instance().setDocumentsDirectory(
                std::make_shared<StandardDocumentsDirectory>());
        },
        std::cout);
}

} // namespace kestova
