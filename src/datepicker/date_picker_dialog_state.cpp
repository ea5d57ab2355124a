// The date picker's state, its day and year grids, and their CLDR texts.
#include "datepicker/date_picker_dialog_state.h"

#include "calendar/date_format.h"
#include "time/app_clock.h"

#include <algorithm>

namespace kestova {
namespace {

// CLDR skeletons: each language orders and punctuates these fields its own way.
constexpr QStringView kHeadingSkeleton = u"MMMEd";
constexpr QStringView kMonthTitleSkeleton = u"yMMMM";
constexpr QStringView kFullDateSkeleton = u"yMMMMEEEEd";
constexpr QStringView kWeekdayInitialSkeleton = u"EEEEE";
constexpr QStringView kWeekdayNameSkeleton = u"EEEE";
constexpr QStringView kDaySkeleton = u"d";
constexpr QStringView kYearSkeleton = u"y";

QString formatDay(QDate day, QStringView skeleton, const QString &language)
{
    return DateFormat::format(day.year(), day.month(), day.day(),
                              DateFormat::bestPattern(skeleton, language), language);
}

} // namespace

DayFilter::~DayFilter() = default;

// ---- DatePickerDays

DatePickerDays::DatePickerDays(const DatePickerDialogState &state, QObject *parent)
    : QAbstractListModel(parent)
    , state_(state)
{
}

int DatePickerDays::rowCount(const QModelIndex &parent) const
{
    // A flat list: cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : kCells;
}

QVariant DatePickerDays::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const QDate day = state_.dayAt(index.row());
    // Blanks are answered before the comparisons below. Two invalid dates compare equal, so a
    // blank cell would otherwise count as selected and focused whenever no day is.
    if (!day.isValid()) {
        // A blank cell: no number, no name, no marks.
        switch (role) {
        case DayRole:
            return 0;
        case LabelRole:
        case NameRole:
            return QString();
        default:
            return false;
        }
    }
    switch (role) {
    case DayRole:
        return day.day();
    case LabelRole:
        return state_.dayLabel(day);
    case NameRole:
        return state_.dayName(day);
    case PickableRole:
        return state_.isPickable(day);
    case TodayRole:
        return day == state_.today();
    case SelectedRole:
        return day == state_.selectedDate();
    case FocusedRole:
        return day == state_.focusedDate();
    default:
        return {};
    }
}

QHash<int, QByteArray> DatePickerDays::roleNames() const
{
    return {
        {DayRole, "day"},           {LabelRole, "label"}, {NameRole, "name"},
        {PickableRole, "pickable"}, {TodayRole, "today"}, {SelectedRole, "selected"},
        {FocusedRole, "focused"},
    };
}

// No role list means that every role may have changed, which holds for a new month or language:
// numbers and names change along with the marks.
void DatePickerDays::resetCells()
{
    // The cells stay and only their data changes, so a view keeps its delegates (and
    // the item that holds keyboard focus) across months.
    emit dataChanged(index(0), index(kCells - 1));
}

// Naming the roles spares the views from reading, and formatting again, the labels and names that
// stay the same.
void DatePickerDays::refreshMarks()
{
    emit dataChanged(index(0), index(kCells - 1),
                     {PickableRole, TodayRole, SelectedRole, FocusedRole});
}

// ---- DatePickerYears

DatePickerYears::DatePickerYears(const DatePickerDialogState &state, QObject *parent)
    : QAbstractListModel(parent)
    , state_(state)
{
}

int DatePickerYears::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : state_.yearCount();
}

QVariant DatePickerYears::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // Rows count from the first year of the range: with 1900 first, row 90 is 1990.
    const int year = state_.firstYear() + index.row();
    switch (role) {
    case YearRole:
        return year;
    case LabelRole:
        return state_.yearLabel(year);
    case SelectedRole:
        return year == state_.displayedYear();
    case CurrentRole:
        return state_.today().isValid() && year == state_.today().year();
    case FocusedRole:
        return year == state_.focusedYear();
    default:
        return {};
    }
}

QHash<int, QByteArray> DatePickerYears::roleNames() const
{
    return {
        {YearRole, "year"},       {LabelRole, "label"},     {SelectedRole, "selected"},
        {CurrentRole, "current"}, {FocusedRole, "focused"},
    };
}

// The number of rows depends on the range, so the whole model is reset, unlike the day cells,
// whose number is fixed.
void DatePickerYears::resetCells()
{
    beginResetModel();
    endResetModel();
}

void DatePickerYears::refreshMarks()
{
    // Before the first session there are no years, and so no first and last index to report.
    if (rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1), {SelectedRole, CurrentRole, FocusedRole});
}

