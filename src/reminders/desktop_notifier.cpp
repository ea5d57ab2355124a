// The freedesktop notification calls and their action signal.
#include "reminders/desktop_notifier.h"

#include "reminders/reminders_log.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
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

QDBusMessage capabilitiesCall()
{
    return QDBusMessage::createMethodCall(service, path, interface,
                                          QStringLiteral("GetCapabilities"));
}

// What went wrong with a call, for the log line.
QString failureOf(const QDBusMessage &reply)
{
    if (!reply.errorMessage().isEmpty())
        return reply.errorMessage();
    if (!reply.errorName().isEmpty())
        return reply.errorName();
    return QStringLiteral("the service's answer is empty");
}

bool isAnswer(const QDBusMessage &reply)
{
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty();
}

} // namespace

DesktopNotifier::DesktopNotifier(std::chrono::milliseconds answerTimeout, QObject *parent)
    : Notifier(parent)
    , answerTimeout_(answerTimeout)
{
}

// The calls still on their way are children and go with the notifier, unanswered.
DesktopNotifier::~DesktopNotifier() = default;

DesktopNotifier::CapabilitiesAnswer DesktopNotifier::capabilitiesFrom(const QDBusMessage &reply)
{
    if (!isAnswer(reply))
        return {.capabilities = std::nullopt, .failure = failureOf(reply)};
    const QStringList names = reply.arguments().constFirst().toStringList();
    return {.capabilities
            = Capabilities {.actions = names.contains(QStringLiteral("actions")),
                            .bodyMarkup = names.contains(QStringLiteral("body-markup"))},
            .failure = {}};
}

DesktopNotifier::CapabilitiesAnswer DesktopNotifier::askAndWait(std::chrono::milliseconds timeout)
{
    return capabilitiesFrom(
        QDBusConnection::sessionBus().call(capabilitiesCall(), QDBus::Block, int(timeout.count())));
}

void DesktopNotifier::connectAhead()
{
    if (!capabilities_ && !capabilitiesAhead_.valid())
        capabilitiesAhead_ = std::async(std::launch::async, askAndWait, answerTimeout_);
}

// The actions are listened for from the first notification on, not from the notifier's
// making: the app makes it before its first frame, which must not wait for the bus.
bool DesktopNotifier::listen(QDBusConnection &bus)
{
    if (!bus.isConnected())
        return false;
    if (listening_)
        return true;
    listening_ = true;
    bus.connect(service, path, interface, QStringLiteral("ActionInvoked"), this,
                SLOT(onActionInvoked(uint, QString)));
    bus.connect(service, path, interface, QStringLiteral("NotificationClosed"), this,
                SLOT(onClosed(uint, uint)));
    // Another program taking the name may read bodies otherwise: its capabilities are
    // asked anew before the next reminder.
    ownerWatch_
        = new QDBusServiceWatcher(service, bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(ownerWatch_, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this] { capabilities_.reset(); });
    return true;
}

QDBusMessage DesktopNotifier::notifyCall(const ReminderNotification &notification,
                                         const Capabilities &capabilities)
{
    const QVariantMap hints {{QStringLiteral("desktop-entry"), desktopEntry},
                             {QStringLiteral("category"), QStringLiteral("x-kestova.reminder")}};
    QDBusMessage call
        = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("Notify"));
    // The summary is plain text for every service; the body is markup where the service
    // says so, and a name is never part of that markup.
    call << QStringLiteral("Kestova") << uint(0) << desktopEntry << notification.title
         << (capabilities.bodyMarkup ? notificationMarkupEscaped(notification.body)
                                     : notification.body)
         << (capabilities.actions ? QStringList {openKey, notification.openAction} : QStringList())
         << hints << int(-1);
    return call;
}

void DesktopNotifier::notify(const ReminderNotification &notification, QObject *context, Shown done)
{
    Waiting waiting {.notification = notification,
                     .context = context,
                     .guarded = context != nullptr,
                     .done = std::move(done)};
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!listen(bus)) {
        failed(QStringLiteral("there is no session bus"));
        answer(waiting, false);
        return;
    }
    if (capabilities_) {
        send(bus, std::move(waiting));
        return;
    }
    waiting_.push_back(std::move(waiting));
    askCapabilities(bus);
}

