// The birth-date field's state: the day last picked in the dialog, the field's text in
// the current language, and the session it starts in the dialog's state (the range
// from 1 January 1900 to today, the day it opens on, and the filter that keeps days
// the local zone skipped out of it). The language and the clock are its engine's, taken
// once as QML makes it.
#pragma once

#include "calendar/skipped_days_filter.h"
#include "datepicker/date_picker_dialog_state.h"
#include "time/clock.h"
#include "time/local_date_time.h"

#include <QDate>
#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqml.h>

#include <optional>

namespace kestova {

class LocalizationContext;

class DateFieldState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

    // "5 March, 1990" in the current language, or "No Date Chosen"; follows the language.
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(bool hasPickedDate READ hasPickedDate NOTIFY changed)
    // The picked day, or an invalid date while none is.
    Q_PROPERTY(QDate pickedDate READ pickedDate NOTIFY changed)

public:
    explicit DateFieldState(QObject *parent = nullptr);

    // Takes the engine's language and clock; an engine without them stops the program
    // with a line that names the missing one.
    void classBegin() override;
    void componentComplete() override { }

    QString text() const;
    bool hasPickedDate() const { return _pickedDate.has_value(); }
    QDate pickedDate() const;

    // Shows `day` as picked without a pick in the dialog (a saved person opened or
    // edited); an invalid day clears the field. Emits changed() only, not datePicked.
    Q_INVOKABLE void setPickedDate(QDate day);

    // Starts a session in the dialog's state, with the clock read once: 1 January 1900
    // to today, opening on the picked day, or today while none is picked.
    Q_INVOKABLE void prepareDialog(kestova::DatePickerDialogState *dialog);
    // Keeps the day selected in the dialog, then emits datePicked with it. Taking the
    // same day again emits again.
    Q_INVOKABLE void takePick(const kestova::DatePickerDialogState *dialog);

signals:
    void changed();
    void datePicked(QDate day);

private:
    const LocalizationContext *context_ = nullptr;
    Clock clock_;
    // Local midnight of the picked day.
    std::optional<LocalDateTime> _pickedDate;
    SkippedDaysFilter filter_;
};

} // namespace kestova
