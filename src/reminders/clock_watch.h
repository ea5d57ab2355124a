// The watch of the wall clock for code that sleeps on a timer of elapsed time until a
// moment of the wall clock: the timer does not see the clock set by hand, a resume from
// suspend (elapsed time stands still meanwhile) or a move to another time zone, and
// would stay aimed at the wrong moment. Once a minute, and at once when the machine
// resumes, the wall clock is held against the monotonic clock and the zone against the
// last one seen; either moving is reported, and the owner aims again.
//
// Choices worth knowing:
// - Only the minute's timer runs between checks: no reading in between, no busy wait.
// - The resume comes from a ResumeSource (logind's PrepareForSleep(false) on the system
//   bus, see sleep_watch.h); without one the minute's check still finds a resume, up to
//   a minute late.
#pragma once

// moc 6.4 cannot parse <compare>, which the clock's header brings in; it reads the
// classes below without it.
#ifndef Q_MOC_RUN
#include "time/clock.h"
#endif

#include <QByteArray>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <functional>

namespace kestova {

// Tells when the machine woke from suspend or hibernation.
class ResumeSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Begins to listen, once; the watch calls it when it starts, so that a source that
    // must reach a bus does so only then (never on the way to a window's first frame).
    virtual void listen() { }

signals:
    void resumed();
};

// What code that wakes at moments of the wall clock reads of the machine; each has the
// real one by default.
struct ReminderEnvironment {
    Clock clock {};
    // Milliseconds of a clock that moves at a steady pace and stands still during
    // suspend (CLOCK_MONOTONIC).
    std::function<std::int64_t()> monotonicMs {};
    // The name of the local time zone.
    std::function<QByteArray()> zoneId {};
    // Resumes from suspend; none: only the minute's check sees them. Must outlive the
    // watch.
    ResumeSource *resume = nullptr;
};

class ClockWatch : public QObject {
    Q_OBJECT
public:
    // A wall clock that strayed this far from the elapsed time is taken as set.
    static constexpr std::chrono::seconds jumpTolerance {5};
    static constexpr std::chrono::minutes checkEvery {1};

    explicit ClockWatch(ReminderEnvironment environment, QObject *parent = nullptr);

    // The environment with the real clocks filled in where none was handed in.
    const ReminderEnvironment &environment() const { return environment_; }

    // Takes the readings the next check compares with, and checks from now on.
    void start();
    // Compares with the last readings and keeps the new ones; moved() when the wall
    // clock strayed from the elapsed time by more than jumpTolerance or the zone changed.
    void check();
    // Takes the readings anew (after an aim made from a fresh reading of the clock).
    void remember();

signals:
    void moved();

private:
    ReminderEnvironment environment_;
    QTimer minute_;
    std::int64_t wallAtCheck_ = 0; // microseconds
    std::int64_t monotonicAtCheck_ = 0; // milliseconds
    QByteArray zoneAtCheck_;
};

} // namespace kestova