// ---- DatePickerDialogState

DatePickerDialogState::DatePickerDialogState(QObject *parent)
    : QObject(parent)
    , firstDayOfWeek_(DateFormat::firstDayOfWeek(languageCode_))
    , days_(*this)
    , years_(*this)
{
}

void DatePickerDialogState::setLanguageCode(const QString &code)
{
    // An empty code keeps the language in use.
    if (code == languageCode_ || code.isEmpty())
        return;
    languageCode_ = code;
    // Updated before the cells are announced, because the first weekday decides which day each
    // cell holds. It can also move the focused day to another cell, so focusMoved() is among the
    // signals below.
    firstDayOfWeek_ = DateFormat::firstDayOfWeek(languageCode_);
    years_.resetCells();
    days_.resetCells();
    // Every text of every group is in the language.
    emit languageCodeChanged();
    emit selectionChanged();
    emit shownMonthChanged();
    emit focusMoved();
}

void DatePickerDialogState::setDayFilter(DayFilter *filter)
{
    if (filter == dayFilter_)
        return;
    // The QPointer turns null when the filter is destroyed, so only a living filter is
    // disconnected. Without this, a replaced filter would go on refreshing the grid.
    if (dayFilter_)
        disconnect(dayFilter_, nullptr, this, nullptr);
    dayFilter_ = filter;
    // The snapshot is taken at the moment of publishing, so it equals the current state: the
    // cells' marks are refreshed and none of the group signals fires.
    if (dayFilter_)
        connect(dayFilter_, &DayFilter::changed, this, [this] { publish(marks(), false); });
    emit dayFilterChanged();
    publish(marks(), false);
}

void DatePickerDialogState::reset(QDate initial, QDate first, QDate last, QDate today)
{
    // An unusable range leaves the running session untouched.
    if (!first.isValid() || !last.isValid())
        return;
    if (last < first)
        std::swap(first, last);
    const Marks before = marks();
    // Compared before the old range is overwritten. A last day moving from 3 to 4 May of one year
    // keeps the year cells; an invalid date has year 0, so the first session builds them.
    const bool newYears = first.year() != first_.year() || last.year() != last_.year();
    first_ = first;
    last_ = last;
    today_ = today;
    // Clamping uses the new range, so it comes after the assignments above. If both the initial
    // day and today are invalid, the result is still invalid and the session starts at the first
    // day.
    QDate start = clampToRange(initial.isValid() ? initial : today);
    if (!start.isValid())
        start = first_;
    // The nearest pickable day, searching outwards from the initial one.
    QDate pick;
    // Each round tries the later day before the earlier one: with the 10th refused and both
    // neighbours allowed, the 11th wins. The length of the range is enough rounds to reach either
    // end from any start, and isPickable() turns down candidates that fall outside.
    for (qint64 distance = 0; !pick.isValid() && distance <= first_.daysTo(last_); ++distance) {
        for (const qint64 offset : {distance, -distance}) {
            const QDate candidate = start.addDays(offset);
            if (isPickable(candidate)) {
                pick = candidate;
                break;
            }
        }
    }
    selected_ = pick;
    focused_ = pick;
    // When the filter refuses the whole range, nothing is selected or focused, but the month of
    // the starting day is still shown.
    const QDate shown = pick.isValid() ? pick : start;
    displayed_ = QDate(shown.year(), shown.month(), 1);
    focusedYear_ = displayed_.year();
    mode_ = Mode::Days;
    if (newYears)
        years_.resetCells();
    publish(before, true);
}

void DatePickerDialogState::reset(QDate initial, QDate first, QDate last)
{
    const LocalDateTime now = appNow();
    reset(initial, first, last, QDate(static_cast<int>(now.year()), now.month(), now.day()));
}

// Nothing is pickable before reset() has set a range. The filter is asked last, so it only sees
// valid days inside the range.
bool DatePickerDialogState::isPickable(QDate day) const
{
    return day.isValid() && first_.isValid() && day >= first_ && day <= last_
        && (!dayFilter_ || dayFilter_->isEnabled(day));
}

// The inverse of monthIndex(): March 2024 is 2024 * 12 + 2 = 24290, and 24290 / 12 gives 2024
// while 24290 % 12 + 1 gives 3.
QDate DatePickerDialogState::monthStart(int monthIndex)
{
    return QDate(monthIndex / 12, monthIndex % 12 + 1, 1);
}

