// The desktop's browser opener, through QDesktopServices.
#include "desktop_url_launcher.h"

#include <QDesktopServices>

namespace kestova {

bool DesktopUrlLauncher::open(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

} // namespace kestova
