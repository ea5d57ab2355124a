// The localization layer's diagnostics.
#pragma once

#include <QLoggingCategory>

namespace kestova {

Q_DECLARE_LOGGING_CATEGORY(lcL10n)

// A text read before the application root set up the localization context: a wiring
// fault that no user action can cause. It stops the program after one line, rather than
// letting every view show empty texts.
[[noreturn]] void localizationFault(const char *what);

} // namespace kestova
