// The timing of the live countdown: while it is on, it asks its view to refresh once
// just after each whole second of the clock, so the seconds the view computes from the
// clock tick in step with it. The view owns it, and with it every pending wake.
#pragma once

// moc 6.4 cannot parse <compare>, which the clock's header brings in; it needs none of
// these types to read the class.
#ifndef Q_MOC_RUN
#include "time/clock.h"
#include "time/wake_timer.h"
#endif

#include <QObject>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

namespace kestova {

class LiveCountdown : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool live READ isLive NOTIFY liveChanged)

public:
    // How long after a whole second a wake aims: the timer runs on the monotonic clock
    // and the countdown reads the wall clock, which may be slewed against it.
    static constexpr std::chrono::milliseconds kWakeMargin {1};

    // The views make theirs with their engine's clock (ViewLiveCountdown).
    LiveCountdown(Clock clock, std::shared_ptr<WakeTimer> timer, QObject *parent = nullptr);

    bool isLive() const { return isLive_; }

    // A press of the toggle. Turning it on refreshes at once and starts a handler that
    // waits for each next whole second and refreshes, for as long as the countdown stays
    // on. Turning it off ends every running handler at its next wake, without a refresh.
    // Off and on again before the handler woke refreshes at once and leaves that one
    // handler to carry on: however fast the presses come (a held key repeats them), at
    // most one wake is ever waiting. The view may go in answer to liveChanged.
    Q_INVOKABLE void toggle();

signals:
    void liveChanged();
    // The view recomputes what it shows from the clock.
    void refreshDue();

protected:
    // For a countdown that learns its clock after it was made, before its first toggle.
    void setClock(Clock clock) { clock_ = std::move(clock); }

private:
    // False when this object was destroyed during the refresh.
    bool refresh(std::int64_t second);
    void waitForNextSecond();
    void wake();

    Clock clock_;
    std::shared_ptr<WakeTimer> timer_;
    bool isLive_ = false;
    // The whole second (since the epoch) that the last refresh showed.
    std::optional<std::int64_t> shownSecond_;
    bool waiting_ = false; // a handler's wake is pending
};

} // namespace kestova
