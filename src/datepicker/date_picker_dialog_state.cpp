// The date picker's state, its day and year grids in either calendar, their texts, and
// the typed date of input mode.
#include "datepicker/date_picker_dialog_state.h"

#include "calendar/date_format.h"
#include "calendar/hijri_calendar.h"
#include "l10n/plural_text.h"
#include "l10n/toolkit_localizations.h"

#include <QLocale>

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
// The dates of the input mode's range text.
constexpr QStringView kRangeDatePattern = u"d MMMM y";

// Finds the language's own pattern for the skeleton first, then formats the Gregorian fields with
// it. Hijri texts go through HijriCalendar::format instead.
QString formatDay(QDate day, QStringView skeleton, const QString &language)
{
    return DateFormat::format(day.year(), day.month(), day.day(),
                              DateFormat::bestPattern(skeleton, language), language);
}

// The toolkit's table for a language code, English for a language without one.
std::unique_ptr<ToolkitLocalizations> toolkitFor(const QString &languageCode)
{
    const QLocale locale(languageCode);
    if (!ToolkitLocalizations::delegate().isSupported(locale))
        return lookupToolkitLocalizations(QLocale(QLocale::English));
    return lookupToolkitLocalizations(locale);
}

// A typed date's ASCII text as the language writes it: in Arabic, Arabic-Indic digits and
// a right-to-left mark before each '/', as CLDR's Arabic numeric dates have, so that the
// fields read from the right as the hint does; any other language's as it is.
QString writtenInLanguage(const QString &text, QStringView languageCode)
{
    if (languageCode != u"ar")
        return text;
    QString out;
    // Each slash gains one mark, and a full date has two slashes.
    out.reserve(text.size() + 2);
    for (const QChar c : text) {
        // Digits keep their distance from zero: '7' is 7 above '0' and becomes U+0667.
        if (c >= u'0' && c <= u'9')
            out += QChar(char16_t(u'\u0660' + (c.unicode() - u'0')));
        else if (c == u'/')
            out += QStringLiteral("\u200F/");
        else
            out += c;
    }
    return out;
}

// How long each field of a typed date is at most.
int fieldWidth(DateField field)
{
    return field == DateField::Year ? 4 : 2;
}

} // namespace

// How the grids count months in one calendar. A month is known by its index, year * 12
// + month - 1 in that calendar, so that index / 12 is its year in both. The days asked
// about lie between firstDay() and lastDay().
class PickerMonths {
public:
    virtual ~PickerMonths() = default;
    virtual QDate firstDay() const = 0;
    virtual QDate lastDay() const = 0;
    virtual int monthIndex(QDate day) const = 0;
    // The first day of month `index`, and its length in days.
    virtual QDate monthStart(int index) const = 0;
    virtual int monthLength(int index) const = 0;
    // The day's number in its month.
    virtual int dayNumber(QDate day) const = 0;
    int yearOf(QDate day) const { return monthIndex(day) / 12; }
};

namespace {

class GregorianMonths final : public PickerMonths {
public:
    QDate firstDay() const override { return QDate(1, 1, 1); }
    QDate lastDay() const override { return QDate(9999, 12, 31); }
    // March 1990 has the index 1990 * 12 + 3 - 1 = 23882. monthStart undoes it: 23882 / 12 is 1990
    // and 23882 % 12 + 1 is 3.
    int monthIndex(QDate day) const override { return day.year() * 12 + day.month() - 1; }
    QDate monthStart(int index) const override { return QDate(index / 12, index % 12 + 1, 1); }
    int monthLength(int index) const override { return monthStart(index).daysInMonth(); }
    int dayNumber(QDate day) const override { return day.day(); }
};

// Umm al-Qura months from the month-start table; a day outside it counts as the table's
// first or last.
class HijriMonths final : public PickerMonths {
public:
    QDate firstDay() const override { return HijriCalendar::firstCoveredDay(); }
    QDate lastDay() const override { return HijriCalendar::lastCoveredDay(); }
    int monthIndex(QDate day) const override
    {
        const HijriDate date = of(day);
        return date.year * 12 + date.month - 1;
    }
    QDate monthStart(int index) const override
    {
        // A month outside the table gives an invalid date here, and a length of 0 in monthLength.
        return HijriCalendar::toGregorian({index / 12, index % 12 + 1, 1}).value_or(QDate());
    }
    int monthLength(int index) const override
    {
        return HijriCalendar::monthLength(index / 12, index % 12 + 1).value_or(0);
    }
    int dayNumber(QDate day) const override { return of(day).day; }

