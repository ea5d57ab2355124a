// The platform plug-ins that need nothing of Qt GUI: the documents folder. The reminder
// run registers only these; the window adds the browser opener (registerPlatformPlugins).
#pragma once

namespace kestova {

// Registers each into PluginRegistry::instance(); a failure is one line on standard
// output and the rest still registers (registerPlugin).
void registerCorePlugins();

} // namespace kestova
