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
    static QString format(const LocalDateTime &dateTime, QStringView pattern,
                          QStringView languageCode);

    // A calendar day (proleptic Gregorian, month 1..12), independent of any time zone,
    // so that a day the local zone skipped still has its name and number.
    static QString format(int year, int month, int day, QStringView pattern,
                          QStringView languageCode);

    // The language's own pattern for a CLDR skeleton such as "MMMEd" or "yMMMM": the
    // fields the skeleton asks for, in the order and with the separators the language
    // writes them. Throws std::invalid_argument when ICU knows no such language.
    static QString bestPattern(QStringView skeleton, QStringView languageCode);

    // The day a week starts on where the language is spoken (CLDR's likely region):
    // 1 = Monday .. 7 = Sunday, as QDate::dayOfWeek counts.
    static int firstDayOfWeek(QStringView languageCode);
};

} // namespace kestova
