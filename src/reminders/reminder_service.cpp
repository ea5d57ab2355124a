// One pass of the service over the store, the aim between passes and the wait for a
// window to let go of the settings.
#include "reminders/reminder_service.h"

#include "l10n/locale_resolution.h"
#include "launch/launch.h"
#include "models/people_book.h"
#include "providers/general_settings_provider.h"
#include "providers/storage/store.h"
#include "providers/storage/wait_for.h"
#include "reminders/occasions.h"
#include "reminders/reminder_book.h"
#include "reminders/reminder_scheduler.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace kestova {

namespace {

using storage::waitFor;

enum class Opened { Yes, HeldByAnother, Failed };

// Opens `name` at once, trying again while another process holds its lock and the
// deadline has not passed. On failure `why` says what went wrong.
Opened openBox(storage::Store &store, const QString &name, const QDeadlineTimer &deadline,
               QString *why)
{
    const LockedOpening opening = openWaitingForLock(
        [&store, &name] { return store.openBox(name, storage::Store::Opening::Now); }, deadline);
    *why = opening.why;
    switch (opening.outcome) {
    case LockedOpening::Outcome::Opened:
        return Opened::Yes;
    case LockedOpening::Outcome::Held:
    case LockedOpening::Outcome::Stopped:
        return Opened::HeldByAnother;
    case LockedOpening::Outcome::Failed:
        break;
    }
    return Opened::Failed;
}

QString languageCode(const GeneralSettings &settings, const SystemLocales &system)
{
    const QString stored = settings.currentLanguage();
    const QLocale locale = resolveLocale(stored.isEmpty() ? std::nullopt : std::optional(stored),
                                         system.preferredLocales());
    return QLocale::languageToCode(locale.language());
}

QString unreadable(const QString &folder, const QString &why)
{
    return QStringLiteral("Kestova cannot send reminders: its settings in %1 cannot be read: %2")
        .arg(folder, why);
}

} // namespace

ReminderService::ReminderService(Parts parts, QObject *parent)
    : QObject(parent)
    , parts_(std::move(parts))
    , clockWatch_(parts_.environment)
    , lockWatch_(QDir(parts_.folder).filePath(GeneralSettings::boxName + QStringLiteral(".lock")))
{
    if (!parts_.systemLocales)
        parts_.systemLocales = std::make_shared<QtSystemLocales>();
    connect(&clockWatch_, &ClockWatch::moved, this, &ReminderService::pass);
    connect(&lockWatch_, &LockFileWatch::closed, this, &ReminderService::onLockClosed);
}

ReminderService::~ReminderService() = default;

void ReminderService::start()
{
    clockWatch_.start();
    pass();
}

void ReminderService::stop()
{
    if (inPass_)
        stopping_ = true;
    else
        leave(0);
}

void ReminderService::afterPass(std::function<void()> action)
{
    if (inPass_)
        afterPass_.push_back(std::move(action));
    else
        action();
}

void ReminderService::onLockClosed()
{
    // A close during a pass is the pass's own, or a start that lost to it.
    if (inPass_ || finished_)
        return;
    if (!lockWatch_.held())
        pass();
}

void ReminderService::pass()
{
    if (finished_)
        return;
    if (inPass_) {
        again_ = true;
        return;
    }
    inPass_ = true;
    const Outcome outcome = runPass();
    // The pass's own closes of the lock file, and those of starts that lost to it.
    lockWatch_.discardPending();
    inPass_ = false;
    for (const std::function<void()> &action : std::exchange(afterPass_, {}))
        action();
    if (outcome == Outcome::Leave) {
        leave(leaveStatus_, leaveWhy_);
        return;
    }
    if (outcome == Outcome::Held && !lockWatch_.held())
        again_ = true; // let go between the try and the look
    emit passed();
    if (stopping_) {
        leave(0);
        return;
    }
    if (std::exchange(again_, false))
        QMetaObject::invokeMethod(this, &ReminderService::pass, Qt::QueuedConnection);
}

