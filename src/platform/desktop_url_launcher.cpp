// The real platform plug-ins: QDesktopServices for web pages, QStandardPaths for the
// documents folder.
#include "desktop_url_launcher.h"

#include "plugin_registry.h"

#include <QDesktopServices>

#include <iostream>

namespace kestova {

bool DesktopUrlLauncher::open(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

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
