// The desktop's platform plug-ins, registered before the window's start-up: the core's
// (the documents folder, registerCorePlugins) and the browser opener (QDesktopServices,
// which needs Qt GUI, so this lives with the views rather than in the core).
#pragma once

namespace kestova {

// Registers each into PluginRegistry::instance(); a failure is one line on standard
// output and the rest still registers (registerPlugin).
void registerPlatformPlugins();

} // namespace kestova
