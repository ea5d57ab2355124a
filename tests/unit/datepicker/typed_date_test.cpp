// Typed dates: the languages' field orders, what is taken and refused, the range's ends
// and the round trip of every day of the Hijri table.
#include "datepicker/typed_date.h"

#include "calendar/hijri_calendar.h"

#include <gtest/gtest.h>

#include <string>

namespace kestova {
namespace {

// Checks how typed dates are ordered, read and written, in the Gregorian and the Hijri calendar. A
// table of texts goes through readTypedDate with an explicit field order, calendar and allowed
// range, and both the fault and the date must match. The round trip then feeds the output of
// typedDateText back into readTypedDate and expects the same day. The two orders defined here
// serve both as expected results and as inputs, so the same digits can be tried in either order.
constexpr DateFieldOrder kMonthFirst {DateField::Month, DateField::Day, DateField::Year};
constexpr DateFieldOrder kDayFirst {DateField::Day, DateField::Month, DateField::Year};

TEST(TypedDate, OrderOfTheLanguage)
{
    EXPECT_EQ(typedDateOrder(u"en", DateCalendar::Gregorian), kMonthFirst);
    EXPECT_EQ(typedDateOrder(u"ar", DateCalendar::Gregorian), kDayFirst);
    // The calendar overrides the language here: English puts the month first in Gregorian dates
    // but the day first in Hijri ones.
    EXPECT_EQ(typedDateOrder(u"en", DateCalendar::Hijri), kDayFirst);
    EXPECT_EQ(typedDateOrder(u"ar", DateCalendar::Hijri), kDayFirst);
}

// Gives a fault a word, so that a failed comparison prints "range" against "format" rather than
// two numbers. The final return covers a value outside the enumerators.
const char *faultName(TypedDate::Fault fault)
{
    switch (fault) {
    case TypedDate::Fault::None:
        return "none";
    case TypedDate::Fault::Format:
        return "format";
    case TypedDate::Fault::Range:
        return "range";
    case TypedDate::Fault::Empty:
        return "empty";
    }
    return "?";
}

TEST(TypedDate, WhatIsTakenAndWhatIsRefused)
{
    using F = TypedDate::Fault;
    // A fixed last day instead of the clock keeps the range rows stable: 01/04/2027 month first is
    // the last day taken, and 01/05/2027 is one day too late.
    const QDate first(1900, 1, 1), today(2027, 1, 4);
    struct Case {
        const char16_t *text;
        DateFieldOrder order;
        DateCalendar calendar;
        F fault;
        // Compared only when the fault is None; the refused rows leave it null.
        QDate date;
    };
    const auto G = DateCalendar::Gregorian;
    const auto H = DateCalendar::Hijri;
    // The fifth day of the third month. Both numbers are below 13, so reading the fields in the
    // wrong order still gives a real day, and only the comparison of dates can show the mistake.
    const QDate may1990(1990, 3, 5);
    const QDate hijri = *HijriCalendar::toGregorian({1420, 9, 1});
    // Format covers texts that name no day, such as 02/30/1990, while Range covers real days
    // outside the limits, such as 12/31/1899. The last three rows reach Range in two ways: 1355
    // and 1501 lie outside the month table, while 1450 is in it but starts after today.
    const Case cases[] = {
        {u"03/05/1990", kMonthFirst, G, F::None, may1990},
        {u"3/5/1990", kMonthFirst, G, F::None, may1990},
        {u" 03 / 05 / 1990 ", kMonthFirst, G, F::None, may1990},
        {u"3-5-1990", kMonthFirst, G, F::None, may1990},
        {u"3.5.1990", kMonthFirst, G, F::None, may1990},
        {u"05/03/1990", kDayFirst, G, F::None, may1990},
        {u"٠٥/٠٣/١٩٩٠", kDayFirst, G, F::None, may1990},
        {u"\u0665\u200F/\u0663\u200F/\u0661\u0669\u0669\u0660", kDayFirst, G, F::None, may1990},
        {u"۵/۳/۱۹۹۰", kDayFirst, G, F::None, may1990},
        {u"٥/03/١٩٩٠", kDayFirst, G, F::None, may1990},
        {u"01/01/1900", kDayFirst, G, F::None, first},
        {u"01/04/2027", kMonthFirst, G, F::None, today},
        {u"", kMonthFirst, G, F::Empty, {}},
        {u"   ", kMonthFirst, G, F::Empty, {}},
        {u"03/05/90", kMonthFirst, G, F::Format, {}},
        {u"03/05/01990", kMonthFirst, G, F::Format, {}},
        {u"003/05/1990", kMonthFirst, G, F::Format, {}},
        {u"13/05/1990", kMonthFirst, G, F::Format, {}},
        {u"02/30/1990", kMonthFirst, G, F::Format, {}},
        {u"31/04/1990", kDayFirst, G, F::Format, {}},
        {u"29/02/2023", kDayFirst, G, F::Format, {}},
        {u"00/05/1990", kDayFirst, G, F::Format, {}},
        {u"03/05", kMonthFirst, G, F::Format, {}},
        {u"/", kMonthFirst, G, F::Format, {}},
        {u"03/05/1990/1", kMonthFirst, G, F::Format, {}},
        {u"March 5 1990", kMonthFirst, G, F::Format, {}},
        {u"03/05/1990x", kMonthFirst, G, F::Format, {}},
        {u"12/31/1899", kMonthFirst, G, F::Range, {}},
        {u"01/05/2027", kMonthFirst, G, F::Range, {}},
        {u"01/09/1420", kDayFirst, H, F::None, hijri},
        {u"١/٩/١٤٢٠", kDayFirst, H, F::None, hijri},
        {u"31/01/1420", kDayFirst, H, F::Format, {}},
        {u"01/13/1420", kDayFirst, H, F::Format, {}},
        {u"01/01/1355", kDayFirst, H, F::Range, {}},
        {u"01/01/1501", kDayFirst, H, F::Range, {}},
        {u"01/01/1450", kDayFirst, H, F::Range, {}},
    };
    for (const Case &c : cases) {
        const std::string text = QString::fromUtf16(c.text).toStdString();
        const TypedDate got = readTypedDate(c.text, c.order, c.calendar, first, today);
        EXPECT_STREQ(faultName(got.fault), faultName(c.fault)) << '"' << text << '"';
        EXPECT_EQ(got.date.has_value(), c.fault == F::None) << text;
        // The expectations above don't stop the loop, so the date is checked again before it is
        // dereferenced.
        if (got.date && c.fault == F::None) {
            EXPECT_EQ(*got.date, c.date) << text;
        }
    }
    // A 30th of a Hijri month of 29 days is no day at all.
    for (int month = 1; month <= 12; ++month) {
        // Asks the table for a short month instead of naming one. The year 1430 falls in 2008 and
        // 2009, inside the allowed range, so the refusal has to come from the missing day.
        if (HijriCalendar::monthLength(1430, month) == 29) {
            const QString text = QStringLiteral("30/%1/1430").arg(month);
            EXPECT_EQ(readTypedDate(text, kDayFirst, H, first, today).fault, F::Format)
                << text.toStdString();
            break;
        }
    }
}

// Every day of the month-start table written in the typed form and read back is itself,
// in both calendars, and so is every Gregorian day from 1900 to 2200.
TEST(TypedDate, RoundTripsOverTheWholeTable)
{
    // The table's own ends are also the range for reading, so the range refuses none of the days
    // written.
    const QDate first = HijriCalendar::firstCoveredDay();
    const QDate last = HijriCalendar::lastCoveredDay();
    int days = 0;
    for (QDate day = first; day <= last; day = day.addDays(1), ++days) {
        const std::optional<QString> hijri = typedDateText(day, kDayFirst, DateCalendar::Hijri);
        // Must stop the test on failure, because the next line dereferences the text.
        ASSERT_TRUE(hijri) << day.toString(Qt::ISODate).toStdString();
        const TypedDate read = readTypedDate(*hijri, kDayFirst, DateCalendar::Hijri, first, last);
        ASSERT_EQ(read.date, day) << hijri->toStdString();
    }
    // daysTo leaves out the starting day, hence the one added: from the 1st to the 3rd it gives 2,
    // while the loop visits 3 days.
    EXPECT_EQ(days, first.daysTo(last) + 1);
    // One step outside the table on either side there is no Hijri text at all, rather than a
    // guessed one.
    EXPECT_FALSE(typedDateText(first.addDays(-1), kDayFirst, DateCalendar::Hijri));
    EXPECT_FALSE(typedDateText(last.addDays(1), kDayFirst, DateCalendar::Hijri));

    // Gregorian dates need no month table, so this span runs well past both ends of the Hijri one.
    const QDate from(1900, 1, 1), to(2200, 12, 31);
    for (QDate day = from; day <= to; day = day.addDays(1)) {
        for (const DateFieldOrder &order : {kMonthFirst, kDayFirst}) {
            const QString text = *typedDateText(day, order, DateCalendar::Gregorian);
            ASSERT_EQ(readTypedDate(text, order, DateCalendar::Gregorian, from, to).date, day)
                << text.toStdString();
        }
    }
}

} // namespace
} // namespace kestova
