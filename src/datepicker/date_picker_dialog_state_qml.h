// The date-picker dialog's state, its models and the day filters, seen from QML.
#pragma once

#include "calendar/day_filter.h"
#include "datepicker/date_picker_dialog_state.h"

#include <QtQml/qqml.h>

namespace kestova {

struct DatePickerDialogStateForeign {
    Q_GADGET
    QML_FOREIGN(kestova::DatePickerDialogState)
    QML_NAMED_ELEMENT(DatePickerDialogState)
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
