// The saved people's diagnostics: a record that was skipped, a change that was not saved.
#pragma once

#include <QLoggingCategory>

namespace kestova {

Q_DECLARE_LOGGING_CATEGORY(lcPeople)

} // namespace kestova