QDate DatePickerDialogState::gridStart() const
{
    // The number of blank cells before the 1st. March 2024 began on a Friday (5): with weeks from
    // Sunday (7) that is (5 - 7 + 7) % 7 = 5 blanks, from Monday (1) it is 4. Adding 7 keeps the
    // remainder from going negative.
    const int leading = (displayed_.dayOfWeek() - firstDayOfWeek_ + 7) % 7;
    return displayed_.addDays(-leading);
}

QDate DatePickerDialogState::dayAt(int index) const
{
    // At most 6 leading blanks and 31 days make 37 cells, so the 42 cells hold any month.
    if (!displayed_.isValid() || index < 0 || index >= DatePickerDays::kCells)
        return {};
    const QDate day = gridStart().addDays(index);
    // Comparing month numbers is enough, as 42 days cannot reach the same month of another year.
    return day.month() == displayed_.month() ? day : QDate();
}

int DatePickerDialogState::focusedDayIndex() const
{
    // Focus can lie outside the month on screen, because showMonth() leaves it behind when the new
    // month has no pickable day.
    if (!focused_.isValid() || monthIndex(focused_) != monthIndex(displayed_))
        return -1;
    return static_cast<int>(gridStart().daysTo(focused_));
}

int DatePickerDialogState::yearIndex(int year) const
{
    return first_.isValid() ? year - first_.year() : -1;
}

int DatePickerDialogState::yearCount() const
{
    // Both end years count: 1900 to 2024 is 125 cells.
    return first_.isValid() ? last_.year() - first_.year() + 1 : 0;
}

bool DatePickerDialogState::canShowPreviousMonth() const
{
    // Whole months are compared, so a range that starts on 20 March still lets March be shown, but
    // nothing before it.
    return first_.isValid() && monthIndex(displayed_) > monthIndex(first_);
}

bool DatePickerDialogState::canShowNextMonth() const
{
    return first_.isValid() && monthIndex(displayed_) < monthIndex(last_);
}

QDate DatePickerDialogState::clampToRange(QDate day) const
{
    if (!day.isValid() || !first_.isValid())
        return day;
    // std::clamp needs its bounds in order, which the swap in reset() ensures.
    return std::clamp(day, first_, last_);
}

// A later day wins even when an earlier one is closer: from the 10th, with only the 9th and the
// 30th pickable, the result is the 30th. The result is invalid when the month has no pickable day.
QDate DatePickerDialogState::nearestPickableInMonth(QDate day) const
{
    const QDate start(day.year(), day.month(), 1);
    const QDate end(day.year(), day.month(), day.daysInMonth());
    for (QDate later = day; later <= end; later = later.addDays(1)) {
        if (isPickable(later))
            return later;
    }
    for (QDate earlier = day.addDays(-1); earlier >= start; earlier = earlier.addDays(-1)) {
        if (isPickable(earlier))
            return earlier;
    }
    return {};
}

// Needs a valid range, which the callers check. It changes the state without emitting anything;
// the caller publishes afterwards.
void DatePickerDialogState::showMonth(int index, int preferredDay)
{
    index = std::clamp(index, monthIndex(first_), monthIndex(last_));
    displayed_ = monthStart(index);
    // Day 31 becomes 29 in February 2024. The clamp to the range below stays in this month, since
    // the month overlaps the range: with a first day of 20 March, 5 March becomes 20 March.
    const QDate day(displayed_.year(), displayed_.month(),
                    std::min(preferredDay, displayed_.daysInMonth()));
    // A month without a single pickable day is shown with focus left where it was.
    if (const QDate focus = nearestPickableInMonth(clampToRange(day)); focus.isValid())
        focused_ = focus;
}

void DatePickerDialogState::setFocus(QDate day)
{
    focused_ = day;
    displayed_ = QDate(day.year(), day.month(), 1);
}

bool DatePickerDialogState::showMonthOffset(int months)
{
    // The snapshot has to be taken before any change, since publish() finds the signals to emit by
    // comparing with it.
    const Marks before = marks();
    if (!first_.isValid())
        return false;
    // A jump past the end stops at the last month available: a year back from May 1900 shows
    // January 1900 when the range starts there.
    const int target
        = std::clamp(monthIndex(displayed_) + months, monthIndex(first_), monthIndex(last_));
    if (target == monthIndex(displayed_))
        return false;
    // The day number comes from the present focus and is not remembered: 31 January goes to 29
    // February in 2024, and from there to 29 March.
    showMonth(target, focused_.isValid() ? focused_.day() : 1);
    publish(before, true);
    return true;
}