    static HijriDate of(QDate day)
    {
        const QDate covered
            = std::clamp(day, HijriCalendar::firstCoveredDay(), HijriCalendar::lastCoveredDay());
        return HijriCalendar::fromGregorian(covered.year(), covered.month(), covered.day())
            .value_or(HijriDate {});
    }
};

const GregorianMonths kGregorianMonths;
const HijriMonths kHijriMonths;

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
    // The list is flat, so a valid parent has no rows. The row count is the same for each month,
    // blank cells included.
    return parent.isValid() ? 0 : kCells;
}

QVariant DatePickerDays::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // dayAt gives an invalid date for the cells before and after the shown month. Those are
    // answered first, so the switch further down can rely on a valid day.
    const QDate day = state_.dayAt(index.row());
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
        return state_.dayNumber(day);
    case LabelRole:
        return state_.dayLabel(day);
    case NameRole:
        return state_.dayName(day);
    case PickableRole:
        return state_.isPickable(day);
    case TodayRole:
        // The day is valid here, so an unset today, selection or focus equals none of the cells
        // and marks nothing.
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

void DatePickerDays::resetCells()
{
    // The cells stay and only their data changes, so a view keeps its delegates (and
    // the item that holds keyboard focus) across months.
    emit dataChanged(index(0), index(kCells - 1));
}

