// Reminders as the desktop's notifications: org.freedesktop.Notifications on the session
// bus, each with an "Open" action when the service has the "actions" capability (asked
// once, at the first reminder, or ahead with connectAhead). No service on the bus is one
// line of kestova.reminders for as long as it stays away, and the reminder counts as not
// shown.
#pragma once

#include "reminders/notifier.h"

#include <QHash>
#include <QString>

#include <chrono>
#include <future>
#include <optional>
#include <vector>

namespace kestova {

class DesktopNotifier final : public Notifier {
    Q_OBJECT
public:
    // The launcher entry's name, which is also its icon's.
    static inline const QString desktopEntry = QStringLiteral("org.kestova.Kestova");

    explicit DesktopNotifier(std::chrono::milliseconds answerTimeout = std::chrono::seconds(5),
                             QObject *parent = nullptr);

    bool notify(const ReminderNotification &notification) override;

    // Shows each of `notifications`, in order, without waiting for one answer before
    // sending the next; whether each was shown, in the same order.
    std::vector<bool> notifyAll(const std::vector<ReminderNotification> &notifications);

    // Connects to the session bus and asks the service's capabilities on a thread of its
    // own, while the caller prepares its reminders; the first reminder then finds both
    // done. Once, before the first notify.
    void connectAhead();

    // True while a notification offering "Open" has been neither closed nor opened, as
    // the service reports: only then can "Open" still reach this process.
    bool awaitingAnswers() const { return !shown_.isEmpty(); }

signals:
    // The last notification awaiting an answer was closed or opened.
    void answered();

private slots:
    void onActionInvoked(uint id, const QString &action);
    void onClosed(uint id, uint reason);

private:
    bool offersActions();
    void settle(uint id);

    std::chrono::milliseconds answerTimeout_;
    // Notification id -> person id, for those offering "Open" until closed or opened.
    QHash<uint, QString> shown_;
    std::optional<bool> actions_; // the service's "actions" capability, once it answered
    std::future<std::optional<bool>> actionsAhead_; // connectAhead's answer, until taken
    bool missing_ = false; // the last call found no service; said once
    bool listening_ = false; // to the service's action and close signals
};

} // namespace kestova
