// The state of the "More about this date" card: the birth date last shown, the day
// chosen for "Age on a date" if any, and every line of the card as a finished text in
// the current language. Each getter computes its line from the clock at the moment it
// is read; nothing computed is kept. The one change signal fires on each show() (also
// of the same date again, as the live countdown hands it once a second), on a pick or
// a return to today, and when the language changes, so every line re-reads at once.
// The language and the clock are its engine's, taken once as QML makes it.
#pragma once

#include "datepicker/date_picker_dialog_state.h"
#include "time/clock.h"
#include "time/local_date_time.h"

#include <QDate>
#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QStringList>
#include <QtQml/qqml.h>

#include <optional>

namespace kestova {

class LocalizationContext;

class AgeDetailsState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

    Q_PROPERTY(bool hasBirthDate READ hasBirthDate NOTIFY changed)
    // "35 years, 10 months, 6 days" in the Umm al-Qura calendar, or "" where the birth
    // date or today lies outside its table, or before a birth date.
    Q_PROPERTY(QString hijriAge READ hijriAge NOTIFY changed)
    // The whole months, weeks, days and hours lived: four lines ("408 months"), or none.
    Q_PROPERTY(QStringList totals READ totals NOTIFY changed)
    // The next three milestones from today on, one line each ("13,000 days on 21 July
    // 2025"), or none.
    Q_PROPERTY(QStringList milestones READ milestones NOTIFY changed)
    // The day picked for "Age on a date", and its two lines: "On 1 January 2030: 39
    // years, 9 months, 27 days" and "14,547 days after the birth date"; "" while none is.
    Q_PROPERTY(bool hasChosenDay READ hasChosenDay NOTIFY changed)
    Q_PROPERTY(QString ageOnChosenDay READ ageOnChosenDay NOTIFY changed)
    Q_PROPERTY(QString daysToChosenDay READ daysToChosenDay NOTIFY changed)

public:
    explicit AgeDetailsState(QObject *parent = nullptr);

    // Takes the engine's language and clock; an engine without them stops the program
    // with a line that names the missing one.
    void classBegin() override;
    void componentComplete() override { }

    // Shows the lines of a birth on `day` (at its local midnight); an invalid day clears
    // them. Another day than the one shown forgets the chosen day; the same day keeps it
    // and only reads the clock again. Emits changed().
    Q_INVOKABLE void show(QDate day);
    // Readies the date dialog's state for an opening, with the clock read once: from the
    // birth date to the last day the card takes (31 December 2200), opening on the chosen
    // day, or today while none is chosen, today marked. Nothing without a birth date.
    Q_INVOKABLE void prepareDialog(kestova::DatePickerDialogState *dialog);
    // Keeps the day selected in the dialog as the chosen day. Emits changed().
    Q_INVOKABLE void takePick(const kestova::DatePickerDialogState *dialog);
    // Forgets the chosen day. Emits changed().
    Q_INVOKABLE void backToToday();

    bool hasBirthDate() const { return birth_.has_value(); }
    QString hijriAge() const;
    QStringList totals() const;
    QStringList milestones() const;
    bool hasChosenDay() const { return birth_ && chosenDay_.isValid(); }
    QString ageOnChosenDay() const;
    QString daysToChosenDay() const;

signals:
    void changed();

private:
    QDate today() const;

    const LocalizationContext *context_ = nullptr;
    Clock clock_;
    // Local midnight of the birth date (or the first instant of that day).
    std::optional<LocalDateTime> birth_;
    QDate chosenDay_;
};

} // namespace kestova
