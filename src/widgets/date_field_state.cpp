// The birth-date field's state object.
#include "widgets/date_field_state.h"

#include "l10n/l10n.h"
#include "time/app_clock.h"

namespace kestova {
namespace {

QDate calendarDay(const LocalDateTime &dateTime)
{
    return {static_cast<int>(dateTime.year()), dateTime.month(), dateTime.day()};
}

} // namespace

DateFieldState::DateFieldState(QObject *parent)
    : QObject(parent)
{
    connect(&context(), &LocalizationContext::localeChanged, this, &DateFieldState::changed);
}

QString DateFieldState::text() const
{
    return dateFieldText(_pickedDate, &context());
}

QDate DateFieldState::initialDate() const
{
    return calendarDay(_pickedDate.value_or(appNow()));
}

QDate DateFieldState::lastDate() const
{
    return calendarDay(appNow());
}

void DateFieldState::pick(int year, int month, int day)
{
    // The dialog offers only days the zone has, so midnight (or the first instant
    // after a gap at midnight) falls on the picked day.
    _pickedDate = LocalDateTime::fromFields(year, month, day);
    emit changed();
    emit datePicked(QDateTime::fromMSecsSinceEpoch(_pickedDate->microsecondsSinceEpoch() / 1000));
}

} // namespace kestova
