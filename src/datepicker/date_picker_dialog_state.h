// What the date-picker dialog shows and how it moves: the range of days that may be
// picked, the selected day, the month on screen with its 6 x 7 grid of days, the year
// grid, the day (or year) that keyboard focus rests on, and every text of the dialog
// in the current language through CLDR. The dialog only lays this out.
//
// Days are calendar days (QDate, proleptic Gregorian) and never instants: the time
// zone has no say in which day a cell shows. A day may be picked when it lies inside
// [firstDate, lastDate] and the optional DayFilter lets it through.
//
// The grids count months in the Gregorian calendar or, with `hijri`, in the Umm al-Qura
// one over its month-start table, whose days are then the only ones shown. In input
// mode the day is typed instead, in the language's numeric order for the calendar. Either
// way the day picked is a Gregorian QDate.
#pragma once

#include "calendar/day_filter.h"
#include "datepicker/typed_date.h"

#include <QAbstractListModel>
#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

namespace kestova {

class DatePickerDialogState;
class PickerMonths;
class ToolkitLocalizations;

// The cells of the month on screen: always 42 (six weeks), starting on the language's
// first day of the week (each day in the column of its weekday, in either calendar);
// cells outside the month are blank (day 0).
class DatePickerDays final : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role {
        DayRole = Qt::UserRole + 1, // day of the month in the calendar, 0 for a blank cell
        LabelRole, // the day's number in the language's digits
        NameRole, // the full date, for assistive technology
        PickableRole,
        TodayRole,
        SelectedRole,
        FocusedRole,
    };
    Q_ENUM(Role)

    static constexpr int kCells = 42;

    explicit DatePickerDays(const DatePickerDialogState &state, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // For the state: the month changed (new days), or only marks changed.
    void resetCells();
    void refreshMarks();

private:
    const DatePickerDialogState &state_;
};

// One cell per year of the calendar from the first day shown to the last.
class DatePickerYears final : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role {
        YearRole = Qt::UserRole + 1,
        LabelRole,
        SelectedRole, // the year on screen in the day grid
        CurrentRole, // today's year
        FocusedRole,
    };
    Q_ENUM(Role)

    explicit DatePickerYears(const DatePickerDialogState &state, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void resetCells();
    void refreshMarks();

private:
    const DatePickerDialogState &state_;
};

class DatePickerDialogState : public QObject {
    Q_OBJECT
    // Inputs.
    Q_PROPERTY(
        QString languageCode READ languageCode WRITE setLanguageCode NOTIFY languageCodeChanged)
    Q_PROPERTY(
        kestova::DayFilter *dayFilter READ dayFilter WRITE setDayFilter NOTIFY dayFilterChanged)

    // Each group of properties has its own signal, so that a move of keyboard focus
    // does not make the views read (and CLDR format) the texts it leaves alone.
    Q_PROPERTY(QStringList weekdayInitials READ weekdayInitials NOTIFY languageCodeChanged)
    Q_PROPERTY(QStringList weekdayNames READ weekdayNames NOTIFY languageCodeChanged)

    // The day picked so far.
    Q_PROPERTY(QDate selectedDate READ selectedDate NOTIFY selectionChanged)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY selectionChanged)
    Q_PROPERTY(QString heading READ heading NOTIFY selectionChanged)

    // The month on screen.
    Q_PROPERTY(QString monthTitle READ monthTitle NOTIFY shownMonthChanged)
    Q_PROPERTY(bool canShowPreviousMonth READ canShowPreviousMonth NOTIFY shownMonthChanged)
    Q_PROPERTY(bool canShowNextMonth READ canShowNextMonth NOTIFY shownMonthChanged)
    // The year cell to bring into view.
    Q_PROPERTY(int displayedYearIndex READ displayedYearIndex NOTIFY shownMonthChanged)

    // Where keyboard focus rests: a cell of `days` (-1 when the focused day is not on
    // screen) and a cell of `years`.
    Q_PROPERTY(int focusedDayIndex READ focusedDayIndex NOTIFY focusMoved)
    Q_PROPERTY(QString focusedDayName READ focusedDayName NOTIFY focusMoved)
    Q_PROPERTY(int focusedYearIndex READ focusedYearIndex NOTIFY focusMoved)
    Q_PROPERTY(QString focusedYearLabel READ focusedYearLabel NOTIFY focusMoved)

    Q_PROPERTY(Mode mode READ mode NOTIFY modeChanged)
    // The year grid's columns: the view lays the years out in as many, and the keys
    // move focus by rows of as many.
    Q_PROPERTY(int yearColumns READ yearColumns CONSTANT)

    Q_PROPERTY(kestova::DatePickerDays *days READ days CONSTANT)
    Q_PROPERTY(kestova::DatePickerYears *years READ years CONSTANT)

