// The minute's check of the wall clock and the zone, and the check at resume.
#include "reminders/clock_watch.h"

#include <QTimeZone>

#include <cstdlib>
#include <ctime>

namespace kestova {

namespace {

// Finds steps of the wall clock by comparing how far it and the monotonic clock have each advanced
// since the last reading, and compares the zone's name alongside. start() takes the first
// readings; from then on the timer and the resume signal both lead to check(). Each check replaces
// the readings, so slow drift does not add up from one check to the next.
std::int64_t steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

QByteArray systemZone()
{
    // localtime_r reads the zone once; a new one is read only through tzset().
    ::tzset();
    return QTimeZone::systemTimeZoneId();
}

} // namespace

ClockWatch::ClockWatch(ReminderEnvironment environment, QObject *parent)
    : QObject(parent)
    , environment_(std::move(environment))
{
    if (!environment_.monotonicMs)
        environment_.monotonicMs = steadyMs;
    if (!environment_.zoneId)
        environment_.zoneId = systemZone;
    minute_.setInterval(checkEvery);
    connect(&minute_, &QTimer::timeout, this, &ClockWatch::check);
    if (environment_.resume != nullptr)
        connect(environment_.resume, &ResumeSource::resumed, this, &ClockWatch::check);
}

void ClockWatch::start()
{
    remember();
    minute_.start();
    if (environment_.resume != nullptr)
        environment_.resume->listen();
}

void ClockWatch::check()
{
    const std::int64_t wall = environment_.clock.now().microsecondsSinceEpoch();
    const std::int64_t monotonic = environment_.monotonicMs();
    const QByteArray zone = environment_.zoneId();
    // Wall time is in microseconds, hence the division. Set ahead by 10 s during a 60 s interval,
    // it gives 70000 - 60000 = 10000 ms, beyond the 5000 allowed.
    const std::int64_t strayMs = (wall - wallAtCheck_) / 1000 - (monotonic - monotonicAtCheck_);
    const bool jumped = std::abs(strayMs)
        > std::chrono::duration_cast<std::chrono::milliseconds>(jumpTolerance).count();
    const bool zoneChanged = zone != zoneAtCheck_;
    // Stored before moved() is emitted, so that newer readings a slot takes with remember() are
    // not overwritten.
    wallAtCheck_ = wall;
    monotonicAtCheck_ = monotonic;
    zoneAtCheck_ = zone;
    if (jumped || zoneChanged)
        emit moved();
}

void ClockWatch::remember()
{
    wallAtCheck_ = environment_.clock.now().microsecondsSinceEpoch();
    monotonicAtCheck_ = environment_.monotonicMs();
    zoneAtCheck_ = environment_.zoneId();
}

} // namespace kestova

#include "moc_clock_watch.cpp"
