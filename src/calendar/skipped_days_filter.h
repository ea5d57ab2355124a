// The day filter of the birth-date field: a day on which the local time zone has no
// instant at all (the zone moved across the date line and skipped it) cannot be
// anyone's birthday there, so the picker offers it no more than a day after today.
#pragma once

#include "calendar/day_filter.h"

namespace kestova {

class SkippedDaysFilter final : public DayFilter {
    Q_OBJECT

public:
    using DayFilter::DayFilter;

    // False for a day the process's local zone skipped, read from the zone at every call.
    bool isEnabled(QDate day) const override;
};

} // namespace kestova
