// A time of day as a language writes it: CLDR's short time format of the language
// through ICU ("9:00 AM", "٩:٠٠ ص"), in the language's own digits (icu_locale.h), as
// the date texts are made beside it in calendar/date_format.h.
#pragma once

#include <QString>
#include <QStringView>

namespace kestova {

// `minuteOfDay` minutes after midnight (taken modulo a day) for the language "ar" or
// "en". The text depends on no time zone: a time the local clocks skip today still
// has its name. Throws std::invalid_argument where ICU knows no such language.
QString timeOfDayText(int minuteOfDay, QStringView languageCode);

} // namespace kestova
