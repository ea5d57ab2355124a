// The date dialog's input mode: the order of the fields the language writes a short
// numeric date in, and a typed date read in that order, in the Gregorian or the Umm
// al-Qura calendar. ASCII and Arabic-Indic digits are taken alike, with '/', '-', '.' or
// a space between the fields and the direction marks a right-to-left text may carry.
#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace kestova {

enum class DateCalendar { Gregorian, Hijri };

// The fields of a typed date in the order they are typed.
enum class DateField { Day, Month, Year };
using DateFieldOrder = std::array<DateField, 3>;

// The language's order for a short numeric date (CLDR's "yMd": month, day, year in
// English; day, month, year in Arabic). Hijri dates are typed day, month, year in every
// language.
DateFieldOrder typedDateOrder(QStringView languageCode, DateCalendar calendar);

struct TypedDate {
    enum class Fault {
        None,
        // Not three numbers in the language's order, a year of other than four digits, or
        // a day the calendar does not have (31 April, 30 of a Hijri month of 29 days).
        Format,
        // A real day outside the range asked for, or a Hijri date outside the month-start
        // table.
        Range,
        // Nothing typed yet.
        Empty,
    };
    Fault fault = Fault::Empty;
    // The Gregorian day, set exactly when there is no fault.
    std::optional<QDate> date;
};

// Reads `text` as a date in `order` and `calendar`, and holds the day against
// [first, last].
TypedDate readTypedDate(QStringView text, const DateFieldOrder &order, DateCalendar calendar,
                        QDate first, QDate last);

// `day` in the typed form: the fields in `order`, two-digit day and month, the four-digit
// year, '/' between, ASCII digits (the views show them in the language's digits).
// Nothing for a Hijri day outside the table.
std::optional<QString> typedDateText(QDate day, const DateFieldOrder &order, DateCalendar calendar);

} // namespace kestova
