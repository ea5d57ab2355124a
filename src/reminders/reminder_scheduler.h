// Reminders while the app runs: sends what is due, then sleeps on one precise timer
// until the next occasion's moment, and starts over when the people or the choices
// change. The timer counts elapsed time, so a change of the wall clock (set by hand, or
// a resume from suspend, which the elapsed time does not see) or of the time zone would
// leave it aimed at the wrong moment: a ClockWatch looks once a minute and at each
// resume, and either moving re-aims it.
//
// The notifier answers later (a service may take seconds, or never answer before its
// timeout): the due reminders go out one after the other, each once the one before was
// shown, and the timer is aimed once the last has answered. A change meanwhile is taken
// up after that, so that nothing is sent twice and the window never waits.
#pragma once

#include "models/saved_person.h"
#include "reminders/clock_watch.h"
#include "reminders/notifier.h"
#include "reminders/reminder_book.h"
#include "time/clock.h"
#include "time/wake_timer.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>

namespace kestova {

class ReminderScheduler : public QObject {
    Q_OBJECT
public:
    using Environment = ReminderEnvironment;
    using PeopleSource = std::function<QList<SavedPerson>()>;
    // "ar" or "en": the language the texts are made in when they are sent.
    using LanguageSource = std::function<QString()>;

    // How soon a reminder the notification service did not take is tried again.
    static constexpr std::chrono::minutes retryAfter {15};
    // The longest single wait: a far occasion is aimed at in steps.
    static constexpr std::chrono::hours longestWait {24};

    // Everything handed in must outlive the scheduler.
    ReminderScheduler(ReminderBook &book, PeopleSource people, Notifier &notifier, WakeTimer &timer,
                      LanguageSource language, Environment environment = {},
                      QObject *parent = nullptr);

    // Forgets year-old records, sends what is due, aims the timer and starts the watch
    // of the clock.
    void start();
    // The people or the choices changed: sends what is now due and aims again.
    void update();
    // The watch's check, which the minute's timer and a resume run: aims again when the
    // wall clock jumped or the zone changed since the last check.
    void checkClock() { clockWatch_.check(); }

    // The moment the timer is aimed at; nothing while no occasion is ahead.
    std::optional<LocalDateTime> aimedAt() const { return aimedAt_; }

signals:
    // The timer was aimed again (at aimedAt()).
    void rearmed();

private:
    void run();
    void sendNext();
    void answered(bool shown);
    void aim(bool refused);

    ReminderBook &book_;
    PeopleSource people_;
    Notifier &notifier_;
    WakeTimer &timer_;
    LanguageSource language_;
    ClockWatch clockWatch_;
    std::uint64_t generation_ = 0; // a wake of an earlier aim does nothing
    // The due reminders not sent yet, the first of them awaiting its answer while sending_.
    std::deque<Occasion> unsent_;
    // The moment they were found due, recorded with each.
    LocalDateTime sendingSince_ = LocalDateTime::fromMicrosecondsSinceEpoch(0);
    bool sending_ = false;
    bool runAgain_ = false; // asked to run while sending: once the answers are in
    std::optional<LocalDateTime> aimedAt_;
};

} // namespace kestova
