// The clock one engine's views read "now" from: the system's in the window, a test's own
// in a view test. provideViewServices gives each engine one; the objects QML makes (the
// page states, the live countdown) read it from their engine as they are made.
#pragma once

#include "time/clock.h"

#include <QObject>

namespace kestova {

class ViewClock final : public QObject {
    Q_OBJECT

public:
    explicit ViewClock(Clock clock, QObject *parent = nullptr);

    const Clock &clock() const { return clock_; }

    // The clock provided to the engine `object` lives in, for an object QML made, from
    // its classBegin() on; none stops the program with a line that names ViewClock.
    static Clock of(const QObject &object);

private:
    Clock clock_;
};

} // namespace kestova
