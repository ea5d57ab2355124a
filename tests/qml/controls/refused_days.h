// The QML module KestovaTest of the controls' tests: a day filter they set.
#pragma once

#include "calendar/day_filter.h"

#include <QDate>
#include <QStringList>
#include <QtQml/qqml.h>

namespace kestova::testing {

// Refuses the days listed as ISO dates ("2024-03-06").
class RefusedDays : public kestova::DayFilter {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList days READ days WRITE setDays NOTIFY changed)

public:
    using DayFilter::DayFilter;

    QStringList days() const { return days_; }
    void setDays(const QStringList &days)
    {
        if (days == days_)
            return;
        days_ = days;
        emit changed();
    }
    bool isEnabled(QDate day) const override { return !days_.contains(day.toString(Qt::ISODate)); }

private:
    QStringList days_;
};

} // namespace kestova::testing
