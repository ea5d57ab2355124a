// CLDR date texts through ICU: a date formatted with a CLDR pattern in a language,
// with that language's month and weekday names and its default digits. Formatters
// are made once per (pattern, language) and kept, because making one costs far more
// than formatting with it, and the texts are rebuilt at every build of the home page.
#pragma once

#include "time/local_date_time.h"

#include <QString>
#include <QStringView>

namespace kestova {

class DateFormat {
public:
    // The weekday of birth and the text of the birth-date field.
    static constexpr QStringView kWeekday = u"EEEE";
    static constexpr QStringView kDateField = u"d MMMM, yyy";

    // `dateTime`'s calendar fields (as seen in the local time zone when it was made)
    // in the Gregorian calendar, for a language code such as "ar" or "en". The result
    // does not depend on ICU's own idea of the time zone. Throws std::invalid_argument
    // when ICU refuses the pattern or the language.
    static QString format(
        const LocalDateTime &dateTime, QStringView pattern, QStringView languageCode);
};

} // namespace kestova
