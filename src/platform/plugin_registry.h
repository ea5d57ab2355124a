// The platform plug-ins the program registers before start-up: the documents-folder
// lookup and the web-page opener. A registration that fails is reported and skipped,
// so the rest of the program still starts; the missing service fails where it is used.
#pragma once

#include "documents_directory.h"
#include "url_launcher.h"

#include <functional>
#include <iosfwd>
#include <memory>
#include <string_view>

namespace kestova {

class PluginRegistry {
public:
    // The process-wide registry.
    static PluginRegistry &instance();

    void setDocumentsDirectory(std::shared_ptr<DocumentsDirectory> service);
    void setUrlLauncher(std::shared_ptr<UrlLauncher> service);

    // Null while the plug-in is not registered.
    std::shared_ptr<DocumentsDirectory> documentsDirectory() const { return documents_; }
    std::shared_ptr<UrlLauncher> urlLauncher() const { return urlLauncher_; }

private:
    std::shared_ptr<DocumentsDirectory> documents_;
    std::shared_ptr<UrlLauncher> urlLauncher_;
};

// Runs one registration. If it throws, writes one line to `out` that names the plug-in,
// gives the error and warns that the application may not work as expected, and
// returns false; the caller goes on either way.
bool registerPlugin(std::string_view plugin, const std::function<void()> &registration,
                    std::ostream &out);

} // namespace kestova