void DatePickerDays::refreshMarks()
{
    // Only the roles that can change while the month stays are named, so a view need not read the
    // numbers and names again.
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
    // Row 0 is the first year of the range in the shown calendar: with 1990 to 2024, row 34 is
    // 2024.
    const int year = state_.firstYear() + index.row();
    switch (role) {
    case YearRole:
        return year;
    case LabelRole:
        return state_.yearLabel(year);
    case SelectedRole:
        return year == state_.displayedYear();
    case CurrentRole:
        return year == state_.todayYear();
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

void DatePickerYears::resetCells()
{
    // A full reset, unlike in the day grid, because a new range or calendar can change the number
    // of rows.
    beginResetModel();
    endResetModel();
}

void DatePickerYears::refreshMarks()
{
    // Without rows the last index would be index(-1), which is not a valid end for dataChanged.
    if (rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1), {SelectedRole, CurrentRole, FocusedRole});
}

// ---- DatePickerDialogState

DatePickerDialogState::DatePickerDialogState(QObject *parent)
    : QObject(parent)
    , toolkit_(toolkitFor(languageCode_))
    , firstDayOfWeek_(DateFormat::firstDayOfWeek(languageCode_))
    , days_(*this)
    , years_(*this)
{
}

DatePickerDialogState::~DatePickerDialogState() = default;

void DatePickerDialogState::setLanguageCode(const QString &code)
{
    if (code == languageCode_ || code.isEmpty())
        return;
    // A valid typed day is written again in the new language's order and digits.
    const bool typedValid = inputMode_ && inputValid();
    // The old text had to be judged before this line: readInput takes the field order from
    // languageCode_, so from here on it reads the text in the new language's order.
    languageCode_ = code;
    toolkit_ = toolkitFor(languageCode_);
    firstDayOfWeek_ = DateFormat::firstDayOfWeek(languageCode_);
    if (typedValid) {
        // The text is written from selected_, which setInputText fills from each valid typed day,
        // and not converted from the old text.
        inputText_ = typedText(selected_);
    } else if (const TypedDate typed = readInput(); inputMode_ && typed.date) {
        // What was no day in the old order may be one in the new.
        selected_ = *typed.date;
        setFocus(selected_);
    }
    years_.resetCells();
    days_.resetCells();
    // Every text of every group is in the language.
    emit languageCodeChanged();
    emit selectionChanged();
    emit shownMonthChanged();
    emit focusMoved();
    emit inputChanged();
}

void DatePickerDialogState::setDayFilter(DayFilter *filter)
{
    if (filter == dayFilter_)
        return;
    // Otherwise a filter no longer in use would go on refreshing the cells.
    if (dayFilter_)
        disconnect(dayFilter_, nullptr, this, nullptr);
    dayFilter_ = filter;
    if (dayFilter_) {
        connect(dayFilter_, &DayFilter::changed, this, [this] {
            // Marks taken at this moment equal the current state, so publish refreshes the cells
            // and sends none of its change signals. inputChanged is emitted separately because the
            // filter also decides whether a typed day is accepted.
            publish(marks(), false);
            emit inputChanged();
        });
    }
    emit dayFilterChanged();
    publish(marks(), false);
    emit inputChanged();
}

// Starts a session: sets the range, then derives selection, focus, month and typed text from it,
// and publishes once at the end. An invalid first or last day leaves the whole state as it was,
// and ends given in reverse are swapped.
void DatePickerDialogState::reset(QDate initial, QDate first, QDate last, QDate today)
{
    if (!first.isValid() || !last.isValid())
        return;
    if (last < first)
        std::swap(first, last);
    const Marks before = marks();
    // The years are computed from the range and the calendar, both of which change below, so the
    // old values are kept to tell whether the year rows need a reset.
    const int yearsBefore = firstYear();
    const int countBefore = yearCount();
    first_ = first;
    last_ = last;
    today_ = today;
    // A range wholly outside the Hijri table makes the first shown day later than the last. The
    // Gregorian calendar takes over then, because the clamps below need their bounds in order.
    if (hijri() && firstShownDate() > lastShownDate())
        calendar_ = DateCalendar::Gregorian;
    // An invalid initial day gives way to today, and either is pulled into the range.
    QDate start = std::clamp(initial.isValid() ? initial : today, first_, last_);
    if (!start.isValid())
        start = first_;
    // The offered day nearest to the initial one is selected, whatever the calendar
    // shows; focus goes to the nearest day the calendar shows, which it usually is.
    QDate pick;
    for (qint64 distance = 0; !pick.isValid() && distance <= first_.daysTo(last_); ++distance) {
        // The later day is tried first at each distance: from 10 June the order is 10, 11, 9, 12,
        // 8. The start lies in the range, so distances up to the range's length reach each of its
        // days.
        for (const qint64 offset : {distance, -distance}) {
            const QDate candidate = start.addDays(offset);
            if (isOffered(candidate)) {
                pick = candidate;
                // This leaves the inner loop only; the outer one stops on its test of pick.
                break;
            }
        }
    }
    selected_ = pick;
    // A selected day that the calendar cannot show is moved to the nearest end of the shown range
    // before the search. With no offered day at all, selection and focus both stay empty.
    focused_ = pick.isValid() ? nearestPickable(clampToRange(pick)) : QDate();
    // Without a focus the grid still gets a month, that of the starting day.
    displayed_ = monthStartOf(focused_.isValid() ? focused_ : clampToRange(start));
    // Has to follow the line above, since displayedYear reads displayed_.
    focusedYear_ = displayedYear();
    mode_ = Mode::Days;
    if (inputMode_)
        inputText_ = typedText(selected_);
    inputErrorForced_ = false;
    if (firstYear() != yearsBefore || yearCount() != countBefore)
        years_.resetCells();
    publish(before, true);
}

// Counting that depends on the calendar goes through this object. Both candidates are constants
// that live as long as the program, so the reference stays valid, but a change of calendar_ makes
// it the wrong one.
const PickerMonths &DatePickerDialogState::months() const
{
    if (hijri())
        return kHijriMonths;
    return kGregorianMonths;
}

int DatePickerDialogState::monthIndex(QDate day) const
{
    return months().monthIndex(day);
}

QDate DatePickerDialogState::monthStartOf(QDate day) const
{
    return day.isValid() ? months().monthStart(monthIndex(day)) : QDate();
}

bool DatePickerDialogState::inShownMonth(QDate day) const
{
    // The end is exclusive: for February 2024, 1 February plus 29 days is 1 March, which is
    // already outside.
    return day.isValid() && displayed_.isValid() && day >= displayed_
        && day < displayed_.addDays(months().monthLength(monthIndex(displayed_)));
}

// Gives 0 while no month is shown, as displayedMonth does; real months are numbered 1 to 12.
int DatePickerDialogState::displayedYear() const
{
    return displayed_.isValid() ? monthIndex(displayed_) / 12 : 0;
}

int DatePickerDialogState::displayedMonth() const
{
    return displayed_.isValid() ? monthIndex(displayed_) % 12 + 1 : 0;
}

int DatePickerDialogState::dayNumber(QDate day) const
{
    return months().dayNumber(day);
}

int DatePickerDialogState::todayYear() const
{
    // The Hijri table turns a day outside it into its first or last day, which would mark a wrong
    // year as the current one. The 0 returned instead matches no row.
    if (!today_.isValid() || today_ < months().firstDay() || today_ > months().lastDay())
        return 0;
    return months().yearOf(today_);
}

// The start of the range cut to what the calendar can show; lastShownDate cuts the other end on
// its own. If the two do not overlap, the first comes after the last, which is what reset and
// setHijri test for.
QDate DatePickerDialogState::firstShownDate() const
{
    return first_.isValid() ? std::max(first_, months().firstDay()) : QDate();
}

QDate DatePickerDialogState::lastShownDate() const
{
    return last_.isValid() ? std::min(last_, months().lastDay()) : QDate();
}

// Looks at the range and the filter only, so reset can select a day that the Hijri table lacks.
// isPickable adds the calendar's limits. The filter is asked last, and only about days within the
// range.
bool DatePickerDialogState::isOffered(QDate day) const
{
    return day.isValid() && first_.isValid() && day >= first_ && day <= last_
        && (!dayFilter_ || dayFilter_->isEnabled(day));
}

bool DatePickerDialogState::isPickable(QDate day) const
{
    return isOffered(day) && day >= months().firstDay() && day <= months().lastDay();
}

QDate DatePickerDialogState::gridStart() const
{
    // Counts the cells before day 1. 1 June 2024 is a Saturday (6): with Monday (1) first, (6 - 1
    // + 7) % 7 = 5 and the grid starts on 27 May; with Sunday (7) first it is 6. Adding 7 keeps
    // the remainder from going negative.
    const int leading = (displayed_.dayOfWeek() - firstDayOfWeek_ + 7) % 7;
    return displayed_.addDays(-leading);
}

QDate DatePickerDialogState::dayAt(int index) const
{
    if (!displayed_.isValid() || index < 0 || index >= DatePickerDays::kCells)
        return {};
    const QDate day = gridStart().addDays(index);
    // Days of the neighbouring months become invalid dates, which the model shows as blank cells.
    return inShownMonth(day) ? day : QDate();
}

int DatePickerDialogState::focusedDayIndex() const
{
    // The focus can be in another month than the one shown, because showMonth leaves it in place
    // when the new month has no pickable day.
    if (!inShownMonth(focused_))
        return -1;
    return static_cast<int>(gridStart().daysTo(focused_));
}

int DatePickerDialogState::firstYear() const
{
    return first_.isValid() ? months().yearOf(firstShownDate()) : 0;
}

int DatePickerDialogState::lastYear() const
{
    return first_.isValid() ? months().yearOf(lastShownDate()) : 0;
}

int DatePickerDialogState::yearIndex(int year) const
{
    // The result is not limited to existing rows: a year before the range gives a negative index,
    // and one after it an index past the last row.
    return first_.isValid() ? year - firstYear() : -1;
}

int DatePickerDialogState::yearCount() const
{
    // Both ends count, so 1900 to 2024 makes 125 rows.
    return first_.isValid() ? lastYear() - firstYear() + 1 : 0;
}

bool DatePickerDialogState::canShowPreviousMonth() const
{
    // Months are compared, not days: if the range starts on 15 March, March has no previous month
    // even though its first days are outside the range.
    return first_.isValid() && monthIndex(displayed_) > monthIndex(firstShownDate());
}

bool DatePickerDialogState::canShowNextMonth() const
{
    return first_.isValid() && monthIndex(displayed_) < monthIndex(lastShownDate());
}

QDate DatePickerDialogState::clampToRange(QDate day) const
{
    if (!day.isValid() || !first_.isValid())
        return day;
    // std::clamp requires the first bound not to be after the second. reset and setHijri ensure it
    // by refusing the Hijri calendar for a range it cannot show.
    return std::clamp(day, firstShownDate(), lastShownDate());
}

QDate DatePickerDialogState::nearestPickable(QDate from) const
{
    if (!from.isValid() || !first_.isValid())
        return {};
    const QDate first = firstShownDate();
    const QDate last = lastShownDate();
    // Works outwards, the later day first at each distance. The callers pass a day already clamped
    // to the shown range, from which the range's length reaches both ends.
    for (qint64 distance = 0; distance <= first.daysTo(last); ++distance) {
        for (const qint64 offset : {distance, -distance}) {
            const QDate candidate = from.addDays(offset);
            if (isPickable(candidate))
                return candidate;
        }
        // Stops early once both directions have left the range; from the middle that happens after
        // about half the steps.
        if (from.addDays(distance) > last && from.addDays(-distance) < first)
            break;
    }
    return {};
}

// Tries the rest of the month first and turns back only when nothing there can be picked, unlike
// nearestPickable, which alternates. If the 15th is refused, the 16th to the end are tried, then
// the 14th down to the 1st.
QDate DatePickerDialogState::nearestPickableInMonth(QDate day) const
{
    const QDate start = monthStartOf(day);
    const QDate end = start.addDays(months().monthLength(monthIndex(day)) - 1);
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

void DatePickerDialogState::showMonth(int index, int preferredDay)
{
    // chooseYear limits only the year, so the month can still lie outside: December of the last
    // year, in a range that ends in June, becomes June.
    index = std::clamp(index, monthIndex(firstShownDate()), monthIndex(lastShownDate()));
    displayed_ = months().monthStart(index);
    // Day 31 carried into April becomes min(31, 30) = 30, which is 29 days after the first. The
    // month overlaps the shown range, so clamping the day afterwards keeps it in the same month.
    const QDate day = displayed_.addDays(std::min(preferredDay, months().monthLength(index)) - 1);
    // A month without a single pickable day is shown with focus left where it was.
    if (const QDate focus = nearestPickableInMonth(clampToRange(day)); focus.isValid())
        focused_ = focus;
}

// Moves focus and month together and sends no signal; the caller publishes. Whether the month
// changes has to be asked before the call, since afterwards the day is in the shown month by
// definition.
void DatePickerDialogState::setFocus(QDate day)
{
    focused_ = day;
    displayed_ = monthStartOf(day);
}

bool DatePickerDialogState::showMonthOffset(int months)
{
    const Marks before = marks();
    if (!first_.isValid())
        return false;
    // A jump past the end is shortened, not refused: twelve months with only five left moves five.
    // If nothing is left, the method returns false without a signal.
    const int target = std::clamp(monthIndex(displayed_) + months, monthIndex(firstShownDate()),
                                  monthIndex(lastShownDate()));
    if (target == monthIndex(displayed_))
        return false;
    // The day number comes from the current focus, so going from 31 March to April gives the 30th,
    // and the next step gives 30 May, not the 31st.
    showMonth(target, focused_.isValid() ? dayNumber(focused_) : 1);
    publish(before, true);
    return true;
}

bool DatePickerDialogState::moveFocus(int days)
{
    const Marks before = marks();
    if (!focused_.isValid() || days == 0)
        return false;
    const int step = days > 0 ? 1 : -1;
    const QDate first = firstShownDate();
    const QDate last = lastShownDate();
    // A week's step close to an end of the range lands on that end.
    const QDate target = clampToRange(focused_.addDays(days));
    QDate found;
    // Onwards first, over days that cannot be picked; then back towards the start.
    for (QDate day = target; day >= first && day <= last; day = day.addDays(step)) {
        // The focused day is passed over, or a step clamped back onto it at the end of the range
        // would count as a move.
        if (day != focused_ && isPickable(day)) {
            found = day;
            break;
        }
    }
    // Walks from the target back to the focus without reaching it. Seven days on from the 10th,
    // with the 17th and all later days refused, this tries the 16th down to the 11th. When the
    // target is the focus itself, the loop does not run.
    for (QDate day = target; !found.isValid() && day != focused_; day = day.addDays(-step)) {
        if (isPickable(day))
            found = day;
    }
    if (!found.isValid())
        return false;
    // Has to be asked before setFocus, which moves the shown month to the found day.
    const bool newMonth = !inShownMonth(found);
    setFocus(found);
    publish(before, newMonth);
    return true;
}

bool DatePickerDialogState::selectCell(int index)
{
    const Marks before = marks();
    const QDate day = dayAt(index);
    // A blank cell or an index outside the grid gives an invalid day, which is refused here along
    // with days that the filter takes out.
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
    // Paging can leave the focus in a month that is no longer shown; the second test keeps a key
    // press from selecting a day that is not on screen.
    if (!isPickable(focused_) || !inShownMonth(focused_))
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
    // The year grid opens on the year of the shown month, wherever an earlier visit left the
    // focus.
    focusedYear_ = displayedYear();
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
    // Large steps are cut to the range, so paging close to an end lands on the first or last year,
    // and a further step returns false.
    const int target = std::clamp(focusedYear_ + years, firstYear(), lastYear());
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
    year = std::clamp(year, firstYear(), lastYear());
    // Keeps the month and the day number where the new year allows it. For March 2024 the index is
    // 2024 * 12 + 3 - 1 = 24290; showMonth then pulls month and day into the range.
    showMonth(year * 12 + displayedMonth() - 1, focused_.isValid() ? dayNumber(focused_) : 1);
    focusedYear_ = displayedYear();
    mode_ = Mode::Days;
    publish(before, true);
}

void DatePickerDialogState::setHijri(bool on)
{
    const DateCalendar calendar = on ? DateCalendar::Hijri : DateCalendar::Gregorian;
    if (calendar == calendar_)
        return;
    const DateCalendar previous = calendar_;
    // The calendar is switched before the test because firstShownDate and lastShownDate depend on
    // it. If the new calendar shows no day of the range, the old one is put back and no signal is
    // sent.
    calendar_ = calendar;
    if (first_.isValid() && firstShownDate() > lastShownDate()) {
        calendar_ = previous;
        return;
    }
    if (first_.isValid()) {
        // The focused day stays where the calendar shows it; else the nearest one that
        // it shows takes the focus.
        const QDate anchor = clampToRange(focused_.isValid() ? focused_ : selected_);
        const QDate focus = anchor.isValid() ? nearestPickable(anchor) : QDate();
        if (focus.isValid())
            focused_ = focus;
        // With no pickable day the anchor's month is shown, and with no anchor either, the first
        // month of the range, so the grid has a month whenever there is a range.
        const QDate shown = focus.isValid() ? focus : anchor;
        displayed_ = shown.isValid() ? monthStartOf(shown) : monthStartOf(firstShownDate());
        focusedYear_ = displayedYear();
    }
    // The field takes the selected day in the calendar's typed form.
    if (inputMode_)
        inputText_ = typedText(selected_);
    inputErrorForced_ = false;
    years_.resetCells();
    days_.resetCells();
    // Every text of the grids and the field is the calendar's.
    emit calendarChanged();
    emit shownMonthChanged();
    emit focusMoved();
    emit inputChanged();
}

void DatePickerDialogState::setInputMode(bool on)
{
    if (on == inputMode_)
        return;
    const Marks before = marks();
    inputMode_ = on;
    if (on) {
        // Input mode always starts from the day view, so leaving it later does not bring the year
        // grid back.
        mode_ = Mode::Days;
        // Replaces text left over from an earlier visit with the selected day, or clears the field
        // when none is selected.
        inputText_ = typedText(selected_);
        inputErrorForced_ = false;
    }
    publish(before, false);
}

bool DatePickerDialogState::handleKey(int key, int modifiers, bool rightToLeft)
{
    // Returning false tells the caller that the key was not used, so it stays available for
    // typing.
    if (inputMode_)
        return false;
    return mode_ == Mode::Days ? handleDayKey(key, modifiers, rightToLeft)
                               : handleYearKey(key, rightToLeft);
}

// A key that belongs to the grid returns true even if nothing moved, so an arrow pressed at the
// end of the range still counts as handled. With Shift, the page keys move by twelve months
// instead of one.
bool DatePickerDialogState::handleDayKey(int key, int modifiers, bool rightToLeft)
{
    // In a right-to-left layout the next day is on the left: forward is -1, so the left key moves
    // by -(-1) = 1 day.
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
        // If the focused day cannot be selected, Enter confirms nothing, though the key still
        // counts as handled.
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
        moveYearFocus(-kYearPageRows * kYearColumns);
        return true;
    case Qt::Key_PageDown:
        moveYearFocus(kYearPageRows * kYearColumns);
        return true;
    case Qt::Key_Home:
        // The number of years is more than the distance to either end, so with the clamp in
        // moveYearFocus this reaches the first year from anywhere, and End the last.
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

// Written in the Gregorian calendar even while the grids show the Hijri one.
QString DatePickerDialogState::heading() const
{
    return selected_.isValid() ? formatDay(selected_, kHeadingSkeleton, languageCode_) : QString();
}

QString DatePickerDialogState::monthTitle() const
{
    if (!displayed_.isValid())
        return {};
    if (hijri()) {
        // The pattern prints no day, so the 1 only completes the date.
        return HijriCalendar::format({displayedYear(), displayedMonth(), 1}, u"MMMM y",
                                     HijriCalendar::languageOf(languageCode_));
    }
    return formatDay(displayed_, kMonthTitleSkeleton, languageCode_);
}

QStringList DatePickerDialogState::weekdayTexts(QStringView skeleton) const
{
    // 1 January 2024 was a Monday: day n of that week has dayOfWeek n.
    QStringList texts;
    for (int column = 0; column < 7; ++column) {
        // Weekdays run from 1 for Monday to 7 for Sunday. With Sunday first, column 0 gives (7 - 1
        // + 0) % 7 + 1 = 7 and column 1 gives 1.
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
    if (hijri()) {
        return HijriCalendar::format(HijriMonths::of(day), u"d",
                                     HijriCalendar::languageOf(languageCode_));
    }
    return formatDay(day, kDaySkeleton, languageCode_);
}

QString DatePickerDialogState::dayName(QDate day) const
{
    const QString gregorian = formatDay(day, kFullDateSkeleton, languageCode_);
    if (!hijri())
        return gregorian;
    // The Hijri day, then the Gregorian one it is.
    const QString separator = languageCode_ == u"ar" ? QStringLiteral("، ") : QStringLiteral(", ");
    return HijriCalendar::format(HijriMonths::of(day), u"d MMMM y",
                                 HijriCalendar::languageOf(languageCode_))
        + separator + gregorian;
}

QString DatePickerDialogState::yearLabel(int year) const
{
    if (hijri())
        return HijriCalendar::format({year, 1, 1}, u"y", HijriCalendar::languageOf(languageCode_));
    // The first of January stands for the whole year, as the skeleton asks only for the year.
    return formatDay(QDate(year, 1, 1), kYearSkeleton, languageCode_);
}

// ---- Input mode

QString DatePickerDialogState::typedText(QDate day) const
{
    if (!day.isValid())
        return {};
    const std::optional<QString> text
        = typedDateText(day, typedDateOrder(languageCode_, calendar_), calendar_);
    // A day that has no typed form in this calendar leaves the field empty.
    return text ? writtenInLanguage(*text, languageCode_) : QString();
}

QString DatePickerDialogState::inputHint() const
{
    QStringList fields;
    // The field order comes from the same call that readInput uses, so the hint shows the order in
    // which the text is read.
    for (const DateField field : typedDateOrder(languageCode_, calendar_)) {
        switch (field) {
        case DateField::Day:
            fields << toolkit_->dateInputDayHint();
            break;
        case DateField::Month:
            fields << toolkit_->dateInputMonthHint();
            break;
        case DateField::Year:
            fields << toolkit_->dateInputYearHint();
            break;
        }
    }
    return fields.join(u'/');
}

void DatePickerDialogState::setInputText(const QString &text)
{
    if (text == inputText_)
        return;
    const Marks before = marks();
    inputText_ = text;
    // Any edit withdraws the error that a failed pickInput forced, so the user can go on typing
    // without it.
    inputErrorForced_ = false;
    const TypedDate typed = readInput();
    bool newMonth = false;
    // Text that is not yet a valid day leaves the earlier selection, focus and month in place.
    if (typed.date) {
        selected_ = *typed.date;
        newMonth = !inShownMonth(selected_);
        setFocus(selected_);
    }
    publish(before, newMonth);
}

// Parses the text anew on each call and stores nothing, so inputError can use it as well as the
// methods that change the selection. Without a range no text gives a date.
TypedDate DatePickerDialogState::readInput() const
{
    if (!first_.isValid())
        return {};
    TypedDate typed = readTypedDate(inputText_, typedDateOrder(languageCode_, calendar_), calendar_,
                                    first_, last_);
    // A day the filter takes out cannot be typed either.
    if (typed.date && !isPickable(*typed.date))
        return {TypedDate::Fault::Range, std::nullopt};
    return typed;
}

// Tells whether the text is far enough along to be called wrong. With the year last, "5/3/19" may
// still grow and gives false, while "5/3/1990" gives true. A foreign character, a fourth number or
// a number too long for its field also gives true, since more typing cannot mend it.
bool DatePickerDialogState::inputComplete() const
{
    const DateFieldOrder order = typedDateOrder(languageCode_, calendar_);
    QList<int> lengths;
    bool inNumber = false;
    for (const QChar c : inputText_) {
        if (c.isDigit()) {
            // The first digit after anything else opens a new number; the digits that follow add
            // to its length.
            if (!inNumber)
                lengths.append(0);
            ++lengths.last();
            inNumber = true;
            continue;
        }
        inNumber = false;
        // Direction marks and the separators a date may be typed with.
        if (c.category() == QChar::Other_Format || c.isSpace()
            || QStringView(u"/-.\u060C\u060D").contains(c))
            continue;
        return true;
    }
    // Returning here for more than three numbers also keeps the index into the field order below
    // within its three entries.
    if (lengths.size() > 3)
        return true;
    for (qsizetype i = 0; i < lengths.size(); ++i) {
        if (lengths[i] > fieldWidth(order[std::size_t(i)]))
            return true;
    }
    // Only the last number needs its full width, because a following separator already shows that
    // the earlier ones are finished: one digit is enough for a day or month there.
    return lengths.size() == 3 && lengths[2] >= fieldWidth(order[2]);
}

QString DatePickerDialogState::shownDateText(QDate day) const
{
    if (hijri()) {
        return HijriCalendar::format(HijriMonths::of(day), kRangeDatePattern,
                                     HijriCalendar::languageOf(languageCode_));
    }
    return DateFormat::format(day.year(), day.month(), day.day(), kRangeDatePattern, languageCode_);
}

QString DatePickerDialogState::rangeText() const
{
    const QDate last = lastShownDate();
    const QString first = shownDateText(firstShownDate());
    // A range that ends today has its own wording, which names only the first day. The shown end
    // is compared, so a range that the calendar cuts short of today gets the wording with both
    // dates.
    if (last == today_) {
        return formatMessage(toolkit_->dateInputRangeToTodayPattern(), languageCode_,
                             {{u"first", first}}, Digits::OfTheLanguage);
    }
    return formatMessage(toolkit_->dateInputRangePattern(), languageCode_,
                         {{u"first", first}, {u"last", shownDateText(last)}},
                         Digits::OfTheLanguage);
}

QString DatePickerDialogState::inputError() const
{
    const TypedDate typed = readInput();
    if (typed.date || !first_.isValid())
        return {};
    // A date out of range is reported at once, while a format error waits until the text is
    // complete or a pick has failed.
    if (typed.fault == TypedDate::Fault::Range)
        return rangeText();
    // Forcing lifts both exceptions, so even an empty field gets the format message after a failed
    // pick.
    if (!inputErrorForced_ && (typed.fault == TypedDate::Fault::Empty || !inputComplete()))
        return {};
    return formatMessage(toolkit_->dateInputFormatPattern(), languageCode_,
                         {{u"format", inputHint()}}, Digits::OfTheLanguage);
}

bool DatePickerDialogState::pickInput()
{
    const TypedDate typed = readInput();
    if (!typed.date) {
        // Only the first failure changes what is shown, so repeated attempts on the same text send
        // no further signal.
        if (!inputErrorForced_) {
            inputErrorForced_ = true;
            emit inputChanged();
        }
        return false;
    }
    const Marks before = marks();
    selected_ = *typed.date;
    const bool newMonth = !inShownMonth(selected_);
    setFocus(selected_);
    publish(before, newMonth);
    // Comes after publish, so a listener that closes the dialog finds the selection already
    // announced.
    emit confirmed();
    return true;
}

// A copy of the values that publish compares. It has to be taken before the first change, or that
// change goes unannounced.
DatePickerDialogState::Marks DatePickerDialogState::marks() const
{
    return {first_,       last_, today_,     selected_,  focused_,         displayed_,
            focusedYear_, mode_, inputMode_, inputText_, inputErrorForced_};
}

// Called once, after all members are set, so a listener to any of these signals reads a finished
// state. The caller passes true for new cells when the shown month may have changed; otherwise
// only the marks are refreshed.
void DatePickerDialogState::publish(const Marks &before, bool newCells)
{
    if (newCells)
        days_.resetCells();
    else
        days_.refreshMarks();
    // Refreshes marks only; a change in the number of years needs resetCells from the caller
    // beforehand.
    years_.refreshMarks();
    const bool newRange = before.first != first_ || before.last != last_;
    // The mode first: a view that brings the year grid into view on the mode then
    // keeps the focused year in it.
    if (before.mode != mode_)
        emit modeChanged();
    // The field's text before the input mode, for the same reason: a view that selects
    // the text on the mode selects the new one. The range text names the range's ends
    // and today.
    if (newRange || before.today != today_ || before.inputText != inputText_
        || before.inputErrorForced != inputErrorForced_)
        emit inputChanged();
    if (before.inputMode != inputMode_)
        emit inputModeChanged();
    // Values are compared, so selecting the same day again sends no selectionChanged.
    if (before.selected != selected_)
        emit selectionChanged();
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
