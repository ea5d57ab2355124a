// Takes the days the local time zone skipped out of the date picker.
#include "calendar/skipped_days_filter.h"

#include "time/local_date_time.h"

namespace kestova {

bool SkippedDaysFilter::isEnabled(QDate day) const
{
    return LocalDateTime::dayExists(day.year(), day.month(), day.day());
}

} // namespace kestova

#include "moc_skipped_days_filter.cpp"
