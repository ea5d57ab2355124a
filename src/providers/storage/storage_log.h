// The settings store's diagnostics: where a damaged log was kept.
#pragma once

#include <QLoggingCategory>

namespace kestova::storage {

Q_DECLARE_LOGGING_CATEGORY(lcStorage)

} // namespace kestova::storage
