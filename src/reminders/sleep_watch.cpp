// logind's PrepareForSleep signal over Qt DBus.
#include "reminders/sleep_watch.h"

#include <QDBusConnection>

#include <utility>

namespace kestova {

void SleepWatch::listen()
{
    if (std::exchange(asked_, true))
        return;
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return;
    // By the service's name: only the signal of its owner counts, not one any program on
    // the bus could send from the same path.
    listening_ = bus.connect(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"), this,
        SLOT(onPrepareForSleep(bool)));
}

void SleepWatch::onPrepareForSleep(bool sleeping)
{
    // True before the suspend; false once the machine runs again.
    if (!sleeping)
        emit resumed();
}

} // namespace kestova

#include "moc_sleep_watch.cpp"
