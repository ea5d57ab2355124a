// The text of the birth-date field: the picked day as "d MMMM, yyy" with CLDR's month
// names and digits of the context's language, or the table's "No Date Chosen".
#pragma once

#include "time/local_date_time.h"

#include <QString>

#include <optional>

namespace kestova {

class LocalizationContext;

QString dateFieldText(const std::optional<LocalDateTime> &picked,
                      const LocalizationContext *context);

} // namespace kestova
