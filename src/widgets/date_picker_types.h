// The date picker's C++ state and its models, seen from QML.
#pragma once

#include "calendar/date_picker_state.h"
#include "calendar/day_filter.h"

#include <QtQml/qqml.h>

namespace kestova {

struct DatePickerStateForeign {
    Q_GADGET
    QML_FOREIGN(kestova::DatePickerState)
    QML_NAMED_ELEMENT(DatePickerState)
};

struct DayFilterForeign {
    Q_GADGET
    QML_FOREIGN(kestova::DayFilter)
    QML_NAMED_ELEMENT(DayFilter)
    QML_UNCREATABLE("Day filters are made in C++.")
};

struct DatePickerDaysForeign {
    Q_GADGET
    QML_FOREIGN(kestova::DatePickerDays)
    QML_ANONYMOUS
};

struct DatePickerYearsForeign {
    Q_GADGET
    QML_FOREIGN(kestova::DatePickerYears)
    QML_ANONYMOUS
};

} // namespace kestova
