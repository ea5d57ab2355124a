// The Umm al-Qura conversion over the compiled-in month-start table, and its renderer.
#include "hijri_calendar.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>

namespace kestova {
namespace {

// Converts dates between the Gregorian and Hijri calendars by looking them up in a month-start
// table, and renders Hijri dates as text. The table is turned into day numbers and checked at
// compile time. Going to Hijri, a binary search over kMonthStarts finds the month that holds a
// day; going back, rowOf computes the row directly from year and month. kRows and kMonthStarts
// share their indexes, so a position found in one names the same month in the other.
struct MonthStartRow {
    int hijriYear;
    int hijriMonth;
    int year;
    int month;
    int day;
};

// Each row pairs a Hijri month with the Gregorian date of its first day. One row more than the
// usable months is needed, because a month's end is known only from the start of the next.
constexpr MonthStartRow kRows[] = {
#include "umm_al_qura_month_starts.inc"
};
constexpr std::size_t kRowCount = std::size(kRows);

// The month must be 1..12. A day past the month's end counts on into the next month: 30 February
// 2023 gives the number of 2 March.
constexpr int dayNumber(int year, int month, int day)
{
    using namespace std::chrono;
    return sys_days {std::chrono::year {year} / std::chrono::month {static_cast<unsigned>(month)}
                     / std::chrono::day {static_cast<unsigned>(day)}}
        .time_since_epoch()
        .count();
}

// The month starts as days since 1970-01-01; the last one closes the table.
constexpr std::array<int, kRowCount> kMonthStarts = [] {
    std::array<int, kRowCount> days {};
    for (std::size_t i = 0; i < kRowCount; ++i)
        days[i] = dayNumber(kRows[i].year, kRows[i].month, kRows[i].day);
    return days;
}();

// Two rows are the least that make one usable month: its own start and the start that ends it.
static_assert(kRowCount >= 2, "the month-start table is empty");
// The binary search in fromGregorian gives wrong rows on unsorted starts.
static_assert(std::is_sorted(kMonthStarts.begin(), kMonthStarts.end()),
              "the month starts must ascend");
// The conversion relies on one row per Hijri month with none missing.
static_assert(
    [] {
        for (std::size_t i = 1; i < kRowCount; ++i) {
            // Year and month become one running month number, so a year's end needs no special
            // case: 1356/12 gives 16283 and 1357/1 gives 16284.
            const int previous = kRows[i - 1].hijriYear * 12 + kRows[i - 1].hijriMonth - 1;
            if (kRows[i].hijriYear * 12 + kRows[i].hijriMonth - 1 != previous + 1)
                return false;
        }
        return true;
    }(),
    "the month-start table skips or repeats a month");

constexpr std::array<const char16_t *, 12> kEnglishMonths = {
    u"Muharram",        u"Safar",           u"Rabi' Al-Awwal", u"Rabi' Al-Thani",
    u"Jumada Al-Awwal", u"Jumada Al-Thani", u"Rajab",          u"Sha'aban",
    u"Ramadan",         u"Shawwal",         u"Dhu Al-Qi'dah",  u"Dhu Al-Hijjah",
};

constexpr std::array<const char16_t *, 12> kArabicMonths = {
    u"محرم", u"صفر",   u"ربيع الاول", u"ربيع الثاني", u"جمادى الأول", u"جمادى الثاني",
    u"رجب",  u"شعبان", u"رمضان",      u"شوال",        u"ذو القعدة",   u"ذو الحجة",
};

// The value must not be negative, since in Arabic every character is shifted as a digit: 15
// becomes U+0661 U+0665.
void appendNumber(QString &out, int value, HijriCalendar::Language language)
{
    const QString ascii = QString::number(value);
    if (language == HijriCalendar::Language::English) {
        out += ascii;
        return;
    }
    for (const QChar digit : ascii)
        out += QChar(char16_t(u'\u0660' + (digit.unicode() - u'0')));
}

} // namespace

HijriCalendar::Language HijriCalendar::languageOf(QStringView languageCode)
{
    return languageCode == u"ar" ? Language::Arabic : Language::English;
}

std::optional<HijriDate> HijriCalendar::fromGregorian(int year, int month, int day)
{
    const int target = dayNumber(year, month, day);
    // The first month start after the target; the row before it holds the target.
    const auto next = std::upper_bound(kMonthStarts.begin(), kMonthStarts.end(), target);
    // No start at or before the target means it precedes the table; no start after it means it
    // lies on or past the closing row.
    if (next == kMonthStarts.begin() || next == kMonthStarts.end())
        return std::nullopt;
    const auto index = static_cast<std::size_t>(next - kMonthStarts.begin()) - 1;
    const MonthStartRow &row = kRows[index];
    // The month's first day counts as 1: for 14 March 1937 the search stops at row 1, the index is
    // 0 and the difference 0, giving 1 Muharram 1356.
    return HijriDate {row.hijriYear, row.hijriMonth, target - kMonthStarts[index] + 1};
}

namespace {

// The row of a Hijri month: the table holds one per month in order, none missing.
std::optional<std::size_t> rowOf(int year, int month)
{
    // Without this check month 13 would pass as month 1 of the following year.
    if (month < 1 || month > 12)
        return std::nullopt;
    // Months since the table's first row; from 1356/1, the month 1357/3 gives 12 + 2 = 14.
    const long index
        = (long(year) * 12 + month - 1) - (long(kRows[0].hijriYear) * 12 + kRows[0].hijriMonth - 1);
    // The closing row only marks where the last month ends.
    if (index < 0 || index >= long(kRowCount) - 1)
        return std::nullopt;
    return std::size_t(index);
}

QDate dateOfDayNumber(int days)
{
    return QDate(1970, 1, 1).addDays(days);
}

} // namespace

std::optional<int> HijriCalendar::monthLength(int year, int month)
{
    const std::optional<std::size_t> row = rowOf(year, month);
    if (!row)
        return std::nullopt;
    // The row after this one exists, because rowOf refuses the closing row.
    return kMonthStarts[*row + 1] - kMonthStarts[*row];
}

std::optional<QDate> HijriCalendar::toGregorian(const HijriDate &date)
{
    const std::optional<std::size_t> row = rowOf(date.year, date.month);
    if (!row || date.day < 1 || date.day > kMonthStarts[*row + 1] - kMonthStarts[*row])
        return std::nullopt;
    return dateOfDayNumber(kMonthStarts[*row] + date.day - 1);
}

QDate HijriCalendar::firstCoveredDay()
{
    return dateOfDayNumber(kMonthStarts.front());
}

QDate HijriCalendar::lastCoveredDay()
{
    // The closing row's start is itself not convertible, so the last day is the one before it.
    return dateOfDayNumber(kMonthStarts.back() - 1);
}

QString HijriCalendar::monthName(int month, Language language)
{
    if (month < 1 || month > 12)
        return {};
    const auto &names = language == Language::Arabic ? kArabicMonths : kEnglishMonths;
    return QString::fromUtf16(names[static_cast<std::size_t>(month - 1)]);
}

QString HijriCalendar::format(const HijriDate &date, QStringView pattern, Language language)
{
    QString out;
    out.reserve(pattern.size() + 16);
    // One pass over the pattern, so a letter inside a substituted name is never
    // taken for a pattern letter.
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar letter = pattern[i];
        qsizetype run = 1;
        // The run's length matters only for 'M': three or more give the name, fewer the number.
        // With "d MMMM yyyy", 1445/9/1 becomes "1 Ramadan 1445" in English.
        while (i + run < pattern.size() && pattern[i + run] == letter)
            ++run;
        if (letter == u'd') {
            appendNumber(out, date.day, language);
        } else if (letter == u'y') {
            appendNumber(out, date.year, language);
        } else if (letter == u'M' && run >= 3) {
            out += monthName(date.month, language);
        } else if (letter == u'M') {
            appendNumber(out, date.month, language);
        } else {
            out += pattern.mid(i, run);
        }
        i += run;
    }
    return out;
}

} // namespace kestova
