// The reminders' diagnostics: a notification that could not be shown.
#pragma once

#include <QLoggingCategory>

namespace kestova {

Q_DECLARE_LOGGING_CATEGORY(lcReminders)

} // namespace kestova
