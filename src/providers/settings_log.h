// The settings model's diagnostics: a setting that was not saved, a log that was not
// rewritten.
#pragma once

#include <QLoggingCategory>

namespace kestova {

Q_DECLARE_LOGGING_CATEGORY(lcSettings)

} // namespace kestova
