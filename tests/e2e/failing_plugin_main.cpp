// The app with a web-page opener whose registration fails, for the end-to-end test of
// the registration report.
#include "app/startup.h"
#include "platform/diagnostics.h"
#include "platform/documents_directory.h"
#include "platform/plugin_registry.h"

#include <iostream>
#include <stdexcept>

int main(int argc, char *argv[])
{
    using namespace kestova;
    installMessageHandler();
    registerPlugin(
        "documents_directory",
        [] {
            PluginRegistry::instance().setDocumentsDirectory(
                std::make_shared<StandardDocumentsDirectory>());
        },
        std::cout);
    registerPlugin(
        "url_launcher", [] { throw std::runtime_error("no desktop services in this build"); },
        std::cout);
    return startup(argc, argv);
}
