// What the date-picker dialog shows and how it moves: the range of days that may be
// picked, the selected day, the month on screen with its 6 x 7 grid of days, the year
// grid, the day (or year) that keyboard focus rests on, and every text of the dialog
// in the current language through CLDR. The dialog only lays this out.
//
// Days are calendar days (QDate, proleptic Gregorian) and never instants: the time
// zone has no say in which day a cell shows. A day may be picked when it lies inside
// [firstDate, lastDate] and the optional DayFilter lets it through.
#pragma once

#include "calendar/day_filter.h"

#include <QAbstractListModel>
#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

namespace kestova {

class DatePickerDialogState;

// The cells of the month on screen: always 42 (six weeks), starting on the language's
// first day of the week; cells outside the month are blank (day 0).
class DatePickerDays final : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role {
        DayRole = Qt::UserRole + 1, // day of the month, 0 for a blank cell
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

// One cell per year from the first date's year to the last date's.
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

public:
    enum class Mode { Days, Years };
    Q_ENUM(Mode)

    static constexpr int kYearColumns = 3;
    // Rows of the year grid that Page Up and Page Down move focus by.
    static constexpr int kYearPageRows = 4;

    explicit DatePickerDialogState(QObject *parent = nullptr);

    QString languageCode() const { return languageCode_; }
    void setLanguageCode(const QString &code);
    DayFilter *dayFilter() const { return dayFilter_; }
    void setDayFilter(DayFilter *filter);

    // Starts a new session: the range [first, last] (swapped when given backwards),
    // today's day for its mark, and the initial day, moved into the range and, when
    // the filter refuses it, to the nearest day it lets through. The initial day is
    // selected and focused and its month shown, in the day grid.
    void reset(QDate initial, QDate first, QDate last, QDate today);
    // The same with today's mark on the app clock's day.
    Q_INVOKABLE void reset(QDate initial, QDate first, QDate last);

    QDate firstDate() const { return first_; }
    QDate lastDate() const { return last_; }
    QDate today() const { return today_; }
    QDate selectedDate() const { return selected_; }
    QDate focusedDate() const { return focused_; }
    bool hasSelection() const { return selected_.isValid(); }
    int displayedYear() const { return displayed_.year(); }
    int displayedMonth() const { return displayed_.month(); }
    int focusedYear() const { return focusedYear_; }
    Mode mode() const { return mode_; }
    int yearColumns() const { return kYearColumns; }

    // Whether `day` may be picked.
    bool isPickable(QDate day) const;
    // The day in cell `index` of the grid on screen, or an invalid date for a blank.
    QDate dayAt(int index) const;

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
    int displayedYearIndex() const { return yearIndex(displayed_.year()); }
    int firstYear() const { return first_.year(); }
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
    // year, and Space, Return or Enter choose the focused year.
    Q_INVOKABLE bool handleKey(int key, int modifiers, bool rightToLeft);

signals:
    void languageCodeChanged();
    void dayFilterChanged();
    void selectionChanged();
    void shownMonthChanged();
    void focusMoved();
    void modeChanged();
    // Return or Enter picked the focused day: the dialog may close with it.
    void confirmed();

private:
    // The seven weekday texts in the given ICU skeleton, from the first day of the week.
    QStringList weekdayTexts(QStringView skeleton) const;
    static int monthIndex(QDate day) { return day.year() * 12 + day.month() - 1; }
    static QDate monthStart(int monthIndex);
    QDate gridStart() const;
    int yearIndex(int year) const;
    QDate clampToRange(QDate day) const;
    // The pickable day nearest to `day` inside its month: later days first.
    QDate nearestPickableInMonth(QDate day) const;
    void showMonth(int monthIndex, int preferredDay);
    void setFocus(QDate day);
    bool handleDayKey(int key, int modifiers, bool rightToLeft);
    bool handleYearKey(int key, bool rightToLeft);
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
    };
    Marks marks() const;
    // After any change: new cells when the month (or its texts) changed, new marks
    // otherwise, and the signal of each group that differs from `before`.
    void publish(const Marks &before, bool newCells);

    QString languageCode_ = QStringLiteral("en");
    int firstDayOfWeek_ = 7;
    QPointer<DayFilter> dayFilter_;
    QDate first_;
    QDate last_;
    QDate today_;
    QDate selected_;
    QDate focused_;
    QDate displayed_; // the first day of the month on screen
    int focusedYear_ = 0;
    Mode mode_ = Mode::Days;
    DatePickerDays days_;
    DatePickerYears years_;
};

} // namespace kestova
