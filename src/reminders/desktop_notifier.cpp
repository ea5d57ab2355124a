// The freedesktop notification call and its action signal.
#include "reminders/desktop_notifier.h"

#include "reminders/reminders_log.h"

#include <QDBusConnection>
#include <QDBusMessage>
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

} // namespace

DesktopNotifier::DesktopNotifier(std::chrono::milliseconds answerTimeout, QObject *parent)
    : Notifier(parent)
    , answerTimeout_(answerTimeout)
{
}

bool DesktopNotifier::offersActions()
{
    if (!actions_) {
        const QDBusMessage reply = QDBusConnection::sessionBus().call(
            QDBusMessage::createMethodCall(service, path, interface,
                                           QStringLiteral("GetCapabilities")),
            QDBus::Block, int(answerTimeout_.count()));
        // A service that does not answer is asked again at the next reminder: it may
        // still be starting.
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return false;
        actions_
            = reply.arguments().constFirst().toStringList().contains(QStringLiteral("actions"));
    }
    return *actions_;
}

bool DesktopNotifier::notify(const ReminderNotification &notification)
{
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
    uint id = 0;
    bool withOpen = false;
    if (!bus.isConnected()) {
        failure = QStringLiteral("there is no session bus");
    } else {
        QDBusMessage call
            = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("Notify"));
        withOpen = offersActions();
        const QVariantMap hints {
            {QStringLiteral("desktop-entry"), desktopEntry},
            {QStringLiteral("category"), QStringLiteral("x-kestova.reminder")}};
        call << QStringLiteral("Kestova") << uint(0) << desktopEntry << notification.title
             << notification.body
             << (withOpen ? QStringList {openKey, notification.openAction} : QStringList()) << hints
             << int(-1);
        const QDBusMessage reply = bus.call(call, QDBus::Block, int(answerTimeout_.count()));
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
            id = reply.arguments().constFirst().toUInt();
        } else {
            failure = reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage();
        }
    }
    if (!failure.isEmpty()) {
        if (!missing_)
            qCWarning(lcReminders).noquote()
                << QStringLiteral("Kestova cannot show birthday reminders: no notification "
                                  "service answers on the session bus (%1).")
                       .arg(failure);
        missing_ = true;
        return false;
    }
    missing_ = false;
    if (withOpen)
        shown_.insert(id, notification.personId);
    return true;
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
