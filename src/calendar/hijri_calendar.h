// The Umm al-Qura Hijri calendar as the application uses it: a table of month starts
// from 1 Muharram 1356 (14 March 1937) to 1 Muharram 1501 (17 November 2077), and a
// renderer with the application's own month names and the digits of its language.
// ICU's Umm al-Qura calendar disagrees with this table in many months, so it is not
// used here.
#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

#include <compare>
#include <optional>

namespace kestova {

struct HijriDate {
    int year = 0;
    int month = 0; // 1..12
    int day = 0; // 1..30

    friend bool operator==(const HijriDate &, const HijriDate &) = default;
};

class HijriCalendar {
public:
    enum class Language { English, Arabic };

    // The language of rendered dates for a locale's language code: "ar" selects Arabic,
    // any other code English.
    static Language languageOf(QStringView languageCode);

    // The Hijri date of a Gregorian calendar date, or nothing outside the table:
    // before 14 March 1937 or after 16 November 2077 (the last day of 1500 AH).
    static std::optional<HijriDate> fromGregorian(int year, int month, int day);

    // The Gregorian day of `date` from the same table, or nothing for a month outside it
    // or a day past the month's length (the 30th of a 29-day month).
    static std::optional<QDate> toGregorian(const HijriDate &date);
    // The days of a Hijri month (29 or 30), or nothing outside the table.
    static std::optional<int> monthLength(int year, int month);
    // The first and last Gregorian days the table converts.
    static QDate firstCoveredDay();
    static QDate lastCoveredDay();

    // Renders `date` in `language`. In the pattern, a run of 'd' is the day and a run of
    // 'y' the year, both without leading zeros; "MMMM" is the long month name and a
    // shorter run of 'M' the month number. Everything else is copied. Digits are
    // Arabic-Indic (U+0660..U+0669) in Arabic.
    static QString format(const HijriDate &date, QStringView pattern, Language language);

    // The long name of month 1..12.
    static QString monthName(int month, Language language);
};

} // namespace kestova
