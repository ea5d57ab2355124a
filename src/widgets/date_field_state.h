// The birth-date field's state: the day last picked in the dialog (local midnight of
// that day), the field's text in the current language, the three days the dialog opens
// with, and the filter that keeps days the local zone skipped out of the dialog.
#pragma once

#include "calendar/skipped_days_filter.h"
#include "time/local_date_time.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQml/qqml.h>

#include <optional>

namespace kestova {

class DateFieldState : public QObject {
    Q_OBJECT
    QML_ELEMENT

    // "5 March, 1990" in the current language, or "No Date Chosen"; follows the language.
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(bool hasPickedDate READ hasPickedDate NOTIFY changed)
    Q_PROPERTY(kestova::DayFilter *dayFilter READ dayFilter CONSTANT)

public:
    explicit DateFieldState(QObject *parent = nullptr);

    QString text() const;
    bool hasPickedDate() const { return _pickedDate.has_value(); }
    DayFilter *dayFilter() { return &filter_; }

    // The dialog's days, read from the clock when asked: it opens on the picked day, or
    // today while none is picked, and offers 1 January 1900 to today.
    Q_INVOKABLE QDate initialDate() const;
    Q_INVOKABLE QDate firstDate() const { return {1900, 1, 1}; }
    Q_INVOKABLE QDate lastDate() const;

    // A day picked in the dialog (month 1..12): keeps its local midnight, then emits
    // datePicked with it. Picking the same day again emits again.
    Q_INVOKABLE void pick(int year, int month, int day);

signals:
    void changed();
    // Local midnight of the picked day.
    void datePicked(const QDateTime &date);

private:
    std::optional<LocalDateTime> _pickedDate;
    SkippedDaysFilter filter_;
};

} // namespace kestova
