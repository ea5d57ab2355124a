// Reminders as the desktop's notifications: org.freedesktop.Notifications on the session
// bus, each with an "Open" action. No service on the bus is one line of kestova.reminders
// for as long as it stays away, and the reminder counts as not shown.
#pragma once

#include "reminders/notifier.h"

#include <QHash>
#include <QString>

#include <chrono>

namespace kestova {

class DesktopNotifier final : public Notifier {
    Q_OBJECT
public:
    // The launcher entry's name, which is also its icon's.
    static inline const QString desktopEntry = QStringLiteral("org.kestova.Kestova");

    explicit DesktopNotifier(std::chrono::milliseconds answerTimeout = std::chrono::seconds(5),
                             QObject *parent = nullptr);

    bool notify(const ReminderNotification &notification) override;

private slots:
    void onActionInvoked(uint id, const QString &action);
    void onClosed(uint id, uint reason);

private:
    std::chrono::milliseconds answerTimeout_;
    QHash<uint, QString> shown_; // notification id -> person id, until it closes
    bool missing_ = false; // the last call found no service; said once
    bool listening_ = false; // to the service's action and close signals
};

} // namespace kestova