bool DatePickerDialogState::moveFocus(int days)
{
    const Marks before = marks();
    if (!focused_.isValid() || days == 0)
        return false;
    const int step = days > 0 ? 1 : -1;
    // With focus on the 10th and a move of 7, the search starts at the 17th and goes on to the
    // 18th and later. If all of those are refused, it comes back through the 16th down to the
    // 11th.
    const QDate target = clampToRange(focused_.addDays(days));
    QDate found;
    // Onwards first, over days that cannot be picked; then back towards the start.
    for (QDate day = target; day >= first_ && day <= last_; day = day.addDays(step)) {
        // At the end of the range the clamped target can be the focused day itself, which must not
        // count as a move.
        if (day != focused_ && isPickable(day)) {
            found = day;
            break;
        }
    }
    // The walk back ends at the focused day, so focus never moves against the requested direction.
    for (QDate day = target; !found.isValid() && day != focused_; day = day.addDays(-step)) {
        if (isPickable(day))
            found = day;
    }
    if (!found.isValid())
        return false;
    // Compared with the month on screen rather than that of the old focus, which may be off
    // screen, and before setFocus() changes the month shown.
    const bool newMonth = monthIndex(found) != monthIndex(displayed_);
    setFocus(found);
    publish(before, newMonth);
    return true;
}

bool DatePickerDialogState::selectCell(int index)
{
    const Marks before = marks();
    const QDate day = dayAt(index);
    // This also refuses blank cells and indexes outside the grid, for which dayAt() gives an
    // invalid date.
    if (!isPickable(day))
        return false;
    selected_ = day;
    focused_ = day;
    publish(before, false);
    return true;
}

bool DatePickerDialogState::selectFocused()
{
    const Marks before = marks();
    // A focused day that is off screen cannot be selected, and the filter is asked again because
    // its answer may have changed since focus arrived.
    if (!isPickable(focused_) || monthIndex(focused_) != monthIndex(displayed_))
        return false;
    selected_ = focused_;
    publish(before, false);
    return true;
}

void DatePickerDialogState::showYears()
{
    const Marks before = marks();
    if (mode_ == Mode::Years || !first_.isValid())
        return;
    mode_ = Mode::Years;
    // Year focus starts at the year on screen each time, not where an earlier visit to the grid
    // left it.
    focusedYear_ = displayed_.year();
    publish(before, false);
}

void DatePickerDialogState::showDays()
{
    const Marks before = marks();
    if (mode_ == Mode::Days)
        return;
    mode_ = Mode::Days;
    publish(before, false);
}

bool DatePickerDialogState::moveYearFocus(int years)
{
    const Marks before = marks();
    if (!first_.isValid())
        return false;
    // Clamping lets callers overshoot on purpose, as Home and End do.
    const int target = std::clamp(focusedYear_ + years, first_.year(), last_.year());
    if (target == focusedYear_)
        return false;
    focusedYear_ = target;
    publish(before, false);
    return true;
}

void DatePickerDialogState::chooseYear(int year)
{
    const Marks before = marks();
    if (!first_.isValid())
        return;
    year = std::clamp(year, first_.year(), last_.year());
    // showMonth() moves the month into the range: choosing 2024 from October 2023 asks for index
    // 24297, and a range ending in March 2024 brings it back to 24290. As the year was clamped
    // first, this cannot change the year.
    showMonth(year * 12 + displayed_.month() - 1, focused_.isValid() ? focused_.day() : 1);
    focusedYear_ = displayed_.year();
    mode_ = Mode::Days;
    publish(before, true);
}

bool DatePickerDialogState::handleKey(int key, int modifiers, bool rightToLeft)
{
    return mode_ == Mode::Days ? handleDayKey(key, modifiers, rightToLeft)
                               : handleYearKey(key, rightToLeft);
}

bool DatePickerDialogState::handleDayKey(int key, int modifiers, bool rightToLeft)
{
    // In a right-to-left layout the next day lies to the left, so Left moves forward in time. Up
    // and Down are not affected.
    const int forward = rightToLeft ? -1 : 1;
    const int months = (modifiers & Qt::ShiftModifier) ? 12 : 1;
    switch (key) {
    case Qt::Key_Left:
        moveFocus(-forward);
        return true;
    case Qt::Key_Right:
        moveFocus(forward);
        return true;
    case Qt::Key_Up:
        moveFocus(-7);
        return true;
    case Qt::Key_Down:
        moveFocus(7);
        return true;
    case Qt::Key_PageUp:
        showMonthOffset(-months);
        return true;
    case Qt::Key_PageDown:
        showMonthOffset(months);
        return true;
    case Qt::Key_Space:
    case Qt::Key_Select:
        selectFocused();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Confirmed only when the selection succeeded; otherwise the dialog could close with a day
        // selected earlier.
        if (selectFocused())
            emit confirmed();
        return true;
    default:
        return false;
    }
}

