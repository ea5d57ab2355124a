// The registry of platform plug-ins and the guarded registration step.
#include "plugin_registry.h"

#include <exception>
#include <ostream>
#include <utility>

namespace kestova {

// Keeps one shared pointer per service in a registry built on the first call to instance(), and
// runs registration callbacks behind a catch-all. Setting a service again replaces the earlier
// one, which lives on while a caller still holds its pointer.
PluginRegistry &PluginRegistry::instance()
{
    static PluginRegistry registry;
    return registry;
}

void PluginRegistry::setDocumentsDirectory(std::shared_ptr<DocumentsDirectory> service)
{
    documents_ = std::move(service);
}

void PluginRegistry::setUrlLauncher(std::shared_ptr<UrlLauncher> service)
{
    urlLauncher_ = std::move(service);
}

bool registerPlugin(std::string_view plugin, const std::function<void()> &registration,
                    std::ostream &out)
{
    // Filled only in a catch branch: success returns from inside the try.
    std::string error;
    try {
        registration();
        return true;
    } catch (const std::exception &e) {
        error = e.what();
    } catch (...) {
        error = "unknown error";
    }
    out << "Kestova: the plug-in " << plugin << " could not be registered (" << error
        << "). The application may not work as expected until the plug-in is removed." << std::endl;
    return false;
}

} // namespace kestova
