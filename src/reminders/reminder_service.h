// The session's reminder service without its bus: the reminders of the closed app, for
// as long as the session lasts. It holds the settings only for a pass (read the people
// and the choices, send what is due, record it, find the next moment), then closes them
// and sleeps on one precise timer until that moment, with the clock watched once a
// minute and at each resume. The window sends while it runs and the service while no
// window does: the store's lock says which.
//
// Lock order, each taken only while the one before it is held and let go in reverse:
//   1. the service's own run lock (RunLock), for its whole life;
//   2. general_settings, 3. people, 4. reminders: for one pass only.
// The window takes general_settings first too and holds it while it runs, so the two
// never wait on each other in a circle, and a window that starts during a pass waits for
// that pass alone (its start tries again for 5 s; a pass takes well under that, see
// kServiceAnswerTimeout).
//
// Choices worth knowing:
// - A pass that finds general_settings locked leaves everything to the window and
//   watches its lock file (LockFileWatch, armed before the lock is tried, so no close is
//   missed); once a close leaves the lock free it passes again and reads everything the
//   window changed. The watch stays armed between passes, so a window that came and went
//   while the service slept (new people, another time) is read at its close as well.
//   What the window sent is in the store before its lock goes: nothing is sent twice.
// - people and reminders are waited for briefly after general_settings: a window that
//   is closing lets go of general_settings before its other boxes.
// - It leaves (finished) when a pass finds reminders off or "whenClosed" off, when the
//   settings folder is gone, on stop(), and with status 1 when the store cannot be read.
// - A reminder the notification service did not take is tried again after
//   ReminderScheduler::retryAfter, as the window does.
// - Nothing a pass would have to wait for runs during it: a wake, a clock move or a
//   close that comes meanwhile is taken up after it, and afterPass() holds back what
//   must not run while the store is open (a program it starts would inherit the store's
//   descriptors).
#pragma once

#include "platform/system_locale.h"
#include "reminders/clock_watch.h"
#include "reminders/lock_file_watch.h"
#include "reminders/notifier.h"
#include "time/local_date_time.h"
#include "time/wake_timer.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kestova {

// How long the service waits for the notification service's answer to each call: the
// capabilities when they are not known, then every reminder of a pass at once, so a pass
// that sends is bounded by twice this and stays well inside a starting window's 5 s.
inline constexpr std::chrono::milliseconds kServiceAnswerTimeout {1000};

class ReminderService : public QObject {
    Q_OBJECT
public:
    // Shows each notification, in order, and waits for the answers (each bounded):
    // whether each was shown.
    using Sender = std::function<std::vector<bool>(const std::vector<ReminderNotification> &)>;

    struct Parts {
        QString folder; // the settings folder
        Sender send {};
        WakeTimer *timer = nullptr; // must outlive the service
        ReminderEnvironment environment {};
        // The desktop's languages, for a language the settings leave open.
        std::shared_ptr<SystemLocales> systemLocales {};
    };

    // How long people and reminders are waited for once general_settings is taken.
    static constexpr std::chrono::milliseconds boxWait {2000};

    explicit ReminderService(Parts parts, QObject *parent = nullptr);
    ~ReminderService() override;

    // The first pass, and the watch of the clock.
    void start();
    // Runs `action` once no pass holds the store: now, or right after the pass.
    void afterPass(std::function<void()> action);

    // The moment the timer is aimed at; nothing while no occasion is ahead or a window
    // holds the settings.
    std::optional<LocalDateTime> aimedAt() const { return aimedAt_; }
    // A window holds the settings: the service waits for its lock to be let go.
    bool waitingForWindow() const { return waiting_; }

    // One pass now (or after the one under way).
    void pass();

public slots:
    // Leaves with status 0, at once or as soon as the pass under way is over. A slot, for
    // the bus's own Disconnected signal.
    void stop();

signals:
    // A pass is over: it sent and aimed, or found the settings held.
    void passed();
    // Once: the service is done, with the program's exit status and, for status 1, the
    // line that says why.
    void finished(int status, const QString &why);

private:
    enum class Outcome { Aimed, Held, Leave };
    Outcome runPass();
    void aim(const std::optional<LocalDateTime> &target, const LocalDateTime &now);
    void onLockClosed();
    void leave(int status, const QString &why = {});

    Parts parts_;
    ClockWatch clockWatch_;
    LockFileWatch lockWatch_;
    bool inPass_ = false;
    bool again_ = false; // a pass was asked for while one ran
    bool stopping_ = false;
    bool finished_ = false;
    bool waiting_ = false;
    int leaveStatus_ = 0;
    QString leaveWhy_;
    std::uint64_t generation_ = 0; // a wake of an earlier aim does nothing
    std::optional<LocalDateTime> aimedAt_;
    std::vector<std::function<void()>> afterPass_;
};

} // namespace kestova
