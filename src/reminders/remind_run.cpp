// The service's program: its application, lock, signals and buses around ReminderService.
#include "reminders/remind_run.h"

#include "launch/launch.h"
#include "reminders/desktop_notifier.h"
#include "reminders/reminder_service.h"
#include "reminders/run_lock.h"
#include "reminders/sleep_watch.h"
#include "time/wake_timer.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSocketNotifier>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

namespace kestova {

namespace {

// Every descriptor but the standard three, before anything of our own is opened.
void closeInheritedDescriptors()
{
    if (::close_range(3, ~0U, 0) == 0)
        return;
    // A kernel before 5.9: the list of what is open.
    std::vector<int> open;
    if (DIR *folder = ::opendir("/proc/self/fd")) {
        const int own = ::dirfd(folder);
        while (const dirent *entry = ::readdir(folder)) {
            const int fd = std::atoi(entry->d_name);
            if (fd > 2 && fd != own)
                open.push_back(fd);
        }
        ::closedir(folder);
    }
    for (const int fd : open)
        ::close(fd);
}

// SIGTERM (the session ending, `kill`) and SIGINT (Ctrl+C) end the service once a pass
// under way is over. The handler only writes a byte; the event loop reads it.
int stopSignalPipe[2] = {-1, -1};

void onStopSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(stopSignalPipe[1], &byte, 1);
}

void stopOnSignals(ReminderService &service)
{
    if (::pipe2(stopSignalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto *notifier = new QSocketNotifier(stopSignalPipe[0], QSocketNotifier::Read, &service);
    QObject::connect(notifier, &QSocketNotifier::activated, &service, &ReminderService::stop);
    struct sigaction action { };
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

// The window beside this executable, on the person "Open" was chosen for.
void openPerson(const QString &personId)
{
    const QString program
        = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("kestova"));
    if (!QProcess::startDetached(program, {QStringLiteral("--person"), personId}))
        std::fprintf(stderr, "Kestova cannot start itself to show the person: %s\n",
                     qPrintable(program));
}

} // namespace

int runReminderService(int argc, char *argv[])
{
    closeInheritedDescriptors();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Kestova"));
    QCoreApplication::setOrganizationName(QStringLiteral("Kestova"));

    const std::optional<QString> settings = settingsFolder(u"Kestova cannot send reminders");
    if (!settings)
        return 1;
    const QString &folder = *settings;
    // Nobody saved yet: nothing to remind of, and no folder made for it.
    if (!QFileInfo(folder).isDir())
        return 0;

    RunLock lock;
    QString why;
    switch (lock.take(RunLock::pathFor(folder), &why)) {
    case RunLock::Taken::HeldByAnother:
        return 0;
    case RunLock::Taken::Failed:
        return failStart(QStringLiteral("Kestova cannot send reminders: %1").arg(why));
    case RunLock::Taken::Yes:
        break;
    }

    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return failStart(
            QStringLiteral("Kestova cannot send reminders: there is no session bus (%1).")
                .arg(bus.lastError().message()));
    // The capabilities are asked at the first reminder, not ahead: the service that
    // answers at login may not be the one that shows a reminder days later, and how a
    // body is escaped depends on it. From then on a change of owner is watched.
    DesktopNotifier notifier(kServiceAnswerTimeout);
    SleepWatch sleep;
    PreciseWakeTimer timer;
    ReminderService service(
        {.folder = folder,
         .send =
             [&notifier](const std::vector<ReminderNotification> &notifications) {
                 return notifier.notifyAll(notifications);
             },
         .timer = &timer,
         .environment = {.resume = &sleep},
         .systemLocales = {}});
    stopOnSignals(service);
    // The session is over when its bus goes.
    bus.connect(QString(), QStringLiteral("/org/freedesktop/DBus/Local"),
                QStringLiteral("org.freedesktop.DBus.Local"), QStringLiteral("Disconnected"),
                &service, SLOT(stop()));
    QObject::connect(&notifier, &Notifier::openRequested, &service,
                     [&service](const QString &personId) {
                         service.afterPass([personId] { openPerson(personId); });
                     });
    QObject::connect(&service, &ReminderService::finished, &app,
                     [](int status, const QString &failure) {
                         if (!failure.isEmpty())
                             std::fprintf(stderr, "%s\n", qPrintable(failure));
                         QCoreApplication::exit(status);
                     });
    // From the event loop: a first pass that leaves at once ends the loop it runs in.
    QMetaObject::invokeMethod(&service, &ReminderService::start, Qt::QueuedConnection);
    return QCoreApplication::exec();
}

} // namespace kestova
