// The running app's reminders: one aim of the precise timer at a time.
#include "reminders/reminder_scheduler.h"

#include <algorithm>

namespace kestova {

// Each round, run() collects what is due and sendNext() offers the first of it to the notifier.
// answered() records a shown reminder and moves on to the next, and aim() sets the timer once the
// queue is empty or one was refused. The wake calls run() again, as do update() and a moved clock.
// While sending_ is true a round is under way, and a further request only sets runAgain_.
ReminderScheduler::ReminderScheduler(ReminderBook &book, PeopleSource people, Notifier &notifier,
                                     WakeTimer &timer, LanguageSource language,
                                     Environment environment, QObject *parent)
    : QObject(parent)
    , book_(book)
    , people_(std::move(people))
    , notifier_(notifier)
    , timer_(timer)
    , language_(std::move(language))
    , clockWatch_(std::move(environment))
{
    connect(&clockWatch_, &ClockWatch::moved, this, &ReminderScheduler::run);
}

void ReminderScheduler::start()
{
    book_.forgetSentBefore(clockWatch_.environment().clock.now());
    run();
    clockWatch_.start();
}

void ReminderScheduler::update()
{
    run();
}

void ReminderScheduler::run()
{
    // A second round now would find the reminder still awaiting its answer unrecorded, and replace
    // the queue that answered() is about to pop from.
    if (sending_) {
        runAgain_ = true;
        return;
    }
    clockWatch_.remember();
    const LocalDateTime now = clockWatch_.environment().clock.now();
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
    // Set before notify(), so that an answer given within the call finds the state complete.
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
    // Recorded before the next one goes out: a later round asks wasSent() and leaves this one out.
    book_.markSent(unsent_.front().key, sendingSince_);
    unsent_.pop_front();
    sendNext();
}

void ReminderScheduler::aim(bool refused)
{
    sending_ = false;
    // A request kept back wins even over a refusal: the fresh round offers the unrecorded
    // reminders again at once, without the retry's wait.
    if (std::exchange(runAgain_, false)) {
        run();
        return;
    }
    // The answers may have taken a while: the next moment is found from now.
    const LocalDateTime now = clockWatch_.environment().clock.now();
    const auto sent = [this](const OccasionKey &key) { return book_.wasSent(key); };
    // Raised even when there turns out to be no target, so that a wake still pending from the
    // earlier aim finds another number and does nothing.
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
        // Microseconds rounded up to whole milliseconds, so the wake does not come before the
        // moment: 1500 becomes 2, and 2000 stays 2. A target already past gives a negative number,
        // which the clamp turns into 0. A target three days ahead wakes after 24 hours, finds
        // nothing due and aims again.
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
