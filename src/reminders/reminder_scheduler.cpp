// The running app's reminders: one aim of the precise timer at a time.
#include "reminders/reminder_scheduler.h"

#include <QTimeZone>

#include <algorithm>
#include <ctime>

namespace kestova {

namespace {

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

ReminderScheduler::ReminderScheduler(ReminderBook &book, PeopleSource people, Notifier &notifier,
                                     WakeTimer &timer, LanguageSource language,
                                     Environment environment, QObject *parent)
    : QObject(parent)
    , book_(book)
    , people_(std::move(people))
    , notifier_(notifier)
    , timer_(timer)
    , language_(std::move(language))
    , environment_(std::move(environment))
{
    if (!environment_.monotonicMs)
        environment_.monotonicMs = steadyMs;
    if (!environment_.zoneId)
        environment_.zoneId = systemZone;
    watch_.setInterval(std::chrono::minutes(1));
    connect(&watch_, &QTimer::timeout, this, &ReminderScheduler::checkClock);
}

void ReminderScheduler::start()
{
    book_.forgetSentBefore(environment_.clock.now());
    run();
    watch_.start();
}

void ReminderScheduler::update()
{
    run();
}

void ReminderScheduler::checkClock()
{
    const std::int64_t wall = environment_.clock.now().microsecondsSinceEpoch();
    const std::int64_t monotonic = environment_.monotonicMs();
    const QByteArray zone = environment_.zoneId();
    const std::int64_t strayMs = (wall - wallAtCheck_) / 1000 - (monotonic - monotonicAtCheck_);
    const bool jumped = std::abs(strayMs)
        > std::chrono::duration_cast<std::chrono::milliseconds>(jumpTolerance).count();
    if (jumped || zone != zoneAtCheck_)
        run();
    else
        remember();
}

void ReminderScheduler::remember()
{
    wallAtCheck_ = environment_.clock.now().microsecondsSinceEpoch();
    monotonicAtCheck_ = environment_.monotonicMs();
    zoneAtCheck_ = environment_.zoneId();
}

void ReminderScheduler::run()
{
    if (sending_) {
        runAgain_ = true;
        return;
    }
    remember();
    const LocalDateTime now = environment_.clock.now();
    const auto sent = [this](const OccasionKey &key) { return book_.wasSent(key); };
    const std::vector<Occasion> due = dueOccasions(people_(), book_.choices(), now, sent);
    unsent_.assign(due.begin(), due.end());
    sendingSince_ = now;
    sendNext();
}

void ReminderScheduler::sendNext()
{
    if (unsent_.empty()) {
        aim(false);
        return;
    }
    sending_ = true;
    const LocalDateTime &now = sendingSince_;
    const QDate today(int(now.year()), now.month(), now.day());
    notifier_.notify(reminderNotification(unsent_.front(), today, language_()), this,
                     [this](bool shown) { answered(shown); });
}

void ReminderScheduler::answered(bool shown)
{
    if (!shown) {
        // The service is missing or failing: the rest wait for the retry too.
        unsent_.clear();
        aim(true);
        return;
    }
    book_.markSent(unsent_.front().key, sendingSince_);
    unsent_.pop_front();
    sendNext();
}

void ReminderScheduler::aim(bool refused)
{
    sending_ = false;
    if (std::exchange(runAgain_, false)) {
        run();
        return;
    }
    // The answers may have taken a while: the next moment is found from now.
    const LocalDateTime now = environment_.clock.now();
    const auto sent = [this](const OccasionKey &key) { return book_.wasSent(key); };
    ++generation_;
    std::optional<LocalDateTime> target = nextDueMoment(people_(), book_.choices(), now, sent);
    if (refused) {
        const LocalDateTime retry
            = now.add(std::chrono::duration_cast<std::chrono::microseconds>(retryAfter).count());
        if (!target || retry.isBefore(*target))
            target = retry;
    }
    aimedAt_ = target;
    if (target) {
        const std::int64_t untilMs = (target->difference(now) + 999) / 1000;
        const std::int64_t longestMs
            = std::chrono::duration_cast<std::chrono::milliseconds>(longestWait).count();
        const std::uint64_t generation = generation_;
        timer_.wakeAfter(std::chrono::milliseconds(std::clamp<std::int64_t>(untilMs, 0, longestMs)),
                         this, [this, generation] {
                             if (generation == generation_)
                                 run();
                         });
    }
    emit rearmed();
}

} // namespace kestova

#include "moc_reminder_scheduler.cpp"
