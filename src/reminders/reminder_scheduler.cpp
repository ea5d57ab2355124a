// The running app's reminders: one aim of the precise timer at a time.
#include "reminders/reminder_scheduler.h"

#include <QTimeZone>

#include <algorithm>
#include <ctime>

namespace kestova {

namespace {

// Sends due reminders and keeps one wake aimed at the next due moment. Starting, an update, the
// minute's check and the wake itself all lead to run(), which sends, records what was taken in the
// book, and aims again. The clock readings that run() or a quiet check stores are what the next
// check compares against. Each aim takes a new generation number, by which an older wake is known
// to be stale.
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
    // Started after run(), which stores the first clock readings; a check before that would
    // compare against zeros.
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
    // Wall time gained minus elapsed time gained, in milliseconds: a one-hour suspend between
    // checks gives about 3,600,000, far over the 5,000 allowed. Either sign counts, so a clock set
    // back is caught too.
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
    remember();
    const LocalDateTime now = environment_.clock.now();
    const QList<SavedPerson> people = people_();
    const ReminderChoices choices = book_.choices();
    // Read from the book at each call, so nextDueMoment() below sees the occasions the loop has
    // just marked.
    const auto sent = [this](const OccasionKey &key) { return book_.wasSent(key); };
    bool refused = false;
    const QDate today(int(now.year()), now.month(), now.day());
    for (const Occasion &occasion : dueOccasions(people, choices, now, sent)) {
        if (refused || !notifier_.notify(reminderNotification(occasion, today, language_()))) {
            // The service is missing or failing: the rest wait for the retry too.
            refused = true;
            continue;
        }
        book_.markSent(occasion.key, now);
    }

    // Raised even when no new aim follows, so that a wake still pending from before does nothing.
    ++generation_;
    std::optional<LocalDateTime> target = nextDueMoment(people, choices, now, sent);
    if (refused) {
        const LocalDateTime retry
            = now.add(std::chrono::duration_cast<std::chrono::microseconds>(retryAfter).count());
        if (!target || retry.isBefore(*target))
            target = retry;
    }
    aimedAt_ = target;
    if (target) {
        // Rounded up to whole milliseconds: 1,500 microseconds become 2. Rounding down could wake
        // just before the moment, with nothing due yet.
        const std::int64_t untilMs = (target->difference(now) + 999) / 1000;
        const std::int64_t longestMs
            = std::chrono::duration_cast<std::chrono::milliseconds>(longestWait).count();
        const std::uint64_t generation = generation_;
        // A past target waits 0, and one three days off waits 24 hours, after which run() finds it
        // still ahead and aims again.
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