ReminderService::Outcome ReminderService::runPass()
{
    const auto leaving = [this](int status, const QString &why = {}) {
        leaveStatus_ = status;
        leaveWhy_ = why;
        return Outcome::Leave;
    };
    const QString &folder = parts_.folder;
    // Nothing saved (any more): nothing to remind of.
    if (!QFileInfo(folder).isDir())
        return leaving(0);
    // Before the lock is tried: a window that takes it now is seen when it lets go.
    lockWatch_.arm();

    QString why;
    storage::Store store;
    store.setDirectory(folder);
    const Opened settingsOpened = openBox(store, GeneralSettings::boxName, QDeadlineTimer(0), &why);
    if (settingsOpened == Opened::HeldByAnother) {
        // A window runs and sends: the service waits for it to close.
        waiting_ = true;
        ++generation_;
        aimedAt_.reset();
        if (!lockWatch_.arm(&why))
            return leaving(1,
                           QStringLiteral("Kestova cannot send reminders: it cannot wait "
                                          "for the running app: %1")
                               .arg(why));
        return Outcome::Held;
    }
    waiting_ = false;
    if (settingsOpened == Opened::Failed)
        return leaving(1, unreadable(folder, why));
    const QDeadlineTimer others(boxWait);
    for (const QString &name : {PeopleBook::boxName, ReminderBook::boxName}) {
        if (openBox(store, name, others, &why) != Opened::Yes)
            return leaving(1, unreadable(folder, why));
    }

    const Clock &clock = clockWatch_.environment().clock;
    const LocalDateTime time = clock.now();
    const QDate today(int(time.year()), time.month(), time.day());
    const GeneralSettings settings(store);
    const PeopleBook people(store.box(PeopleBook::boxName), today);
    ReminderBook reminders(store.box(ReminderBook::boxName));
    const ReminderChoices choices = reminders.choices();
    const auto close = [&store] {
        waitFor(store.closeBox(ReminderBook::boxName));
        waitFor(store.closeBox(PeopleBook::boxName));
        waitFor(store.closeBox(GeneralSettings::boxName));
    };
    if (!choices.enabled || !choices.whenClosed) {
        close();
        return leaving(0);
    }
    reminders.forgetSentBefore(time);

    const QList<SavedPerson> everyone = people.people().values();
    const auto sent = [&reminders](const OccasionKey &key) { return reminders.wasSent(key); };
    const std::vector<Occasion> due = dueOccasions(everyone, choices, time, sent);
    bool refused = false;
    if (!due.empty()) {
        const QString language = languageCode(settings, *parts_.systemLocales);
        std::vector<ReminderNotification> notifications;
        notifications.reserve(due.size());
        for (const Occasion &occasion : due)
            notifications.push_back(reminderNotification(occasion, today, language));
        const std::vector<bool> shown
            = parts_.send ? parts_.send(notifications) : std::vector<bool>(due.size(), false);
        for (std::size_t i = 0; i < due.size(); ++i) {
            if (i < shown.size() && shown[i])
                reminders.markSent(due[i].key, time);
            else
                refused = true;
        }
    }
    // The answers may have taken a while: the next moment is found from now.
    const LocalDateTime now = clock.now();
    std::optional<LocalDateTime> target = nextDueMoment(everyone, choices, now, sent);
    if (refused) {
        const LocalDateTime retry = now.add(
            std::chrono::duration_cast<std::chrono::microseconds>(ReminderScheduler::retryAfter)
                .count());
        if (!target || retry.isBefore(*target))
            target = retry;
    }
    // What was sent is recorded in the file before the lock goes.
    close();
    aim(target, now);
    return Outcome::Aimed;
}

void ReminderService::aim(const std::optional<LocalDateTime> &target, const LocalDateTime &now)
{
    ++generation_;
    aimedAt_ = target;
    if (!target || parts_.timer == nullptr)
        return;
    const std::int64_t untilMs = (target->difference(now) + 999) / 1000;
    const std::int64_t longestMs
        = std::chrono::duration_cast<std::chrono::milliseconds>(ReminderScheduler::longestWait)
              .count();
    const std::uint64_t generation = generation_;
    parts_.timer->wakeAfter(
        std::chrono::milliseconds(std::clamp<std::int64_t>(untilMs, 0, longestMs)), this,
        [this, generation] {
            if (generation == generation_)
                pass();
        });
}

void ReminderService::leave(int status, const QString &why)
{
    if (std::exchange(finished_, true))
        return;
    ++generation_;
    aimedAt_.reset();
    emit finished(status, why);
}

} // namespace kestova

#include "moc_reminder_service.cpp"
