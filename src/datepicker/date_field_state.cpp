// The birth-date field's state object.
#include "datepicker/date_field_state.h"

#include "datepicker/date_field_text.h"
#include "datepicker/date_picker_dialog_state.h"
#include "l10n/l10n.h"
#include "l10n/l10n_qml.h"
#include "qml/qml_provided.h"
#include "time/view_clock.h"

namespace kestova {
namespace {

// Keeps the picked day as a local date and time and trades plain calendar days with the dialog's
// state. QML calls classBegin first, which supplies the language for the text and the clock for
// the range. prepareDialog then opens a session and takePick reads its result back.
QDate calendarDay(const LocalDateTime &dateTime)
{
    return {static_cast<int>(dateTime.year()), dateTime.month(), dateTime.day()};
}

} // namespace

DateFieldState::DateFieldState(QObject *parent)
    : QObject(parent)
{
}

void DateFieldState::classBegin()
{
    context_ = &providedToEngineOf<L10nSingleton>(*this, "L10n").localization();
    clock_ = ViewClock::of(*this);
    connect(context_, &LocalizationContext::localeChanged, this, &DateFieldState::changed);
}

QString DateFieldState::text() const
{
    return dateFieldText(_pickedDate, context_);
}

QDate DateFieldState::pickedDate() const
{
    return _pickedDate ? calendarDay(*_pickedDate) : QDate();
}

void DateFieldState::setPickedDate(QDate day)
{
    std::optional<LocalDateTime> picked;
    if (day.isValid())
        picked = LocalDateTime::fromFields(day.year(), day.month(), day.day());
    // The same day again, or clearing an empty field, ends here without a signal.
    if (picked == _pickedDate)
        return;
    _pickedDate = picked;
    emit changed();
}

void DateFieldState::prepareDialog(DatePickerDialogState *dialog)
{
    if (dialog == nullptr)
        return;
    const LocalDateTime now = clock_.now();
    const QDate today = calendarDay(now);
    // The filter goes in before reset, because reset picks the opening day among those the filter
    // leaves.
    dialog->setDayFilter(&filter_);
    // One reading of the clock gives both the default day and the upper limit, so midnight cannot
    // fall between them.
    dialog->reset(calendarDay(_pickedDate.value_or(now)), QDate(1900, 1, 1), today, today);
}

void DateFieldState::takePick(const DatePickerDialogState *dialog)
{
    if (dialog == nullptr || !dialog->hasSelection())
        return;
    const QDate day = dialog->selectedDate();
    // The dialog offers only days the zone has, so midnight (or the first instant
    // after a gap at midnight) falls on the picked day.
    _pickedDate = LocalDateTime::fromFields(day.year(), day.month(), day.day());
    emit changed();
    emit datePicked(day);
}

} // namespace kestova
