// Typed dates: the language's field order and the reading of what was typed.
#include "typed_date.h"

#include "calendar/date_format.h"
#include "calendar/hijri_calendar.h"

#include <QList>

namespace kestova {
namespace {

// An ASCII or Arabic-Indic (U+0660..U+0669, U+06F0..U+06F9) digit's value, else -1.
int digitValue(QChar c)
{
    // Works on one UTF-16 unit, which is enough because the three digit blocks it knows lie in the
    // Basic Multilingual Plane. Digits of the blocks may be mixed freely within one number.
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    // Each block holds its ten digits in order from zero, so the distance from the block's first
    // character is the value: U+0665 - U+0660 = 5.
    if (u >= 0x0660 && u <= 0x0669)
        return u - 0x0660;
    if (u >= 0x06F0 && u <= 0x06F9)
        return u - 0x06F0;
    // Zero is a real digit value, so "no digit" has to be negative; readTypedDate() tests for
    // value >= 0.
    return -1;
}

// Which separator stands where makes no difference to readTypedDate(): each one only ends the
// number before it, so "1/2-2000" and "1 2 2000" read alike.
bool isSeparator(QChar c)
{
    // The Arabic date separator (U+060D) and the Arabic comma too, which Arabic keyboards
    // offer; spaces of any width.
    return c == u'/' || c == u'-' || c == u'.' || c == u'\u060D' || c == u'\u060C' || c.isSpace();
}

// The left-to-right, right-to-left and Arabic letter marks, then the embedding, override and
// isolate controls. They are invisible, so readTypedDate() skips them where it would otherwise
// answer Format for an unknown character.
bool isDirectionMark(QChar c)
{
    const char16_t u = c.unicode();
    return u == 0x200E || u == 0x200F || u == 0x061C || (u >= 0x202A && u <= 0x202E)
        || (u >= 0x2066 && u <= 0x2069);
}

// One run of typed digits. `digits` counts every digit, leading zeros included, so "007" has value
// 7 and digits 3; the length checks in readTypedDate() need that count, as the value alone cannot
// tell "7" from "007".
struct Number {
    int value = 0;
    int digits = 0;
};

} // namespace

// Derives the order from the position of the letters d, M and y in the language's pattern. Pass
// the same result and calendar to readTypedDate() and typedDateText(), or a text written in one
// order is read in another.
DateFieldOrder typedDateOrder(QStringView languageCode, DateCalendar calendar)
{
    // The order for Hijri dates is fixed, so this returns before a pattern is looked up.
    if (calendar == DateCalendar::Hijri)
        return {DateField::Day, DateField::Month, DateField::Year};
    const QString pattern = DateFormat::bestPattern(u"yMd", languageCode);
    // The first occurrence of each letter is enough: a doubled letter, as in "dd/MM/y", does not
    // change which field comes first.
    const qsizetype day = pattern.indexOf(u'd');
    const qsizetype month = pattern.indexOf(u'M');
    const qsizetype year = pattern.indexOf(u'y');
    // indexOf() gives -1 for a letter that is not there. Left in, that -1 would sort its field to
    // the front, so a pattern lacking a letter falls back to day, month, year.
    if (day < 0 || month < 0 || year < 0)
        return {DateField::Day, DateField::Month, DateField::Year};
    // `order` and `at` run in parallel: at[i] is where the pattern has the field order[i]. For
    // "M/d/y" `at` starts as {2, 0, 4}.
    DateFieldOrder order {DateField::Day, DateField::Month, DateField::Year};
    std::array<qsizetype, 3> at {day, month, year};
    // Three fields: sort them by where the pattern has them.
    for (int i = 0; i < 3; ++i) {
        for (int j = i + 1; j < 3; ++j) {
            // Two different letters never share a position, so there are no ties to settle. With
            // {2, 0, 4} the first comparison swaps day and month, giving {0, 2, 4} and the order
            // month, day, year; no later pair swaps.
            if (at[std::size_t(j)] < at[std::size_t(i)]) {
                // Both arrays must be swapped together, or the positions would no longer belong to
                // their fields.
                std::swap(at[std::size_t(i)], at[std::size_t(j)]);
                std::swap(order[std::size_t(i)], order[std::size_t(j)]);
            }
        }
    }
    return order;
}

// Works in two passes: the text is first cut into numbers without regard to their meaning, then
// `order` says which number is which field. Only after that are the calendar's own rules applied,
// and the range last, so a date the calendar does not have is reported as Format and not as Range.
TypedDate readTypedDate(QStringView text, const DateFieldOrder &order, DateCalendar calendar,
                        QDate first, QDate last)
{
    QList<Number> numbers;
    bool inNumber = false;
    // Set by a digit or a visible separator. Spaces and direction marks leave it false, so "  " is
    // Empty while "/" goes on to be a Format fault.
    bool any = false;
    for (const QChar c : text) {
        // Skipped without touching `inNumber`, so a mark between two digits does not split their
        // number.
        if (isDirectionMark(c))
            continue;
        const int value = digitValue(c);
        if (value >= 0) {
            any = true;
            // The first digit after a separator, or at the start of the text, opens a new number;
            // further digits go to the one already open.
            if (!inNumber)
                numbers.append(Number {});
            // Taken after the append, so it refers to the number being read, and changes through
            // it land in the list.
            Number &n = numbers.last();
            // Long runs of digits are a fault whatever they say; keep the value small.
            if (n.digits < 6)
                n.value = n.value * 10 + value;
            // Counts on after the value has stopped growing, so the length checks below still see
            // an overlong run: "20240131" ends with value 202401 but digits 8.
            n.digits += 1;
            inNumber = true;
        } else if (isSeparator(c)) {
            any = any || !c.isSpace();
            // Closing a number that is already closed does nothing, so runs of separators and
            // those at either end add no empty fields: " 1 / 2 / 2000 " gives three numbers.
            inNumber = false;
        } else {
            return {TypedDate::Fault::Format, std::nullopt};
        }
    }
    // Must come before the count: a blank field also has no numbers, but is to be told apart from
    // a wrong entry.
    if (!any)
        return {TypedDate::Fault::Empty, std::nullopt};
    // Also guarantees that the indexes 0 to 2 used below exist. Digits typed without separators,
    // such as "01022000", make one number and end here.
    if (numbers.size() != 3)
        return {TypedDate::Fault::Format, std::nullopt};

    int day = 0, month = 0, year = 0;
    // The i-th number typed is the field order[i]: "3/4/2000" is 4 March in month, day, year order
    // and 3 April in day, month, year order.
    for (std::size_t i = 0; i < 3; ++i) {
        const Number &n = numbers[qsizetype(i)];
        switch (order[i]) {
        case DateField::Day:
            // One or two digits are taken, so "5" and "05" are the same day. Numbers that pass
            // these length checks have at most four digits, below the limit of six, so their value
            // is complete.
            if (n.digits > 2)
                return {TypedDate::Fault::Format, std::nullopt};
            day = n.value;
            break;
        case DateField::Month:
            if (n.digits > 2)
                return {TypedDate::Fault::Format, std::nullopt};
            month = n.value;
            break;
        case DateField::Year:
            // A two-digit year could be of either century: only four digits are taken.
            if (n.digits != 4)
                return {TypedDate::Fault::Format, std::nullopt};
            year = n.value;
            break;
        }
    }
    // Checks what holds in both calendars. The upper limit of the day depends on the month and is
    // left to the branches below.
    if (month < 1 || month > 12 || day < 1)
        return {TypedDate::Fault::Format, std::nullopt};

    std::optional<QDate> date;
    if (calendar == DateCalendar::Gregorian) {
        // Covers month lengths and leap years, so 29 February passes for 2024 and fails for 2023.
        // QDate has no year 0, so "0000" is refused here too.
        if (!QDate::isValid(year, month, day))
            return {TypedDate::Fault::Format, std::nullopt};
        date = QDate(year, month, day);
    } else {
        // No Hijri month has more than 30 days. Testing this before the table lookup makes day 31
        // a Format fault even in a month the table does not cover, where the lookup would answer
        // Range.
        if (day > 30)
            return {TypedDate::Fault::Format, std::nullopt};
        const std::optional<int> length = HijriCalendar::monthLength(year, month);
        // No length means that the table does not reach this month. The day may well be real, so
        // the answer is Range and not Format.
        if (!length)
            return {TypedDate::Fault::Range, std::nullopt};
        // Only day 30 of a month of 29 days can still fail here.
        if (day > *length)
            return {TypedDate::Fault::Format, std::nullopt};
        date = HijriCalendar::toGregorian({year, month, day});
        if (!date)
            return {TypedDate::Fault::Range, std::nullopt};
    }
    // Both branches either set `date` or returned, so it holds a value here. The bounds are
    // Gregorian days for either calendar and are themselves allowed: a date equal to `first` or
    // `last` passes.
    if (*date < first || *date > last)
        return {TypedDate::Fault::Range, std::nullopt};
    // The typed calendar is not kept: a Hijri entry comes out as its Gregorian day.
    return {TypedDate::Fault::None, date};
}

// The counterpart of readTypedDate(): with the same order and calendar, its text reads back as the
// same day as long as the year has four digits and the day is in the range asked for.
std::optional<QString> typedDateText(QDate day, const DateFieldOrder &order, DateCalendar calendar)
{
    int d = day.day(), m = day.month(), y = day.year();
    if (calendar == DateCalendar::Hijri) {
        // The Gregorian parts go in as year, month, day, and all three are then replaced together,
        // so the fields below never mix two calendars.
        const auto hijri = HijriCalendar::fromGregorian(y, m, d);
        if (!hijri)
            return std::nullopt;
        d = hijri->day;
        m = hijri->month;
        y = hijri->year;
    }
    QStringList parts;
    // Follows `order`, so 5 March 2024 becomes "03/05/2024" in month, day, year order and
    // "05/03/2024" in day, month, year order.
    for (const DateField field : order) {
        switch (field) {
        case DateField::Day:
            // Two is the least width, filled with zeros: 5 gives "05". A plain %1, unlike %L1,
            // does not use the locale's digits, which keeps the text in ASCII.
            parts << QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'));
            break;
        case DateField::Month:
            parts << QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
            break;
        case DateField::Year:
            // Filled to four digits because readTypedDate() takes no other length for a year: 987
            // is written as "0987".
            parts << QStringLiteral("%1").arg(y, 4, 10, QLatin1Char('0'));
            break;
        }
    }
    return parts.join(u'/');
}

} // namespace kestova