    // The calendar of the grids and of the typed date: Umm al-Qura when true.
    Q_PROPERTY(bool hijri READ hijri WRITE setHijri NOTIFY calendarChanged)
    // Whether the day is typed in a field rather than picked in a grid.
    Q_PROPERTY(bool inputMode READ inputMode WRITE setInputMode NOTIFY inputModeChanged)
    // The field's hint: the language's numeric date for the calendar ("mm/dd/yyyy").
    Q_PROPERTY(QString inputHint READ inputHint NOTIFY inputChanged)
    Q_PROPERTY(QString inputText READ inputText WRITE setInputText NOTIFY inputChanged)
    // What is wrong with the typed date, once it is plainly wrong or was offered as it
    // is; empty otherwise.
    Q_PROPERTY(QString inputError READ inputError NOTIFY inputChanged)
    // The typed date is a day that may be picked.
    Q_PROPERTY(bool inputValid READ inputValid NOTIFY inputChanged)

public:
    enum class Mode { Days, Years };
    Q_ENUM(Mode)

    static constexpr int kYearColumns = 3;
    // Rows of the year grid that Page Up and Page Down move focus by.
    static constexpr int kYearPageRows = 4;

    explicit DatePickerDialogState(QObject *parent = nullptr);
    ~DatePickerDialogState() override;

    QString languageCode() const { return languageCode_; }
    void setLanguageCode(const QString &code);
    DayFilter *dayFilter() const { return dayFilter_; }
    void setDayFilter(DayFilter *filter);

    // Starts a new session: the range [first, last] (swapped when given backwards),
    // today's day for its mark, and the initial day, moved into the range and, when
    // the filter refuses it, to the nearest day it lets through. The initial day is
    // selected and focused and its month shown, in the day grid; in input mode the
    // field holds it. The calendar and the input mode stay as they were, except that a
    // range the Hijri table does not reach is shown in Gregorian months.
    Q_INVOKABLE void reset(QDate initial, QDate first, QDate last, QDate today);

    QDate firstDate() const { return first_; }
    QDate lastDate() const { return last_; }
    QDate today() const { return today_; }
    QDate selectedDate() const { return selected_; }
    QDate focusedDate() const { return focused_; }
    bool hasSelection() const { return selected_.isValid(); }
    // The year and month (1..12) on screen, in the calendar shown.
    int displayedYear() const;
    int displayedMonth() const;
    int focusedYear() const { return focusedYear_; }
    Mode mode() const { return mode_; }
    int yearColumns() const { return kYearColumns; }
    DateCalendar calendar() const { return calendar_; }
    bool hijri() const { return calendar_ == DateCalendar::Hijri; }
    // Shows the grids in Hijri or Gregorian months, on the month of the focused day (or
    // of the nearest day shown). Refused (nothing changes) when the Hijri table holds no
    // day of the range.
    void setHijri(bool on);
    bool inputMode() const { return inputMode_; }
    // Into input mode the field takes the selected day; out of it, the grid shows the
    // day typed, which is selected as soon as it is valid.
    void setInputMode(bool on);

    // Whether `day` may be picked in the calendar shown: inside the range, let through by
    // the filter and, in Hijri, inside the table.
    bool isPickable(QDate day) const;
    // The first and last day the grids show: the range, held to the table in Hijri.
    QDate firstShownDate() const;
    QDate lastShownDate() const;
    // The day in cell `index` of the grid on screen, or an invalid date for a blank.
    QDate dayAt(int index) const;
    // The day's number in its month, in the calendar shown.
    int dayNumber(QDate day) const;
    // Today's year in the calendar shown (0 when the calendar does not reach it).
    int todayYear() const;

    QString heading() const;
    QString monthTitle() const;
    QStringList weekdayInitials() const;
    QStringList weekdayNames() const;
    QString focusedDayName() const;
    QString focusedYearLabel() const;
    QString dayLabel(QDate day) const;
    QString dayName(QDate day) const;
    QString yearLabel(int year) const;
    // 1 = Monday .. 7 = Sunday.
    int firstDayOfWeek() const { return firstDayOfWeek_; }

    int focusedDayIndex() const;
    int focusedYearIndex() const { return yearIndex(focusedYear_); }
    int displayedYearIndex() const { return yearIndex(displayedYear()); }
    int firstYear() const;
    int lastYear() const;
    int yearCount() const;
    bool canShowPreviousMonth() const;
    bool canShowNextMonth() const;

    DatePickerDays *days() { return &days_; }
    DatePickerYears *years() { return &years_; }

    // Day grid. Each returns whether anything moved.
    // Shows the month `months` away (clamped to the range) and focuses its day with
    // the focused day's number, or the nearest pickable day of that month.
    Q_INVOKABLE bool showMonthOffset(int months);
    // Moves focus by `days` (1: next day, 7: next week), passing over days that cannot
    // be picked and stopping at the ends of the range; the month follows the focus.
    Q_INVOKABLE bool moveFocus(int days);
    Q_INVOKABLE bool selectCell(int index);
    bool selectFocused();

