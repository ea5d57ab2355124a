// Reminders as the desktop's notifications: org.freedesktop.Notifications on the session
// bus, each with an "Open" action when the service has the "actions" capability, and its
// body escaped as markup when the service reads bodies as markup ("body-markup"). The
// capabilities are asked once, at the first reminder (or ahead with connectAhead), again
// after an unanswered ask and whenever another program takes the service's name. No
// service on the bus, or one that does not answer, is one line of kestova.reminders for
// as long as it stays so, and the reminder counts as not shown.
//
// The running app uses notify(), which never waits: every call goes out asynchronously
// with a timeout, and its answer comes through the event loop, so that a service that
// hangs costs the window nothing. The reminder run, which has no window, sends its batch
// with notifyAll() and waits for the answers.
#pragma once

#include "reminders/notifier.h"

#include <QDBusMessage>
#include <QHash>
#include <QPointer>
#include <QString>

#include <chrono>
#include <future>
#include <optional>
#include <vector>

class QDBusConnection;
class QDBusServiceWatcher;

namespace kestova {

class DesktopNotifier final : public Notifier {
    Q_OBJECT
public:
    // The launcher entry's name, which is also its icon's.
    static inline const QString desktopEntry = QStringLiteral("org.kestova.Kestova");

    // `answerTimeout`: how long each call waits for the service's answer.
    explicit DesktopNotifier(std::chrono::milliseconds answerTimeout = std::chrono::seconds(5),
                             QObject *parent = nullptr);
    ~DesktopNotifier() override;

    void notify(const ReminderNotification &notification, QObject *context, Shown done) override;

    // Shows each of `notifications`, in order, without waiting for one answer before
    // sending the next, and waits for the answers; whether each was shown, in the same
    // order. For the reminder run only: it blocks its thread.
    std::vector<bool> notifyAll(const std::vector<ReminderNotification> &notifications);

    // Connects to the session bus and asks the service's capabilities on a thread of its
    // own, while the caller prepares its reminders; the first notifyAll then finds both
    // done. Once, before the first notifyAll.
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
    // What the service said it can do.
    struct Capabilities {
        bool actions = false; // buttons, "Open" among them
        bool bodyMarkup = false; // the body is read as markup
    };
    // The service's answer to GetCapabilities, or why there is none.
    struct CapabilitiesAnswer {
        std::optional<Capabilities> capabilities;
        QString failure;
    };
    static CapabilitiesAnswer capabilitiesFrom(const QDBusMessage &reply);
    // Asks and waits, on any thread: the bus connection is shared and locked by Qt.
    static CapabilitiesAnswer askAndWait(std::chrono::milliseconds timeout);

    // A notification waiting for the capabilities before it can be sent.
    struct Waiting {
        ReminderNotification notification;
        QPointer<QObject> context;
        bool guarded = false; // a context was given: nothing is called once it is gone
        Shown done;
    };

    bool listen(QDBusConnection &bus);
    void askCapabilities(QDBusConnection &bus);
    void send(QDBusConnection &bus, Waiting waiting);
    static QDBusMessage notifyCall(const ReminderNotification &notification,
                                   const Capabilities &capabilities);
    static void answer(const Waiting &waiting, bool shown);
    void failed(const QString &why);
    void settle(uint id);

    std::chrono::milliseconds answerTimeout_;
    // Notification id -> person id, for those offering "Open" until closed or opened.
    QHash<uint, QString> shown_;
    std::optional<Capabilities> capabilities_; // once the service answered
    std::future<CapabilitiesAnswer> capabilitiesAhead_; // connectAhead's answer, until taken
    bool askingCapabilities_ = false; // notify()'s ask is on its way
    std::vector<Waiting> waiting_; // sent once the capabilities are known
    QDBusServiceWatcher *ownerWatch_ = nullptr;
    bool missing_ = false; // the last call found no service; said once
    bool listening_ = false; // to the service's action and close signals
};

} // namespace kestova
