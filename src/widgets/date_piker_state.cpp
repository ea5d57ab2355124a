// The birth-date field's state object.
#include "widgets/date_piker_state.h"

#include "l10n/l10n.h"
#include "time/app_clock.h"

namespace kestova {
namespace {

QDate calendarDay(const LocalDateTime &dateTime)
{
    return {static_cast<int>(dateTime.year()), dateTime.month(), dateTime.day()};
}

} // namespace

DatePikerState::DatePikerState(QObject *parent)
    : QObject(parent)
{
    connect(&context(), &LocalizationContext::localeChanged, this, &DatePikerState::changed);
}

QString DatePikerState::text() const
{
    return dateFieldText(_pickedDate, &context());
}

QDate DatePikerState::initialDate() const
{
    return calendarDay(_pickedDate.value_or(appNow()));
}

QDate DatePikerState::lastDate() const
{
    return calendarDay(appNow());
}

void DatePikerState::pick(int year, int month, int day)
{
    // The dialog offers only days the zone has, so midnight (or the first instant
    // after a gap at midnight) falls on the picked day.
    _pickedDate = LocalDateTime::fromFields(year, month, day);
    emit changed();
    emit datePicked(QDateTime::fromMSecsSinceEpoch(_pickedDate->microsecondsSinceEpoch() / 1000));
}

} // namespace kestova
