// The date picker's grids in Umm al-Qura months: their texts in both languages, the
// days each month holds in its weekday columns, the moves across Hijri years and at the
// ends of the table and of the range, the year grid, and a pick, which is the Gregorian
// day. The month starts come from the table (src/calendar/data/).
#include "datepicker/date_picker_dialog_state.h"

#include "calendar/hijri_calendar.h"
#include "picker_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

namespace kestova {
namespace {

using testing::PickerFixture;
using testing::RefusedDays;

// 1 Ramadan 1420 was Thursday 9 December 1999; the month has 30 days.
const QDate kRamadan1420(1999, 12, 9);
// 8 Sha'ban 1410 (a month of 29 days from 26 February 1990).
const QDate kFifthOfMarch1990(1990, 3, 5);

struct HijriFixture : PickerFixture {
    explicit HijriFixture(QDate initial, QString language = QStringLiteral("en"),
                          QDate last = QDate(2024, 3, 15))
        : PickerFixture(initial, QDate(1900, 1, 1), last, language)
    {
        state.setHijri(true);
    }
};

// ---- Texts and cells

struct HijriTextCase {
    const char *language;
    const char16_t *monthTitle;
    const char16_t *dayLabel; // of 1 Ramadan
    const char16_t *dayName; // the Hijri day, then the Gregorian one
    const char16_t *yearLabel; // of 1420
    int firstCell; // of 1 Ramadan, a Thursday
    const char16_t *heading; // the Gregorian day, as in the Gregorian grid
};

void PrintTo(const HijriTextCase &c, std::ostream *out)
{
    *out << c.language;
}

class HijriTexts : public ::testing::TestWithParam<HijriTextCase> { };

TEST_P(HijriTexts, NameTheHijriMonthAndBothDays)
{
    const HijriTextCase &c = GetParam();
    HijriFixture f(kRamadan1420, QString::fromLatin1(c.language));
    const DatePickerDays &days = *f.state.days();
    const auto cell = [&](int index, int role) { return days.data(days.index(index), role); };

    EXPECT_EQ(f.state.monthTitle(), QString::fromUtf16(c.monthTitle));
    EXPECT_EQ(f.state.displayedYear(), 1420);
    EXPECT_EQ(f.state.displayedMonth(), 9);
    EXPECT_EQ(f.state.heading(), QString::fromUtf16(c.heading));
    EXPECT_EQ(f.state.yearLabel(1420), QString::fromUtf16(c.yearLabel));
    EXPECT_EQ(f.state.focusedDayIndex(), c.firstCell);
    EXPECT_EQ(f.state.focusedDayName(), QString::fromUtf16(c.dayName));

    EXPECT_FALSE(f.state.dayAt(c.firstCell - 1).isValid());
    EXPECT_EQ(cell(c.firstCell - 1, DatePickerDays::DayRole).toInt(), 0);
    EXPECT_EQ(f.state.dayAt(c.firstCell), kRamadan1420);
    EXPECT_EQ(cell(c.firstCell, DatePickerDays::DayRole).toInt(), 1);
    EXPECT_EQ(cell(c.firstCell, DatePickerDays::LabelRole).toString(),
              QString::fromUtf16(c.dayLabel));
    EXPECT_EQ(cell(c.firstCell, DatePickerDays::NameRole).toString(),
              QString::fromUtf16(c.dayName));
    EXPECT_TRUE(cell(c.firstCell, DatePickerDays::SelectedRole).toBool());
    // Thirty days: the 30th is 7 January 2000, and then the blanks.
    EXPECT_EQ(cell(c.firstCell + 29, DatePickerDays::DayRole).toInt(), 30);
    EXPECT_EQ(f.state.dayAt(c.firstCell + 29), QDate(2000, 1, 7));
    EXPECT_FALSE(f.state.dayAt(c.firstCell + 30).isValid());
}

const HijriTextCase kHijriTextCases[] = {
    {"en", u"Ramadan 1420", u"1", u"1 Ramadan 1420, Thursday, December 9, 1999", u"1420", 4,
     u"Thu, Dec 9"},
    {"ar", u"رمضان ١٤٢٠", u"١", u"١ رمضان ١٤٢٠، الخميس، ٩ ديسمبر ١٩٩٩", u"١٤٢٠", 5,
     u"الخميس، ٩ ديسمبر"},
};

INSTANTIATE_TEST_SUITE_P(Languages, HijriTexts, ::testing::ValuesIn(kHijriTextCases));

TEST(HijriCalendarSwitch, RewritesTheCellsAndSignalsTheirGroups)
{
    PickerFixture f(kFifthOfMarch1990);
    QStringList signalled;
    const auto record = [&](void (DatePickerDialogState::*signal)(), const char *name) {
        QObject::connect(&f.state, signal, [&signalled, name] { signalled << name; });
    };
    record(&DatePickerDialogState::calendarChanged, "calendar");
    record(&DatePickerDialogState::selectionChanged, "selection");
    record(&DatePickerDialogState::shownMonthChanged, "month");
    record(&DatePickerDialogState::focusMoved, "focus");

    f.state.setHijri(true);

    EXPECT_EQ(signalled, QStringList({"calendar", "month", "focus"}));
    EXPECT_EQ(f.state.monthTitle(), u"Sha'aban 1410");
    EXPECT_EQ(f.state.selectedDate(), kFifthOfMarch1990);
    EXPECT_EQ(f.state.focusedDate(), kFifthOfMarch1990);
    EXPECT_EQ(f.state.dayNumber(kFifthOfMarch1990), 8);
    // Back in Gregorian months, on the same day.
    f.state.setHijri(false);
    EXPECT_EQ(f.state.monthTitle(), u"March 1990");
    EXPECT_EQ(f.state.focusedDate(), kFifthOfMarch1990);
    EXPECT_EQ(f.state.dayNumber(kFifthOfMarch1990), 5);
}

// ---- Where the grid can go

struct HijriMoveCase {
    const char *what;
    QDate from;
    int key;
    bool shift;
    QDate focus; // where focus ends
    const char16_t *monthTitle;
};

void PrintTo(const HijriMoveCase &c, std::ostream *out)
{
    *out << c.what;
}

class HijriMoves : public ::testing::TestWithParam<HijriMoveCase> { };

// Page Up and Page Down go by a Hijri month (a Hijri year with Shift), keeping the day's
// number where the month has it; the arrows by days and weeks as in Gregorian.
TEST_P(HijriMoves, GoByHijriMonthsInsideTheTableAndTheRange)
{
    const HijriMoveCase &c = GetParam();
    HijriFixture f(c.from);
    ASSERT_EQ(f.state.focusedDate(), c.from);

    EXPECT_TRUE(f.state.handleKey(c.key, c.shift ? Qt::ShiftModifier : Qt::NoModifier, false));

    EXPECT_EQ(f.state.focusedDate(), c.focus);
    EXPECT_EQ(f.state.monthTitle(), QString::fromUtf16(c.monthTitle));
    EXPECT_EQ(f.state.selectedDate(), c.from);
}

const HijriMoveCase kHijriMoveCases[] = {
    // 30 Dhu al-Hijjah 1420 (5 April 2000) into Muharram 1421, of 29 days.
    {"into the next Hijri year", QDate(2000, 4, 5), Qt::Key_PageDown, false, QDate(2000, 5, 4),
     u"Muharram 1421"},
    {"back into the last Hijri year", QDate(2000, 4, 6), Qt::Key_PageUp, false, QDate(2000, 3, 7),
     u"Dhu Al-Hijjah 1420"},
    {"a day past the month's end", QDate(2000, 4, 5), Qt::Key_Right, false, QDate(2000, 4, 6),
     u"Muharram 1421"},
    // 30 Ramadan 1420 into Shawwal, of 30 days too; 29 Sha'ban 1410 a year on.
    {"a month on from a 30th", QDate(2000, 1, 7), Qt::Key_PageDown, false, QDate(2000, 2, 6),
     u"Shawwal 1420"},
    {"a Hijri year on", QDate(1990, 3, 26), Qt::Key_PageDown, true, QDate(1991, 3, 15),
     u"Sha'aban 1411"},
    {"a Hijri year back", kRamadan1420, Qt::Key_PageUp, true, QDate(1998, 12, 19), u"Ramadan 1419"},
    // The table starts on 1 Muharram 1356 (14 March 1937), inside the range from 1900.
    {"before the table's first month", QDate(1937, 4, 20), Qt::Key_PageUp, true, QDate(1937, 3, 22),
     u"Muharram 1356"},
    {"at the table's first day", QDate(1937, 3, 14), Qt::Key_Left, false, QDate(1937, 3, 14),
     u"Muharram 1356"},
    {"past the range's last day", QDate(2024, 3, 10), Qt::Key_Down, false, QDate(2024, 3, 15),
     u"Ramadan 1445"},
    {"after the range's last month", QDate(2024, 2, 20), Qt::Key_PageDown, true, QDate(2024, 3, 15),
     u"Ramadan 1445"},
};

INSTANTIATE_TEST_SUITE_P(Keys, HijriMoves, ::testing::ValuesIn(kHijriMoveCases));

struct HijriEndsCase {
    const char *what;
    QDate from;
    QDate last;
    bool previous, next; // whether the month buttons are offered
    int firstYear, lastYear;
};

void PrintTo(const HijriEndsCase &c, std::ostream *out)
{
    *out << c.what;
}

class HijriEnds : public ::testing::TestWithParam<HijriEndsCase> { };

// The grid shows the days of the range that the table holds, and no month beyond them.
TEST_P(HijriEnds, HoldTheGridToTheTableAndTheRange)
{
    const HijriEndsCase &c = GetParam();
    HijriFixture f(c.from, QStringLiteral("en"), c.last);

    EXPECT_EQ(f.state.canShowPreviousMonth(), c.previous);
    EXPECT_EQ(f.state.canShowNextMonth(), c.next);
    EXPECT_EQ(f.state.firstYear(), c.firstYear);
    EXPECT_EQ(f.state.lastYear(), c.lastYear);
    EXPECT_EQ(f.state.years()->rowCount(), c.lastYear - c.firstYear + 1);
    EXPECT_FALSE(f.state.isPickable(HijriCalendar::firstCoveredDay().addDays(-1)));
    EXPECT_TRUE(f.state.isPickable(HijriCalendar::firstCoveredDay()));
    EXPECT_FALSE(f.state.isPickable(std::min(c.last, HijriCalendar::lastCoveredDay()).addDays(1)));
}

const HijriEndsCase kHijriEndsCases[] = {
    {"in the table's first month", QDate(1937, 3, 20), QDate(2024, 3, 15), false, true, 1356, 1445},
    {"in the range's last month", QDate(2024, 3, 12), QDate(2024, 3, 15), true, false, 1356, 1445},
    // A range past the table ends with it: 29 Dhu al-Hijjah 1500 is 16 November 2077.
    {"in the table's last month", QDate(2077, 11, 1), QDate(2100, 1, 1), true, false, 1356, 1500},
};

INSTANTIATE_TEST_SUITE_P(Ends, HijriEnds, ::testing::ValuesIn(kHijriEndsCases));

TEST(HijriCalendarSwitch, KeepsASelectionBeforeTheTableAndFocusesItsFirstDay)
{
    // A birth date of 1920 stays picked; the grid can only show the table's days.
    PickerFixture f(QDate(1920, 6, 1));
    f.state.setHijri(true);

    EXPECT_TRUE(f.state.hijri());
    EXPECT_EQ(f.state.selectedDate(), QDate(1920, 6, 1));
    EXPECT_EQ(f.state.focusedDate(), QDate(1937, 3, 14));
    EXPECT_EQ(f.state.monthTitle(), u"Muharram 1356");
    EXPECT_TRUE(f.state.hasSelection());

    // A new session on the same day keeps the calendar and the selection.
    f.state.reset(QDate(1920, 6, 1), QDate(1900, 1, 1), QDate(2024, 3, 15), QDate(2024, 3, 15));
    EXPECT_TRUE(f.state.hijri());
    EXPECT_EQ(f.state.selectedDate(), QDate(1920, 6, 1));
    EXPECT_EQ(f.state.focusedDate(), QDate(1937, 3, 14));
}

TEST(HijriCalendarSwitch, IsRefusedForARangeBeforeTheTable)
{
    PickerFixture f(QDate(1920, 6, 1), QDate(1900, 1, 1), QDate(1930, 12, 31));
    f.state.setHijri(true);
    EXPECT_FALSE(f.state.hijri());
    EXPECT_EQ(f.state.monthTitle(), u"June 1920");

    // A session in Hijri that moves to such a range comes back to Gregorian months.
    PickerFixture g(QDate(1990, 3, 5));
    g.state.setHijri(true);
    g.state.reset(QDate(1920, 6, 1), QDate(1900, 1, 1), QDate(1930, 12, 31), QDate(2024, 3, 15));
    EXPECT_FALSE(g.state.hijri());
    EXPECT_EQ(g.state.monthTitle(), u"June 1920");
}

// ---- The year grid and picking

TEST(HijriYearGrid, ListsHijriYearsAndChoosesTheSameHijriMonth)
{
    HijriFixture f(kRamadan1420);
    DatePickerYears &years = *f.state.years();
    f.state.showYears();

    ASSERT_EQ(years.rowCount(), 1445 - 1356 + 1);
    EXPECT_EQ(years.data(years.index(0), DatePickerYears::YearRole).toInt(), 1356);
    EXPECT_EQ(years.data(years.index(64), DatePickerYears::LabelRole).toString(), u"1420");
    EXPECT_TRUE(years.data(years.index(64), DatePickerYears::SelectedRole).toBool());
    EXPECT_TRUE(years.data(years.index(89), DatePickerYears::CurrentRole).toBool());
    EXPECT_EQ(f.state.displayedYearIndex(), 64);

    EXPECT_TRUE(f.state.handleKey(Qt::Key_Down, Qt::NoModifier, false));
    EXPECT_EQ(f.state.focusedYear(), 1423);
    f.state.chooseFocusedYear();
    // 1 Ramadan 1423 was 6 November 2002.
    EXPECT_EQ(f.state.monthTitle(), u"Ramadan 1423");
    EXPECT_EQ(f.state.focusedDate(), QDate(2002, 11, 6));
    EXPECT_EQ(f.state.selectedDate(), kRamadan1420);
}

TEST(HijriPicking, SelectsTheGregorianDayOfTheCell)
{
    RefusedDays filter({QDate(1999, 12, 10)});
    HijriFixture f(kRamadan1420);
    f.state.setDayFilter(&filter);
    int confirmations = 0;
    QObject::connect(&f.state, &DatePickerDialogState::confirmed, [&] { ++confirmations; });
    const int first = f.state.focusedDayIndex();

    // 2 Ramadan is refused; the 3rd is 11 December 1999.
    EXPECT_FALSE(f.state.selectCell(first + 1));
    EXPECT_TRUE(f.state.selectCell(first + 2));
    EXPECT_EQ(f.state.selectedDate(), QDate(1999, 12, 11));

    // Return picks the focused day, past the refused one.
    f.state.handleKey(Qt::Key_Left, Qt::NoModifier, false);
    EXPECT_EQ(f.state.focusedDate(), kRamadan1420);
    f.state.handleKey(Qt::Key_Return, Qt::NoModifier, false);
    EXPECT_EQ(f.state.selectedDate(), kRamadan1420);
    EXPECT_EQ(confirmations, 1);
}

} // namespace
} // namespace kestova