    // Year grid.
    Q_INVOKABLE void showYears();
    Q_INVOKABLE void showDays();
    bool moveYearFocus(int years);
    // Shows `year` in the day grid, in the month on screen (moved into the range),
    // with focus as showMonthOffset places it.
    Q_INVOKABLE void chooseYear(int year);
    void chooseFocusedYear() { chooseYear(focusedYear_); }

    // A key (a Qt::Key, with its Qt::KeyboardModifiers) pressed on the grid of the
    // current mode; Left and Right follow the reading direction. Returns whether the
    // key belongs to the grid, also when it moves nothing at the end of the range.
    // In the day grid the arrows move focus by a day or a week, Page Up and Page Down
    // by a month (a year with Shift), Space selects the focused day and Return or Enter
    // selects it and emits confirmed(); in the year grid the arrows move by a year or a
    // row, Page Up and Page Down by four rows, Home and End to the first and last
    // year, and Space, Return or Enter choose the focused year. In Hijri a month and a
    // year are Hijri ones. In input mode no key is the grids'.
    Q_INVOKABLE bool handleKey(int key, int modifiers, bool rightToLeft);

    // Input mode.
    QString inputHint() const;
    QString inputText() const { return inputText_; }
    // Takes the field's text as typed; a valid day is selected and its month shown.
    void setInputText(const QString &text);
    QString inputError() const;
    bool inputValid() const { return readInput().date.has_value(); }
    // Enter or OK in input mode: a valid typed day is selected and confirmed(), as
    // Return in the grid confirms; otherwise the error shows, also for a text not yet
    // complete, and nothing is picked.
    Q_INVOKABLE bool pickInput();

signals:
    void languageCodeChanged();
    void dayFilterChanged();
    void selectionChanged();
    void shownMonthChanged();
    void focusMoved();
    void modeChanged();
    void calendarChanged();
    void inputModeChanged();
    void inputChanged();
    // Return or Enter picked the focused day (or the typed one): the dialog may close
    // with it.
    void confirmed();

private:
    // The seven weekday texts in the given ICU skeleton, from the first day of the week.
    QStringList weekdayTexts(QStringView skeleton) const;
    // The months of the calendar shown.
    const PickerMonths &months() const;
    int monthIndex(QDate day) const;
    // The first day of the month holding `day`, and whether `day` is in the month shown.
    QDate monthStartOf(QDate day) const;
    bool inShownMonth(QDate day) const;
    QDate gridStart() const;
    int yearIndex(int year) const;
    // Inside the session's range and let through by the filter, whatever the calendar.
    bool isOffered(QDate day) const;
    // The shown day nearest to `day`.
    QDate clampToRange(QDate day) const;
    // The pickable day nearest to `from`, searching outwards, the later day first.
    QDate nearestPickable(QDate from) const;
    // The pickable day nearest to `day` inside its month: later days first.
    QDate nearestPickableInMonth(QDate day) const;
    void showMonth(int monthIndex, int preferredDay);
    void setFocus(QDate day);
    bool handleDayKey(int key, int modifiers, bool rightToLeft);
    bool handleYearKey(int key, bool rightToLeft);
    // `day` in the typed form of the language and calendar, in the language's digits
    // (in Arabic with the direction marks of its numeric dates); empty when the calendar
    // has no such day.
    QString typedText(QDate day) const;
    TypedDate readInput() const;
    // Whether typing on cannot make the text a date: all three fields typed in full,
    // one too long, a fourth one, or a character no date has.
    bool inputComplete() const;
    QString rangeText() const;
    QString shownDateText(QDate day) const;
    // What the signals of the groups are about, to tell which of them a change touched.
    struct Marks {
        QDate first;
        QDate last;
        QDate today;
        QDate selected;
        QDate focused;
        QDate displayed;
        int focusedYear;
        Mode mode;
        bool inputMode;
        QString inputText;
        bool inputErrorForced;
    };
    Marks marks() const;
    // After any change: new cells when the month (or its texts) changed, new marks
    // otherwise, and the signal of each group that differs from `before`.
    void publish(const Marks &before, bool newCells);

    QString languageCode_ = QStringLiteral("en");
    // The toolkit's texts in the language: the hints and the error patterns.
    std::unique_ptr<ToolkitLocalizations> toolkit_;
    int firstDayOfWeek_ = 7;
    QPointer<DayFilter> dayFilter_;
    QDate first_;
    QDate last_;
    QDate today_;
    QDate selected_;
    QDate focused_;
    QDate displayed_; // the first day of the month on screen, in the calendar shown
    int focusedYear_ = 0;
    Mode mode_ = Mode::Days;
    DateCalendar calendar_ = DateCalendar::Gregorian;
    bool inputMode_ = false;
    QString inputText_;
    // Enter or OK offered a text that is not a valid day: its error shows until it is
    // edited.
    bool inputErrorForced_ = false;
    DatePickerDays days_;
    DatePickerYears years_;
};

} // namespace kestova
