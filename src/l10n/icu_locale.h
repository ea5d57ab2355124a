// The ICU locale every text of a language is made in, with its calendar and digits named
// rather than left to the CLDR data of the system's ICU: CLDR 46 (ICU 76, Debian 13)
// made Latin digits the default of "ar", which CLDR 42 (ICU 72, Debian 12) wrote in
// Arabic-Indic ones, and some Arabic regions default to a Hijri calendar.
#pragma once

#include <unicode/locid.h>

#include <QString>
#include <QStringView>

namespace kestova {

enum class Digits {
    // The language's own: Arabic-Indic for "ar", ASCII for "en" (dates, counts in texts).
    OfTheLanguage,
    // ASCII digits whatever the language, as the result cards write their figures.
    Latin,
};

// "ar@calendar=gregorian;numbers=arab" and the like, for the language "ar" or "en" (any
// other code is taken as it is, with Latin digits). Throws std::invalid_argument where
// ICU knows no such locale.
icu::Locale icuLocale(QStringView languageCode, Digits digits = Digits::OfTheLanguage);

// `value` in the language's digits, grouped as the language groups them.
QString formatInteger(long long value, QStringView languageCode);

} // namespace kestova
