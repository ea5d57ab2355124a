// A rule that takes single days out of the date picker on top of its first and last
// date, e.g. the days the local time zone skipped. The picker asks it for every day
// it shows and asks again when the rule says it changed.
#pragma once

#include <QDate>
#include <QObject>

namespace kestova {

class DayFilter : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    ~DayFilter() override;

    // Whether `day` (a valid date inside the picker's range) may be picked.
    virtual bool isEnabled(QDate day) const = 0;

signals:
    // The answer for some day changed.
    void changed();
};

} // namespace kestova