bool DatePickerDialogState::handleYearKey(int key, bool rightToLeft)
{
    const int forward = rightToLeft ? -1 : 1;
    switch (key) {
    case Qt::Key_Left:
        moveYearFocus(-forward);
        return true;
    case Qt::Key_Right:
        moveYearFocus(forward);
        return true;
    case Qt::Key_Up:
        moveYearFocus(-kYearColumns);
        return true;
    case Qt::Key_Down:
        moveYearFocus(kYearColumns);
        return true;
    case Qt::Key_PageUp:
        // Four rows of three columns: 12 years.
        moveYearFocus(-kYearPageRows * kYearColumns);
        return true;
    case Qt::Key_PageDown:
        moveYearFocus(kYearPageRows * kYearColumns);
        return true;
    case Qt::Key_Home:
        // The full count is always more than the distance to the first year, and the clamp in
        // moveYearFocus() stops there.
        moveYearFocus(-yearCount());
        return true;
    case Qt::Key_End:
        moveYearFocus(yearCount());
        return true;
    case Qt::Key_Space:
    case Qt::Key_Select:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        chooseFocusedYear();
        return true;
    default:
        return false;
    }
}

QString DatePickerDialogState::heading() const
{
    return selected_.isValid() ? formatDay(selected_, kHeadingSkeleton, languageCode_) : QString();
}

QString DatePickerDialogState::monthTitle() const
{
    return displayed_.isValid() ? formatDay(displayed_, kMonthTitleSkeleton, languageCode_)
                                : QString();
}

QStringList DatePickerDialogState::weekdayTexts(QStringView skeleton) const
{
    // 1 January 2024 was a Monday: day n of that week has dayOfWeek n.
    QStringList texts;
    for (int column = 0; column < 7; ++column) {
        // With Sunday (7) first, column 0 gives 6 % 7 + 1 = 7, which is Sunday 7 January, and
        // column 1 gives 7 % 7 + 1 = 1, which is Monday.
        const int weekday = (firstDayOfWeek_ - 1 + column) % 7 + 1;
        texts << formatDay(QDate(2024, 1, weekday), skeleton, languageCode_);
    }
    return texts;
}

QStringList DatePickerDialogState::weekdayInitials() const
{
    return weekdayTexts(kWeekdayInitialSkeleton);
}

QStringList DatePickerDialogState::weekdayNames() const
{
    return weekdayTexts(kWeekdayNameSkeleton);
}

QString DatePickerDialogState::focusedDayName() const
{
    return focused_.isValid() ? dayName(focused_) : QString();
}

QString DatePickerDialogState::focusedYearLabel() const
{
    return first_.isValid() ? yearLabel(focusedYear_) : QString();
}

QString DatePickerDialogState::dayLabel(QDate day) const
{
    return formatDay(day, kDaySkeleton, languageCode_);
}

QString DatePickerDialogState::dayName(QDate day) const
{
    return formatDay(day, kFullDateSkeleton, languageCode_);
}

QString DatePickerDialogState::yearLabel(int year) const
{
    return formatDay(QDate(year, 1, 1), kYearSkeleton, languageCode_);
}

DatePickerDialogState::Marks DatePickerDialogState::marks() const
{
    // Filled by position, so the order must match the fields of Marks; several share a type, and a
    // mix-up would still compile.
    return {first_, last_, today_, selected_, focused_, displayed_, focusedYear_, mode_};
}

void DatePickerDialogState::publish(const Marks &before, bool newCells)
{
    if (newCells)
        days_.resetCells();
    else
        days_.refreshMarks();
    // Refreshed every time, since the displayed, focused or current year may have changed. A new
    // today has no signal of its own and reaches the views through these marks.
    years_.refreshMarks();
    const bool newRange = before.first != first_ || before.last != last_;
    // The mode first: a view that brings the year grid into view on the mode then
    // keeps the focused year in it.
    if (before.mode != mode_)
        emit modeChanged();
    if (before.selected != selected_)
        emit selectionChanged();
    // A new range counts even when the month stays, because the year index is relative to the
    // first year: moving the start from 1900 to 1920 takes 1990 from index 90 to 70. The limits
    // for paging through months depend on the range too.
    if (newRange || before.displayed != displayed_)
        emit shownMonthChanged();
    // The focused day's cell moves with the month on screen; its name and the filter
    // that may refuse it are also part of what a screen reader hears.
    if (newRange || before.focused != focused_ || before.displayed != displayed_
        || before.focusedYear != focusedYear_)
        emit focusMoved();
}

} // namespace kestova

#include "moc_date_picker_dialog_state.cpp"
