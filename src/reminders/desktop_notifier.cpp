// The freedesktop notification call and its action signal.
#include "reminders/desktop_notifier.h"

#include "reminders/reminders_log.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QStringList>
#include <QVariantMap>

namespace kestova {

namespace {

const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString path = QStringLiteral("/org/freedesktop/Notifications");
const QString interface = QStringLiteral("org.freedesktop.Notifications");
// The key of the action a click on the notification itself invokes.
const QString openKey = QStringLiteral("default");

// The service's "actions" capability; nothing when it does not answer. Safe on any
// thread: the bus connection is shared and locked by Qt.
std::optional<bool> askActions(std::chrono::milliseconds timeout)
{
    const QDBusMessage reply = QDBusConnection::sessionBus().call(
        QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("GetCapabilities")),
        QDBus::Block, int(timeout.count()));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    return reply.arguments().constFirst().toStringList().contains(QStringLiteral("actions"));
}

} // namespace

DesktopNotifier::DesktopNotifier(std::chrono::milliseconds answerTimeout, QObject *parent)
    : Notifier(parent)
    , answerTimeout_(answerTimeout)
{
}

void DesktopNotifier::connectAhead()
{
    if (!actions_ && !actionsAhead_.valid())
        actionsAhead_ = std::async(std::launch::async, askActions, answerTimeout_);
}

bool DesktopNotifier::offersActions()
{
    // A service that does not answer is asked again at the next reminder: it may still
    // be starting.
    if (!actions_)
        actions_ = actionsAhead_.valid() ? actionsAhead_.get() : askActions(answerTimeout_);
    return actions_.value_or(false);
}

bool DesktopNotifier::notify(const ReminderNotification &notification)
{
    return notifyAll({notification}).front();
}

std::vector<bool> DesktopNotifier::notifyAll(const std::vector<ReminderNotification> &notifications)
{
    std::vector<bool> shown(notifications.size(), false);
    if (notifications.empty())
        return shown;
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The actions are listened for from the first notification on, not from the
    // notifier's making: the app makes it before its first frame, which must not wait
    // for the bus.
    if (!listening_ && bus.isConnected()) {
        listening_ = true;
        bus.connect(service, path, interface, QStringLiteral("ActionInvoked"), this,
                    SLOT(onActionInvoked(uint, QString)));
        bus.connect(service, path, interface, QStringLiteral("NotificationClosed"), this,
                    SLOT(onClosed(uint, uint)));
    }
    QString failure;
    if (!bus.isConnected()) {
        failure = QStringLiteral("there is no session bus");
    } else {
        const bool withOpen = offersActions();
        const QVariantMap hints {
            {QStringLiteral("desktop-entry"), desktopEntry},
            {QStringLiteral("category"), QStringLiteral("x-kestova.reminder")}};
        // All calls first, then their answers: the service takes them in the order sent,
        // and no signal of theirs is handled before each id is known, as the event loop
        // does not run meanwhile.
        std::vector<QDBusPendingCall> calls;
        calls.reserve(notifications.size());
        for (const ReminderNotification &notification : notifications) {
            QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface,
                                                               QStringLiteral("Notify"));
            call << QStringLiteral("Kestova") << uint(0) << desktopEntry << notification.title
                 << notification.body
                 << (withOpen ? QStringList {openKey, notification.openAction} : QStringList())
                 << hints << int(-1);
            calls.push_back(bus.asyncCall(call, int(answerTimeout_.count())));
        }
        for (std::size_t i = 0; i < calls.size(); ++i) {
            calls[i].waitForFinished();
            const QDBusMessage reply = calls[i].reply();
            if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
                failure = reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage();
                continue;
            }
            shown[i] = true;
            if (withOpen)
                shown_.insert(reply.arguments().constFirst().toUInt(), notifications[i].personId);
        }
    }
    if (!failure.isEmpty()) {
        if (!missing_)
            qCWarning(lcReminders).noquote()
                << QStringLiteral("Kestova cannot show birthday reminders: no notification "
                                  "service answers on the session bus (%1).")
                       .arg(failure);
        missing_ = true;
    } else {
        missing_ = false;
    }
    return shown;
}

void DesktopNotifier::onActionInvoked(uint id, const QString &action)
{
    const auto found = shown_.constFind(id);
    if (found == shown_.cend() || action != openKey)
        return;
    const QString personId = *found;
    emit openRequested(personId);
    settle(id);
}

void DesktopNotifier::onClosed(uint id, uint)
{
    settle(id);
}

void DesktopNotifier::settle(uint id)
{
    if (shown_.remove(id) && shown_.isEmpty())
        emit answered();
}

} // namespace kestova
