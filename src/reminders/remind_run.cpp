// The reminder run over a plain QCoreApplication: the store, the people, the reminders
// box and the notification service, nothing else.
#include "reminders/remind_run.h"

#include "l10n/locale_resolution.h"
#include "models/people_book.h"
#include "platform/plugin_registry.h"
#include "platform/system_locale.h"
#include "providers/general_settings_provider.h"
#include "providers/storage/store.h"
#include "providers/storage/wait_for.h"
#include "reminders/desktop_notifier.h"
#include "reminders/occasions.h"
#include "reminders/reminder_book.h"
#include "time/clock.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QProcess>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

namespace kestova {

namespace {

int fail(const QString &message)
{
    std::fprintf(stderr, "%s\n", qPrintable(message));
    return 1;
}

using storage::waitFor;

enum class Opened { Yes, HeldByAnother, Failed };

// Opens `name` at once, trying again while another process holds its lock and the
// deadline has not passed. On failure `why` says what went wrong.
Opened openBox(storage::Store &store, const QString &name, const QDeadlineTimer &deadline,
               QString *why)
{
    for (;;) {
        const QFuture<storage::Box *> opened = store.openBox(name, storage::Store::Opening::Now);
        waitFor(opened);
        try {
            opened.result();
            return Opened::Yes;
        } catch (const storage::StoreError &error) {
            if (error.kind() != storage::StoreError::Kind::LockHeld) {
                *why = QString::fromStdString(error.what());
                return Opened::Failed;
            }
            if (deadline.hasExpired())
                return Opened::HeldByAnother;
            QThread::msleep(50);
        } catch (const std::exception &error) {
            *why = QString::fromStdString(error.what());
            return Opened::Failed;
        }
    }
}

QString languageCode(const GeneralSettings &settings)
{
    const QString stored = settings.currentLanguage();
    const QLocale locale = resolveLocale(stored.isEmpty() ? std::nullopt : std::optional(stored),
                                         QtSystemLocales().preferredLocales());
    return QLocale::languageToCode(locale.language());
}

// Waits while a notification the run sent can still be opened (see kRemindOpenWait);
// "Open" starts the app on that person, detached, so that it outlives the run.
void serveOpen(DesktopNotifier &notifier)
{
    if (!notifier.awaitingAnswers())
        return;
    QObject::connect(&notifier, &Notifier::openRequested, [](const QString &personId) {
        if (!QProcess::startDetached(QCoreApplication::applicationFilePath(),
                                     {QStringLiteral("--person"), personId}))
            std::fprintf(stderr, "Kestova cannot start itself to show the person: %s\n",
                         qPrintable(QCoreApplication::applicationFilePath()));
    });
    QObject::connect(&notifier, &DesktopNotifier::answered, QCoreApplication::instance(),
                     &QCoreApplication::quit, Qt::QueuedConnection);
    QTimer::singleShot(kRemindOpenWait, QCoreApplication::instance(), &QCoreApplication::quit);
    QCoreApplication::exec();
}

} // namespace

int runReminders(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Kestova"));
    QCoreApplication::setOrganizationName(QStringLiteral("Kestova"));

    const std::shared_ptr<DocumentsDirectory> documents
        = PluginRegistry::instance().documentsDirectory();
    const std::optional<QString> documentsPath
        = documents ? documents->path() : std::optional<QString>();
    if (!documentsPath)
        return fail(QStringLiteral("Kestova cannot send reminders: the desktop reports no "
                                   "documents folder (is HOME set?)."));
    const QString folder = QDir(*documentsPath).filePath(QStringLiteral("Kestova"));
    // Nobody saved yet: nothing to remind of, and no folder made for it.
    if (!QFileInfo::exists(folder))
        return 0;

    storage::Store store;
    store.setDirectory(folder);
    QString why;
    // The settings box first and closed last: its lock keeps a starting app waiting
    // until the run is over, so the two never share the people or the reminders.
    const Opened settingsOpened
        = openBox(store, GeneralSettings::boxName, QDeadlineTimer(kRemindLockWait), &why);
    if (settingsOpened == Opened::HeldByAnother)
        return 0;
    const QDeadlineTimer now(0);
    if (settingsOpened == Opened::Failed
        || openBox(store, PeopleBook::boxName, now, &why) != Opened::Yes
        || openBox(store, ReminderBook::boxName, now, &why) != Opened::Yes)
        return fail(QStringLiteral("Kestova cannot send reminders: its settings in %1 cannot "
                                   "be read: %2")
                        .arg(folder, why.isEmpty() ? QStringLiteral("they are in use") : why));

    const Clock clock;
    const LocalDateTime time = clock.now();
    const QDate today(int(time.year()), time.month(), time.day());
    const GeneralSettings settings(store);
    const QString language = languageCode(settings);
    const PeopleBook people(store.box(PeopleBook::boxName), today);
    ReminderBook reminders(store.box(ReminderBook::boxName));
    reminders.forgetSentBefore(time);

    const std::vector<Occasion> due
        = dueOccasions(people.people().values(), reminders.choices(), time,
                       [&reminders](const OccasionKey &key) { return reminders.wasSent(key); });
    std::unique_ptr<DesktopNotifier> notifier;
    if (!due.empty()) {
        // The bus is reached while the texts are made: both take a few milliseconds of
        // a run that is mostly starting up.
        notifier = std::make_unique<DesktopNotifier>();
        notifier->connectAhead();
        std::vector<ReminderNotification> notifications;
        notifications.reserve(due.size());
        for (const Occasion &occasion : due)
            notifications.push_back(reminderNotification(occasion, today, language));
        const std::vector<bool> shown = notifier->notifyAll(notifications);
        for (std::size_t i = 0; i < due.size(); ++i)
            if (shown[i])
                reminders.markSent(due[i].key, time);
    }
    waitFor(store.closeBox(ReminderBook::boxName));
    waitFor(store.closeBox(PeopleBook::boxName));
    waitFor(store.closeBox(GeneralSettings::boxName));
    if (notifier)
        serveOpen(*notifier);
    return 0;
}

} // namespace kestova