void DesktopNotifier::askCapabilities(QDBusConnection &bus)
{
    if (askingCapabilities_)
        return;
    askingCapabilities_ = true;
    auto *watcher = new QDBusPendingCallWatcher(
        bus.asyncCall(capabilitiesCall(), int(answerTimeout_.count())), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        watcher->deleteLater();
        askingCapabilities_ = false;
        const CapabilitiesAnswer reply = capabilitiesFrom(watcher->reply());
        // Taken first: an answer may start the next reminder, which queues anew.
        const std::vector<Waiting> waiting = std::exchange(waiting_, {});
        if (!reply.capabilities) {
            // Nothing is sent without knowing how the body is read; the reminders are
            // tried again later, and the service asked again then.
            failed(reply.failure);
            for (const Waiting &each : waiting)
                answer(each, false);
            return;
        }
        capabilities_ = reply.capabilities;
        QDBusConnection bus = QDBusConnection::sessionBus();
        for (const Waiting &each : waiting)
            send(bus, each);
    });
}

void DesktopNotifier::send(QDBusConnection &bus, Waiting waiting)
{
    const bool withOpen = capabilities_->actions;
    auto *watcher = new QDBusPendingCallWatcher(
        bus.asyncCall(notifyCall(waiting.notification, *capabilities_),
                      int(answerTimeout_.count())),
        this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, watcher, waiting = std::move(waiting), withOpen] {
                watcher->deleteLater();
                const QDBusMessage reply = watcher->reply();
                if (!isAnswer(reply)) {
                    failed(failureOf(reply));
                    answer(waiting, false);
                    return;
                }
                missing_ = false;
                if (withOpen)
                    shown_.insert(reply.arguments().constFirst().toUInt(),
                                  waiting.notification.personId);
                answer(waiting, true);
            });
}

void DesktopNotifier::answer(const Waiting &waiting, bool shown)
{
    if (waiting.done && (!waiting.guarded || waiting.context))
        waiting.done(shown);
}

std::vector<bool> DesktopNotifier::notifyAll(const std::vector<ReminderNotification> &notifications)
{
    std::vector<bool> shown(notifications.size(), false);
    if (notifications.empty())
        return shown;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!listen(bus)) {
        failed(QStringLiteral("there is no session bus"));
        return shown;
    }
    if (!capabilities_) {
        const CapabilitiesAnswer reply
            = capabilitiesAhead_.valid() ? capabilitiesAhead_.get() : askAndWait(answerTimeout_);
        if (!reply.capabilities) {
            failed(reply.failure);
            return shown;
        }
        capabilities_ = reply.capabilities;
    }
    const Capabilities capabilities = *capabilities_;
    // All calls first, then their answers: the service takes them in the order sent, and
    // no signal of theirs is handled before each id is known, as the event loop does not
    // run meanwhile.
    std::vector<QDBusPendingCall> calls;
    calls.reserve(notifications.size());
    for (const ReminderNotification &notification : notifications)
        calls.push_back(
            bus.asyncCall(notifyCall(notification, capabilities), int(answerTimeout_.count())));
    QString failure;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        calls[i].waitForFinished();
        const QDBusMessage reply = calls[i].reply();
        if (!isAnswer(reply)) {
            failure = failureOf(reply);
            continue;
        }
        shown[i] = true;
        if (capabilities.actions)
            shown_.insert(reply.arguments().constFirst().toUInt(), notifications[i].personId);
    }
    if (failure.isEmpty())
        missing_ = false;
    else
        failed(failure);
    return shown;
}

void DesktopNotifier::failed(const QString &why)
{
    if (!missing_)
        qCWarning(lcReminders).noquote()
            << QStringLiteral("Kestova cannot show birthday reminders: no notification "
                              "service answers on the session bus (%1).")
                   .arg(why);
    missing_ = true;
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
