// The birth-date field's text.
#include "datepicker/date_field_text.h"

#include "calendar/date_format.h"
#include "l10n/l10n.h"

namespace kestova {

// Without a pick the text comes from the context's string table; otherwise the day is formatted
// with the date field's pattern in the context's language.
QString dateFieldText(const std::optional<LocalDateTime> &picked,
                      const LocalizationContext *context)
{
    const AppLocalizations &strings = Strings::of(context);
    if (!picked)
        return strings.noDateChosen();
    return DateFormat::format(*picked, DateFormat::kDateField, context->languageCode());
}

} // namespace kestova
