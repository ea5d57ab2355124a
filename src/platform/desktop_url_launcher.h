// The browser opener of the desktop, through QDesktopServices.
#pragma once

#include "url_launcher.h"

namespace kestova {

class DesktopUrlLauncher final : public UrlLauncher {
public:
    bool open(const QUrl &url) override;
};

} // namespace kestova
