// The date picker's state: grids, ranges, filters, keyboard moves and its CLDR texts.
#include "datepicker/date_picker_dialog_state.h"

#include "picker_fixture.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>
#include <ostream>

namespace kestova {
namespace {

using testing::PickerFixture;
using testing::RefusedDays;

// ---- The grid of a month

struct GridCase {
    // Language code given to the fixture; it decides the weekday of the first column.
    const char *language;
    int year, month;
    int firstCell; // the cell of day 1
};

void PrintTo(const GridCase &c, std::ostream *out)
{
    *out << c.language << " " << c.year << "-" << c.month;
}

// Each case gives the cell of day 1, which is how many days the 1st falls after the language's
// first weekday. A Sunday is cell 0 in English and cell 1 in Arabic, whose week starts a day
// earlier.
class MonthGrid : public ::testing::TestWithParam<GridCase> { };

TEST_P(MonthGrid, StartsOnTheLanguagesFirstWeekdayWithBlanksAround)
{
    const GridCase &c = GetParam();
    // The range reaches to 2100 so that each month of the table lies inside it.
    PickerFixture f(QDate(c.year, c.month, 1), QDate(1900, 1, 1), QDate(2100, 12, 31),
                    QString::fromLatin1(c.language));
    const int length = QDate(c.year, c.month, 1).daysInMonth();

    // With day 1 in cell 0 this asks for cell -1, so dayAt must answer an invalid date for an
    // index before the grid as well as for a leading blank.
    EXPECT_FALSE(f.state.dayAt(c.firstCell - 1).isValid());
    EXPECT_EQ(f.state.dayAt(c.firstCell), QDate(c.year, c.month, 1));
    // Cells count from 0: in English, February 2024 starts in cell 4, so its 29th day is in cell 4
    // + 29 - 1 = 32 and cell 33 is blank.
    EXPECT_EQ(f.state.dayAt(c.firstCell + length - 1), QDate(c.year, c.month, length));
    EXPECT_FALSE(f.state.dayAt(c.firstCell + length).isValid());
    // Even the longest reach in the table, 31 days from cell 5, ends in cell 35 and leaves the
    // last cell blank.
    EXPECT_FALSE(f.state.dayAt(DatePickerDays::kCells - 1).isValid());
}

// English weeks start on Sunday, Arabic ones on Saturday (CLDR).
const GridCase kGridCases[] = {
    {"en", 2024, 9, 0}, // 1 September 2024 was a Sunday: no leading blank
    {"ar", 2024, 9, 1},  {"en", 2024, 2, 4}, // a Thursday, in a leap February
    {"ar", 2024, 2, 5},  {"en", 1900, 1, 1}, // a Monday
    {"ar", 1900, 1, 2},  {"en", 2023, 12, 5}, // a Friday: 31 days reach into the sixth week
    {"ar", 2022, 10, 0}, // a Saturday
};

INSTANTIATE_TEST_SUITE_P(Months, MonthGrid, ::testing::ValuesIn(kGridCases));

// ---- Texts in the language, through CLDR

struct TextCase {
    const char *language;
    const char16_t *monthTitle;
    const char16_t *heading;
    const char16_t *dayName;
    const char16_t *dayLabel;
    const char16_t *yearLabel;
    const char16_t *initials; // the week's initials, joined by spaces
};

void PrintTo(const TextCase &c, std::ostream *out)
{
    *out << c.language;
}

class PickerTexts : public ::testing::TestWithParam<TextCase> { };

// One date, 5 March 2024, is rendered by each text accessor, so a row of the table shows how
// order, punctuation and digits differ by language.
TEST_P(PickerTexts, ComeFromCldrInTheLanguage)
{
    const TextCase &c = GetParam();
    PickerFixture f(QDate(2024, 3, 5), QDate(1900, 1, 1), QDate(2024, 3, 15),
                    QString::fromLatin1(c.language));

    EXPECT_EQ(f.state.monthTitle(), QString::fromUtf16(c.monthTitle));
    EXPECT_EQ(f.state.heading(), QString::fromUtf16(c.heading));
    EXPECT_EQ(f.state.dayName(QDate(2024, 3, 5)), QString::fromUtf16(c.dayName));
    // The fixture's initial day is also the focused one, so both ways of asking must give the same
    // name.
    EXPECT_EQ(f.state.focusedDayName(), QString::fromUtf16(c.dayName));
    EXPECT_EQ(f.state.dayLabel(QDate(2024, 3, 5)), QString::fromUtf16(c.dayLabel));
    EXPECT_EQ(f.state.yearLabel(1900), QString::fromUtf16(c.yearLabel));
    // The order matters here: the initials begin with the language's first weekday, Sunday in
    // English and Saturday in Arabic.
    EXPECT_EQ(f.state.weekdayInitials().join(u' '), QString::fromUtf16(c.initials));
    EXPECT_EQ(f.state.weekdayNames().size(), 7);
}

const TextCase kTextCases[] = {
    {"en", u"March 2024", u"Tue, Mar 5", u"Tuesday, March 5, 2024", u"5", u"1900",
     u"S M T W T F S"},
    {"ar", u"مارس ٢٠٢٤", u"الثلاثاء، ٥ مارس", u"الثلاثاء، ٥ مارس ٢٠٢٤", u"٥", u"١٩٠٠",
     u"س ح ن ث ر خ ج"},
};

INSTANTIATE_TEST_SUITE_P(Languages, PickerTexts, ::testing::ValuesIn(kTextCases));

// The 1st is a Friday, cell 5 in weeks from Sunday and cell 6 in weeks from Saturday, so a switch
// of language shifts the whole month by one cell. The model must report that as changed data, not
// as a reset.
TEST(PickerLanguage, SwitchingRewritesTheCellsInPlace)
{
    PickerFixture f(QDate(2024, 3, 5));
    DatePickerDays &days = *f.state.days();
    int resets = 0;
    int changes = 0;
    // Connected after the fixture is built, so the counters see only what the switch of language
    // causes.
    QObject::connect(&days, &QAbstractItemModel::modelReset, [&] { ++resets; });
    QObject::connect(&days, &QAbstractItemModel::dataChanged, [&] { ++changes; });

    f.state.setLanguageCode(QStringLiteral("ar"));

    // Day 5 of March 2024 moves from cell 9 (weeks from Sunday) to cell 10.
    EXPECT_EQ(days.data(days.index(10), DatePickerDays::LabelRole).toString(), u"٥");
    EXPECT_EQ(f.state.focusedDayIndex(), 10);
    EXPECT_EQ(resets, 0);
    // One dataChanged has to cover the whole switch; a signal for each cell would raise this
    // count.
    EXPECT_EQ(changes, 1);
}

// ---- What each change signals

struct SignalCase {
    const char *what;
    std::function<void(DatePickerDialogState &)> change;
    QStringList signalled; // in the order emitted
};

// A std::function cannot be printed usefully, so the description alone identifies the case.
void PrintTo(const SignalCase &c, std::ostream *out)
{
    *out << c.what;
}

class GroupSignals : public ::testing::TestWithParam<SignalCase> { };

// Only the groups a change touches are signalled: a move of focus inside the month
// leaves the weekday texts, the heading and the month title unread.
TEST_P(GroupSignals, FireForTheGroupsAChangeTouches)
{
    const SignalCase &c = GetParam();
    // Built before the connections are made, so the signals of its own setup stay out of the list.
    PickerFixture f(QDate(2024, 3, 5));
    QStringList signalled;
    // Takes a pointer to a signal without arguments. The name is captured by value, and as a
    // string literal it stays valid for as long as the connection does.
    const auto record = [&](void (DatePickerDialogState::*signal)(), const char *name) {
        QObject::connect(&f.state, signal, [&signalled, name] { signalled << name; });
    };
    record(&DatePickerDialogState::languageCodeChanged, "language");
    record(&DatePickerDialogState::dayFilterChanged, "filter");
    record(&DatePickerDialogState::selectionChanged, "selection");
    record(&DatePickerDialogState::shownMonthChanged, "month");
    record(&DatePickerDialogState::focusMoved, "focus");
    record(&DatePickerDialogState::modeChanged, "mode");
    record(&DatePickerDialogState::calendarChanged, "calendar");
    record(&DatePickerDialogState::inputModeChanged, "inputMode");
    record(&DatePickerDialogState::inputChanged, "input");

    c.change(f.state);

    // Comparing whole lists checks the order and the number of signals too: a group signalled
    // twice or too early fails.
    EXPECT_EQ(signalled, c.signalled);
}

// The start is 5 March 2024, with 15 March as the last day. Seven days back lands on 27 February,
// so the month is signalled as well; eleven days on would be the 16th, so focus stops on the 15th
// and only "focus" appears.
const SignalCase kSignalCases[] = {
    {"focus within the month", [](auto &s) { s.moveFocus(1); }, {"focus"}},
    {"focus into the month before", [](auto &s) { s.moveFocus(-7); }, {"month", "focus"}},
    {"focus past the last day", [](auto &s) { s.moveFocus(11); }, {"focus"}},
    {"focus already on the last day",
     [](auto &s) {
         // The two signals expected come from this reset, which moves selection and focus to the
         // 15th. The moveFocus after it has nowhere to go and must stay silent.
         s.reset(QDate(2024, 3, 15), QDate(1900, 1, 1), QDate(2024, 3, 15), QDate(2024, 3, 15));
         s.moveFocus(1);
     },
     {"selection", "focus"}},
    {"a day picked by pointer",
     [](auto &s) { s.selectCell(s.focusedDayIndex() + 1); },
     {"selection", "focus"}},
    {"the focused day picked", [](auto &s) { s.selectFocused(); }, {}},
    {"the month before", [](auto &s) { s.showMonthOffset(-1); }, {"month", "focus"}},
    {"no month after the last", [](auto &s) { s.showMonthOffset(1); }, {}},
    {"the year grid", [](auto &s) { s.showYears(); }, {"mode"}},
    {"a year focused", [](auto &s) { s.moveYearFocus(-3); }, {"focus"}},
    {"a year chosen",
     [](auto &s) {
         // Opening the year grid and leaving it by a choice each signal "mode", which is why the
         // list holds it twice.
         s.showYears();
         s.chooseYear(2000);
     },
     {"mode", "mode", "month", "focus"}},
    {"the same session again",
     [](auto &s) {
         // Repeats the values the fixture already holds, so nothing differs and nothing may be
         // signalled.
         s.reset(QDate(2024, 3, 5), QDate(1900, 1, 1), QDate(2024, 3, 15), QDate(2024, 3, 15));
     },
     {}},
    {"another language",
     [](auto &s) { s.setLanguageCode(QStringLiteral("ar")); },
     {"language", "selection", "month", "focus", "input"}},
    {"the Hijri calendar",
     [](auto &s) { s.setHijri(true); },
     {"calendar", "month", "focus", "input"}},
    {"input mode", [](auto &s) { s.setInputMode(true); }, {"input", "inputMode"}},
    {"a day typed in the month shown",
     [](auto &s) {
         // Switching input mode on accounts for the first two signals. The typed text is read as
         // month, day, year in English, so it means 6 March: selection and focus follow, but not
         // the month.
         s.setInputMode(true);
         s.setInputText(QStringLiteral("03/06/2024"));
     },
     {"input", "inputMode", "input", "selection", "focus"}},
    {"a day typed in another month",
     [](auto &s) {
         // The same steps with 6 January, which lies outside the month shown, so "month" joins the
         // list between selection and focus.
         s.setInputMode(true);
         s.setInputText(QStringLiteral("01/06/2024"));
     },
     {"input", "inputMode", "input", "selection", "month", "focus"}},
    {"half a day typed",
     [](auto &s) {
         // Incomplete text changes only the input; the selection stays as it was until a whole
         // date can be read.
         s.setInputMode(true);
         s.setInputText(QStringLiteral("03/0"));
     },
     {"input", "inputMode", "input"}},
};

INSTANTIATE_TEST_SUITE_P(Changes, GroupSignals, ::testing::ValuesIn(kSignalCases));

// ---- The range and the initial day

struct ResetCase {
    const char *what;
    QDate initial, first, last;
    QList<QDate> refused;
    QDate selected;
};

// Used by GoogleTest to describe the parameter of a failing case.
void PrintTo(const ResetCase &c, std::ostream *out)
{
    *out << c.what;
}

class PickerReset : public ::testing::TestWithParam<ResetCase> { };

// After a reset the selected day, the focused day and the month shown must agree, whatever day was
// asked for.
TEST_P(PickerReset, SelectsFocusesAndShowsTheInitialDayMovedIntoRange)
{
    const ResetCase &c = GetParam();
    // Declared before the state, so it is destroyed after it; the state is given only its address.
    RefusedDays filter({});
    for (const QDate &day : c.refused)
        filter.refuse(day);
    DatePickerDialogState state;
    // Set before the reset, because the reset chooses the initial day with the filter in place.
    state.setDayFilter(&filter);
    state.reset(c.initial, c.first, c.last, c.last);

    EXPECT_EQ(state.selectedDate(), c.selected);
    EXPECT_EQ(state.focusedDate(), c.selected);
    EXPECT_EQ(state.displayedYear(), c.selected.year());
    EXPECT_EQ(state.displayedMonth(), c.selected.month());
    EXPECT_EQ(state.mode(), DatePickerDialogState::Mode::Days);
}

// An initial day outside the range moves to the nearer end, and a range given backwards is put in
// order. For a refused day the search goes forwards first: 30 December 2011 gives the 31st
// although the 29th is just as near. Only when nothing later is left, as on the last day, does it
// turn back.
const ResetCase kResetCases[] = {
    {"inside", QDate(1990, 3, 5), QDate(1900, 1, 1), QDate(2024, 3, 15), {}, QDate(1990, 3, 5)},
    {"after the last day",
     QDate(2030, 1, 1),
     QDate(1900, 1, 1),
     QDate(2024, 3, 15),
     {},
     QDate(2024, 3, 15)},
    {"before the first day",
     QDate(1850, 6, 1),
     QDate(1900, 1, 1),
     QDate(2024, 3, 15),
     {},
     QDate(1900, 1, 1)},
    {"range given backwards",
     QDate(1990, 3, 5),
     QDate(2024, 3, 15),
     QDate(1900, 1, 1),
     {},
     QDate(1990, 3, 5)},
    {"refused: the later neighbour first",
     QDate(2011, 12, 30),
     QDate(1900, 1, 1),
     QDate(2024, 3, 15),
     {QDate(2011, 12, 30)},
     QDate(2011, 12, 31)},
    {"refused at the last day: the one before",
     QDate(2024, 3, 15),
     QDate(1900, 1, 1),
     QDate(2024, 3, 15),
     {QDate(2024, 3, 15)},
     QDate(2024, 3, 14)},
};

INSTANTIATE_TEST_SUITE_P(Cases, PickerReset, ::testing::ValuesIn(kResetCases));

// Both days of a two-day range are refused, so no day can take selection or focus.
TEST(PickerReset, WithNothingPickableSelectsNothing)
{
    RefusedDays filter({QDate(2024, 3, 14), QDate(2024, 3, 15)});
    DatePickerDialogState state;
    state.setDayFilter(&filter);
    state.reset(QDate(2024, 3, 15), QDate(2024, 3, 14), QDate(2024, 3, 15), QDate(2024, 3, 15));

    EXPECT_FALSE(state.hasSelection());
    EXPECT_FALSE(state.selectFocused());
    // The value -1 stands for no focused cell in the grid.
    EXPECT_EQ(state.focusedDayIndex(), -1);
    EXPECT_EQ(state.heading(), QString());
    // The month of the requested day is still shown, even though none of its days can be chosen.
    EXPECT_EQ(state.displayedMonth(), 3);
}

TEST(PickableDays, AreTheRangeWithItsEndsLessTheFilteredOnes)
{
    RefusedDays filter({QDate(2000, 2, 29)});
    // Starts on 1 March, a day the filter allows, so setting the filter afterwards does not have
    // to move the selection.
    PickerFixture f(QDate(2000, 3, 1));
    f.state.setDayFilter(&filter);
    // Covers both ends of the range, the days just beyond them, the refused leap day with the day
    // before it, and an invalid date, which must not count as pickable.
    const std::pair<QDate, bool> cases[] = {
        {QDate(1899, 12, 31), false},
        {QDate(1900, 1, 1), true},
        {QDate(2000, 2, 28), true},
        {QDate(2000, 2, 29), false},
        {QDate(2024, 3, 15), true},
        {QDate(2024, 3, 16), false},
        {QDate(), false},
    };
    for (const auto &[day, pickable] : cases)
        EXPECT_EQ(f.state.isPickable(day), pickable) << day.toString(Qt::ISODate).toStdString();
}

// The filter changes after it was handed over, so the state has to react to the filter's own
// notice rather than to a new call of setDayFilter.
TEST(PickableDays, FollowTheFilterWhenItChanges)
{
    RefusedDays filter({});
    PickerFixture f(QDate(2024, 3, 5));
    f.state.setDayFilter(&filter);
    DatePickerDays &days = *f.state.days();
    const int cell = f.state.focusedDayIndex() + 1; // 6 March
    // Makes sure the cell starts out pickable; otherwise the check after the refusal would pass
    // without any change.
    ASSERT_TRUE(days.data(days.index(cell), DatePickerDays::PickableRole).toBool());
    int notifications = 0;
    // Connected after setDayFilter, so only the refusal below is counted.
    QObject::connect(&days, &QAbstractItemModel::dataChanged, [&] { ++notifications; });

    filter.refuse(QDate(2024, 3, 6));

    EXPECT_FALSE(days.data(days.index(cell), DatePickerDays::PickableRole).toBool());
    EXPECT_EQ(notifications, 1);
    // The cell's role and the act of selecting must agree: what the grid shows as unpickable
    // cannot be selected either.
    EXPECT_FALSE(f.state.selectCell(cell));
}

// ---- Keyboard focus in the day grid

struct MoveCase {
    const char *what;
    QDate from;
    int days;
    QList<QDate> refused;
    QDate to; // invalid: focus stays
};

void PrintTo(const MoveCase &c, std::ostream *out)
{
    *out << c.what;
}

// The target is found in steps: add the days, stop at the range end, then look for a pickable day
// further on and, failing that, back towards the start.
class FocusMove : public ::testing::TestWithParam<MoveCase> { };

TEST_P(FocusMove, PassesOverRefusedDaysAndStopsAtTheRangeEnds)
{
    const MoveCase &c = GetParam();
    RefusedDays filter({});
    for (const QDate &day : c.refused)
        filter.refuse(day);
    // Built without the filter, so the starting day is c.from in each case; the filter takes
    // effect only for the move.
    PickerFixture f(c.from);
    f.state.setDayFilter(&filter);
    // An invalid target in the table means that the move fails and focus stays where it started.
    const QDate expected = c.to.isValid() ? c.to : c.from;

    // The return value reports whether focus moved, not whether the full distance was covered: a
    // move cut short at the range end still returns true.
    EXPECT_EQ(f.state.moveFocus(c.days), c.to.isValid());
    EXPECT_EQ(f.state.focusedDate(), expected);
    EXPECT_EQ(f.state.displayedMonth(), expected.month());
    EXPECT_EQ(f.state.displayedYear(), expected.year());
    // Moving focus picks nothing.
    EXPECT_EQ(f.state.selectedDate(), c.from);
}

// From 10 March 2024, four days on is the refused 14th; the 15th is refused too, so the search
// turns back and finds the 13th. Starting on the 13th, the same search comes back to its own
// start, which counts as no move.
const MoveCase kMoveCases[] = {
    {"next day", QDate(2000, 5, 10), 1, {}, QDate(2000, 5, 11)},
    {"previous week", QDate(2000, 5, 10), -7, {}, QDate(2000, 5, 3)},
    {"into the next month", QDate(2000, 5, 31), 1, {}, QDate(2000, 6, 1)},
    {"a week back into the previous year", QDate(2000, 1, 3), -7, {}, QDate(1999, 12, 27)},
    {"a week past the last day stops on it", QDate(2024, 3, 12), 7, {}, QDate(2024, 3, 15)},
    {"at the last day", QDate(2024, 3, 15), 1, {}, QDate()},
    {"at the first day", QDate(1900, 1, 1), -1, {}, QDate()},
    {"over a refused day", QDate(2011, 12, 29), 1, {QDate(2011, 12, 30)}, QDate(2011, 12, 31)},
    {"a week onto a refused day goes on",
     QDate(2011, 12, 23),
     7,
     {QDate(2011, 12, 30)},
     QDate(2011, 12, 31)},
    {"refused up to the last day: back",
     QDate(2024, 3, 10),
     4,
     {QDate(2024, 3, 14), QDate(2024, 3, 15)},
     QDate(2024, 3, 13)},
    {"nothing pickable ahead",
     QDate(2024, 3, 13),
     1,
     {QDate(2024, 3, 14), QDate(2024, 3, 15)},
     QDate()},
};

INSTANTIATE_TEST_SUITE_P(Cases, FocusMove, ::testing::ValuesIn(kMoveCases));

struct MonthCase {
    const char *what;
    QDate from;
    int months;
    QList<QDate> refused;
    // The first day of the range, given case by case because one of them needs a range that begins
    // in the middle of a month.
    QDate first;
    QDate focus; // invalid: nothing moves
};

void PrintTo(const MonthCase &c, std::ostream *out)
{
    *out << c.what;
}

class MonthMove : public ::testing::TestWithParam<MonthCase> { };

// The day number is kept first and then corrected for the month's length, the range and the
// filter, in that order of need. Moving by months changes focus and the month shown but leaves the
// selection alone.
TEST_P(MonthMove, KeepsTheDayNumberWhereTheMonthAndRangeAllow)
{
    const MonthCase &c = GetParam();
    RefusedDays filter({});
    for (const QDate &day : c.refused)
        filter.refuse(day);
    PickerFixture f(c.from, c.first);
    f.state.setDayFilter(&filter);
    const QDate expected = c.focus.isValid() ? c.focus : c.from;

    // False is expected only where the month shown is already the last or first one in the
    // direction asked.
    EXPECT_EQ(f.state.showMonthOffset(c.months), c.focus.isValid());
    EXPECT_EQ(f.state.focusedDate(), expected);
    EXPECT_EQ(f.state.displayedMonth(), expected.month());
    EXPECT_EQ(f.state.selectedDate(), c.from);
}

// Six months on from 20 December 2023 would be June 2024; the move stops in March, and since the
// 20th lies beyond the range, focus goes to the 15th. One month back from 3 July 1900 gives 3
// June, before the range begins on the 10th, so focus goes to the 10th.
const MonthCase kMonthCases[] = {
    {"next month", QDate(2000, 5, 10), 1, {}, QDate(1900, 1, 1), QDate(2000, 6, 10)},
    {"31st into a 30-day month", QDate(2000, 3, 31), 1, {}, QDate(1900, 1, 1), QDate(2000, 4, 30)},
    {"into a leap February", QDate(2000, 1, 31), 1, {}, QDate(1900, 1, 1), QDate(2000, 2, 29)},
    {"a year back", QDate(2000, 5, 10), -12, {}, QDate(1900, 1, 1), QDate(1999, 5, 10)},
    {"past the last month stops in it",
     QDate(2023, 12, 20),
     6,
     {},
     QDate(1900, 1, 1),
     QDate(2024, 3, 15)},
    {"in the last month", QDate(2024, 3, 1), 1, {}, QDate(1900, 1, 1), QDate()},
    {"in the first month", QDate(1900, 1, 20), -1, {}, QDate(1900, 1, 1), QDate()},
    {"before the first day of the first month",
     QDate(1900, 7, 3),
     -1,
     {},
     QDate(1900, 6, 10),
     QDate(1900, 6, 10)},
    {"onto a refused day: a later one",
     QDate(2011, 11, 30),
     1,
     {QDate(2011, 12, 30)},
     QDate(1900, 1, 1),
     QDate(2011, 12, 31)},
    {"refused to the month's end: an earlier one",
     QDate(2011, 11, 30),
     1,
     {QDate(2011, 12, 30), QDate(2011, 12, 31)},
     QDate(1900, 1, 1),
     QDate(2011, 12, 29)},
};

INSTANTIATE_TEST_SUITE_P(Cases, MonthMove, ::testing::ValuesIn(kMonthCases));

// Here the month shown and the focused day come apart: the view moves to June while focus remains
// on 10 May.
TEST(MonthMove, IntoAMonthWithoutPickableDaysLeavesFocusOffScreen)
{
    RefusedDays filter({});
    // Runs until the date leaves June, so each of its days is refused.
    for (QDate day(2000, 6, 1); day.month() == 6; day = day.addDays(1))
        filter.refuse(day);
    PickerFixture f(QDate(2000, 5, 10));
    f.state.setDayFilter(&filter);

    // True although focus did not move, because the month shown did.
    EXPECT_TRUE(f.state.showMonthOffset(1));
    EXPECT_EQ(f.state.displayedMonth(), 6);
    EXPECT_EQ(f.state.focusedDate(), QDate(2000, 5, 10));
    EXPECT_EQ(f.state.focusedDayIndex(), -1);
    // 10 May is itself pickable, but a focused day outside the month shown must not be selected
    // unseen.
    EXPECT_FALSE(f.state.selectFocused());
}

// ---- Picking

TEST(Picking, TakesPickableCellsOnly)
{
    RefusedDays filter({QDate(2024, 3, 6)});
    PickerFixture f(QDate(2024, 3, 5));
    f.state.setDayFilter(&filter);
    // Cell 9, since 1 March 2024 is in cell 5. The offsets below count from here: 5 back is the
    // blank in cell 4, 11 on is 16 March, one day past the range.
    const int fifth = f.state.focusedDayIndex();

    EXPECT_FALSE(f.state.selectCell(fifth - 5)); // a blank before the 1st
    EXPECT_FALSE(f.state.selectCell(fifth + 1)); // refused
    EXPECT_FALSE(f.state.selectCell(fifth + 11)); // after the last day
    // The index just past the grid must be turned down like a blank, not read as a cell.
    EXPECT_FALSE(f.state.selectCell(DatePickerDays::kCells));
    // The four failed attempts must not have touched the selection.
    EXPECT_EQ(f.state.selectedDate(), QDate(2024, 3, 5));

    EXPECT_TRUE(f.state.selectCell(fifth - 4));
    EXPECT_EQ(f.state.selectedDate(), QDate(2024, 3, 1));
    // Picking a cell takes the focus along, so the arrow keys go on from the picked day.
    EXPECT_EQ(f.state.focusedDate(), QDate(2024, 3, 1));
    EXPECT_EQ(f.state.heading(), u"Fri, Mar 1");
}

TEST(Picking, SelectsTheFocusedDay)
{
    PickerFixture f(QDate(2024, 3, 5));
    // Goes to 27 February, and the month move after it keeps the day number, giving 27 January.
    // The selection is still 5 March until selectFocused takes the focused day over.
    f.state.moveFocus(-7);
    f.state.showMonthOffset(-1);
    ASSERT_EQ(f.state.focusedDate(), QDate(2024, 1, 27));

    EXPECT_TRUE(f.state.selectFocused());
    EXPECT_EQ(f.state.selectedDate(), QDate(2024, 1, 27));
}

TEST(Picking, MarksMoveWithoutResettingTheCells)
{
    // A view keeps its delegates, and with them keyboard focus, when only marks move.
    PickerFixture f(QDate(2024, 3, 5));
    DatePickerDays &days = *f.state.days();
    int resets = 0;
    QObject::connect(&days, &QAbstractItemModel::modelReset, [&] { ++resets; });
    const int fifth = f.state.focusedDayIndex();

    // Focus and then selection go to 6 March, and the month changes to February and later back.
    // The marks read at the end must therefore have survived two month changes.
    f.state.moveFocus(1);
    f.state.selectFocused();
    f.state.showMonthOffset(-1);

    EXPECT_EQ(resets, 0);
    f.state.showMonthOffset(1);
    EXPECT_TRUE(days.data(days.index(fifth + 1), DatePickerDays::SelectedRole).toBool());
    EXPECT_TRUE(days.data(days.index(fifth + 1), DatePickerDays::FocusedRole).toBool());
    // Ten cells after the 5th is 15 March, the day marked as today.
    EXPECT_TRUE(days.data(days.index(fifth + 10), DatePickerDays::TodayRole).toBool());
    EXPECT_FALSE(days.data(days.index(fifth), DatePickerDays::SelectedRole).toBool());
}

// ---- The year grid

TEST(YearGrid, HoldsEveryYearOfTheRangeWithItsMarks)
{
    PickerFixture f(QDate(1990, 3, 5));
    DatePickerYears &years = *f.state.years();
    f.state.showYears();

    // Both ends count: 2024 - 1900 + 1 = 125. A year's row is its distance from 1900, so 1990 is
    // row 90 and 2024 is row 124.
    ASSERT_EQ(years.rowCount(), 125);
    EXPECT_EQ(years.data(years.index(0), DatePickerYears::YearRole).toInt(), 1900);
    EXPECT_EQ(years.data(years.index(124), DatePickerYears::LabelRole).toString(), u"2024");
    EXPECT_TRUE(years.data(years.index(90), DatePickerYears::SelectedRole).toBool());
    EXPECT_TRUE(years.data(years.index(90), DatePickerYears::FocusedRole).toBool());
    EXPECT_TRUE(years.data(years.index(124), DatePickerYears::CurrentRole).toBool());
    EXPECT_EQ(f.state.displayedYearIndex(), 90);
}

struct YearCase {
    const char *what;
    QDate from;
    QDate first;
    // May lie outside the range, in which case the nearest year inside it is taken.
    int year;
    QDate focus;
};

void PrintTo(const YearCase &c, std::ostream *out)
{
    *out << c.what;
}

class ChooseYear : public ::testing::TestWithParam<YearCase> { };

// Choosing a year returns to the day grid and moves focus only; the selected date stays until a
// day is picked.
TEST_P(ChooseYear, ShowsTheSameMonthOfThatYearInsideTheRange)
{
    const YearCase &c = GetParam();
    PickerFixture f(c.from, c.first);
    f.state.showYears();
    ASSERT_EQ(f.state.mode(), DatePickerDialogState::Mode::Years);

    f.state.chooseYear(c.year);

    EXPECT_EQ(f.state.mode(), DatePickerDialogState::Mode::Days);
    EXPECT_EQ(f.state.displayedYear(), c.focus.year());
    EXPECT_EQ(f.state.displayedMonth(), c.focus.month());
    EXPECT_EQ(f.state.focusedDate(), c.focus);
    EXPECT_EQ(f.state.selectedDate(), c.from);
}

// The month is kept and the day corrected afterwards: 29 February 2000 becomes the 28th in 1999.
// January 1900 lies before a range that begins on 10 June, so focus goes to that first day, and
// December 2024 falls back to 15 March. The year 1800 is taken as 1900.
const YearCase kYearCases[] = {
    {"back to 1900", QDate(2024, 3, 15), QDate(1900, 1, 1), 1900, QDate(1900, 3, 15)},
    {"29 February into a common year", QDate(2000, 2, 29), QDate(1900, 1, 1), 1999,
     QDate(1999, 2, 28)},
    {"a month before the first day", QDate(2000, 1, 5), QDate(1900, 6, 10), 1900,
     QDate(1900, 6, 10)},
    {"a month after the last day", QDate(2000, 12, 25), QDate(1900, 1, 1), 2024,
     QDate(2024, 3, 15)},
    {"a year outside the range", QDate(2000, 5, 5), QDate(1900, 1, 1), 1800, QDate(1900, 5, 5)},
};

INSTANTIATE_TEST_SUITE_P(Cases, ChooseYear, ::testing::ValuesIn(kYearCases));

TEST(YearGrid, FocusMovesWithinTheRangeAndIsChosenAsIs)
{
    PickerFixture f(QDate(1901, 7, 4));
    f.state.showYears();

    EXPECT_TRUE(f.state.moveYearFocus(-1));
    // Focus already stands on 1900, the first year, so there is nothing to move to and the answer
    // is false.
    EXPECT_FALSE(f.state.moveYearFocus(-3));
    EXPECT_EQ(f.state.focusedYear(), 1900);
    EXPECT_EQ(f.state.focusedYearIndex(), 0);
    f.state.chooseFocusedYear();
    EXPECT_EQ(f.state.displayedYear(), 1900);
    EXPECT_EQ(f.state.displayedMonth(), 7);

    f.state.showYears();
    EXPECT_EQ(f.state.focusedYear(), 1900);
    // A target of 2200 is cut to 2024; that still is a move, so the answer is true.
    EXPECT_TRUE(f.state.moveYearFocus(300));
    EXPECT_EQ(f.state.focusedYear(), 2024);
    // Leaves the year grid without choosing, so the focused 2024 is dropped and the year shown
    // remains 1900.
    f.state.showDays();
    EXPECT_EQ(f.state.displayedYear(), 1900);
}

TEST(MonthButtons, AreOfferedInsideTheRangeOnly)
{
    PickerFixture f(QDate(1900, 1, 15));
    EXPECT_FALSE(f.state.canShowPreviousMonth());
    EXPECT_TRUE(f.state.canShowNextMonth());
    // Far more months than the range holds: the move stops in the last month, which then offers no
    // next one.
    f.state.showMonthOffset(10000);
    EXPECT_EQ(f.state.displayedYear(), 2024);
    EXPECT_TRUE(f.state.canShowPreviousMonth());
    EXPECT_FALSE(f.state.canShowNextMonth());
}

// ---- Keys on the grids

struct KeyCase {
    const char *what;
    DatePickerDialogState::Mode mode;
    int key;
    bool shift;
    bool rightToLeft;
    // What handleKey returns: false leaves the key to whoever holds the grid.
    bool handled;
    QDate focus; // day grid: where focus ends (5 March 1990 at the start)
    int year; // year grid: the focused year (1990 at the start)
};

void PrintTo(const KeyCase &c, std::ostream *out)
{
    *out << c.what << (c.rightToLeft ? ", right to left" : ", left to right");
}

class GridKeys : public ::testing::TestWithParam<KeyCase> { };

// Runs each key from the same start, 5 March 1990, and checks the focus of the grid in use.
// Whatever the key, the mode, the selection and the count of confirmations must stay unchanged.
TEST_P(GridKeys, MoveFocusByTheKeyInTheReadingDirection)
{
    const KeyCase &c = GetParam();
    PickerFixture f(QDate(1990, 3, 5));
    if (c.mode == DatePickerDialogState::Mode::Years)
        f.state.showYears();
    int confirmations = 0;
    QObject::connect(&f.state, &DatePickerDialogState::confirmed, [&] { ++confirmations; });

    EXPECT_EQ(f.state.handleKey(c.key, c.shift ? Qt::ShiftModifier : Qt::NoModifier, c.rightToLeft),
              c.handled);

    EXPECT_EQ(f.state.mode(), c.mode);
    if (c.mode == DatePickerDialogState::Mode::Days)
        EXPECT_EQ(f.state.focusedDate(), c.focus);
    else
        EXPECT_EQ(f.state.focusedYear(), c.year);
    EXPECT_EQ(f.state.selectedDate(), QDate(1990, 3, 5));
    EXPECT_EQ(confirmations, 0);
}

constexpr auto kDays = DatePickerDialogState::Mode::Days;
constexpr auto kYears = DatePickerDialogState::Mode::Years;

// Left and Right swap when reading from right to left; the vertical and page keys do not. In the
// day grid Up and Down move 7 days, so Up from 5 March gives 26 February, and Page moves a month,
// or a year with Shift. In the year grid a row is 3 years and a page 12, with Shift making no
// difference to Page Down.
const KeyCase kKeyCases[] = {
    {"Left", kDays, Qt::Key_Left, false, false, true, QDate(1990, 3, 4), 0},
    {"Left", kDays, Qt::Key_Left, false, true, true, QDate(1990, 3, 6), 0},
    {"Right", kDays, Qt::Key_Right, false, false, true, QDate(1990, 3, 6), 0},
    {"Right", kDays, Qt::Key_Right, false, true, true, QDate(1990, 3, 4), 0},
    {"Up", kDays, Qt::Key_Up, false, true, true, QDate(1990, 2, 26), 0},
    {"Down", kDays, Qt::Key_Down, false, false, true, QDate(1990, 3, 12), 0},
    {"Page Up", kDays, Qt::Key_PageUp, false, true, true, QDate(1990, 2, 5), 0},
    {"Page Down", kDays, Qt::Key_PageDown, false, false, true, QDate(1990, 4, 5), 0},
    {"Shift+Page Up", kDays, Qt::Key_PageUp, true, false, true, QDate(1989, 3, 5), 0},
    {"Shift+Page Down", kDays, Qt::Key_PageDown, true, true, true, QDate(1991, 3, 5), 0},
    {"Home, not the day grid's", kDays, Qt::Key_Home, false, false, false, QDate(1990, 3, 5), 0},
    {"Tab, left to the dialog", kDays, Qt::Key_Tab, false, false, false, QDate(1990, 3, 5), 0},
    {"Left", kYears, Qt::Key_Left, false, false, true, {}, 1989},
    {"Left", kYears, Qt::Key_Left, false, true, true, {}, 1991},
    {"Right", kYears, Qt::Key_Right, false, false, true, {}, 1991},
    {"Right", kYears, Qt::Key_Right, false, true, true, {}, 1989},
    {"Up, a row", kYears, Qt::Key_Up, false, true, true, {}, 1990 - 3},
    {"Down, a row", kYears, Qt::Key_Down, false, false, true, {}, 1990 + 3},
    {"Page Up, four rows", kYears, Qt::Key_PageUp, false, false, true, {}, 1990 - 12},
    {"Page Down, four rows", kYears, Qt::Key_PageDown, true, true, true, {}, 1990 + 12},
    {"Home", kYears, Qt::Key_Home, false, false, true, {}, 1900},
    {"End", kYears, Qt::Key_End, false, true, true, {}, 2024},
    {"Tab, left to the dialog", kYears, Qt::Key_Tab, false, false, false, {}, 1990},
};

INSTANTIATE_TEST_SUITE_P(Keys, GridKeys, ::testing::ValuesIn(kKeyCases));

// Ties the step of 3 years written out in the table above to the column count that the state
// reports.
TEST(GridKeys, YearGridRowsAreAsWideAsItsColumns)
{
    PickerFixture f(QDate(1990, 3, 5));
    f.state.showYears();
    f.state.handleKey(Qt::Key_Down, Qt::NoModifier, false);
    EXPECT_EQ(f.state.focusedYear(), 1990 + f.state.yearColumns());
}

// Space selects the focused day, Return also confirms it; neither confirms a day
// that cannot be selected. In the year grid they choose the focused year.
TEST(GridKeys, SpaceSelectsReturnSelectsAndConfirms)
{
    // Starts out refusing nothing, so the first selections succeed, and takes on a day later in
    // the test.
    RefusedDays filter({});
    PickerFixture f(QDate(1990, 3, 5));
    f.state.setDayFilter(&filter);
    int confirmations = 0;
    QObject::connect(&f.state, &DatePickerDialogState::confirmed, [&] { ++confirmations; });

    f.state.handleKey(Qt::Key_Right, Qt::NoModifier, false);
    EXPECT_TRUE(f.state.handleKey(Qt::Key_Space, Qt::NoModifier, false));
    EXPECT_EQ(f.state.selectedDate(), QDate(1990, 3, 6));
    // Space must select without confirming; only Return goes on to confirm.
    EXPECT_EQ(confirmations, 0);

    f.state.handleKey(Qt::Key_Right, Qt::NoModifier, false);
    EXPECT_TRUE(f.state.handleKey(Qt::Key_Return, Qt::NoModifier, false));
    EXPECT_EQ(f.state.selectedDate(), QDate(1990, 3, 7));
    EXPECT_EQ(confirmations, 1);

    // The focused day refused meanwhile: Enter is still the grid's, and confirms nothing.
    filter.refuse(QDate(1990, 3, 7));
    // Returning true keeps the key from passing on to the dialog, even though the refused day can
    // no longer be confirmed.
    EXPECT_TRUE(f.state.handleKey(Qt::Key_Enter, Qt::NoModifier, false));
    EXPECT_EQ(confirmations, 1);

    f.state.showYears();
    f.state.handleKey(Qt::Key_Up, Qt::NoModifier, false);
    // In the year grid Return only chooses: three years up from 1990 is 1987, the day grid comes
    // back, and the count of confirmations stays at 1.
    EXPECT_TRUE(f.state.handleKey(Qt::Key_Return, Qt::NoModifier, false));
    EXPECT_EQ(f.state.mode(), DatePickerDialogState::Mode::Days);
    EXPECT_EQ(f.state.focusedDate().year(), 1987);
    EXPECT_EQ(confirmations, 1);
}

} // namespace
} // namespace kestova
