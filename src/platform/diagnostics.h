// The program's diagnostics. Each area logs through its own category (kestova.storage,
// kestova.settings, kestova.platform, kestova.l10n, kestova.controls), which
// QT_LOGGING_RULES can silence; kestova.platform is declared here. The lines of those
// categories are promised word for word on standard error, so the program's handler
// writes them without the category name Qt's default pattern puts in front; the
// messages of every other category go on to Qt's handler as before.
#pragma once

#include <QLoggingCategory>

namespace kestova {

Q_DECLARE_LOGGING_CATEGORY(lcPlatform)

// Installs the handler; the program calls it first thing.
void installMessageHandler();

} // namespace kestova
