// What the date picker's state tests share: dates printed as ISO dates, a day filter
// that refuses the days it holds, and the dialog of the birth-date field.
#pragma once

#include "datepicker/date_picker_dialog_state.h"

#include <QDate>
#include <QSet>
#include <QString>

#include <initializer_list>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QDate &date, std::ostream *out)
{
    *out << (date.isValid() ? date.toString(Qt::ISODate).toStdString() : "invalid");
}
QT_END_NAMESPACE

namespace kestova::testing {

// Refuses the days it holds.
class RefusedDays final : public DayFilter {
public:
    explicit RefusedDays(std::initializer_list<QDate> days)
        : refused_(days)
    {
    }
    bool isEnabled(QDate day) const override { return !refused_.contains(day); }
    void refuse(QDate day)
    {
        refused_.insert(day);
        emit changed();
    }

private:
    QSet<QDate> refused_;
};

// The dialog of the birth-date field: 1 January 1900 up to today.
struct PickerFixture {
    explicit PickerFixture(QDate initial, QDate first = QDate(1900, 1, 1),
                           QDate last = QDate(2024, 3, 15), QString language = QStringLiteral("en"))
    {
        state.setLanguageCode(language);
        state.reset(initial, first, last, last);
    }
    DatePickerDialogState state;
};

} // namespace kestova::testing
