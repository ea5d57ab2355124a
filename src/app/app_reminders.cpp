// The running app's reminders: the service's parts and its connections to the window.
#include "app/app_reminders.h"

#include "app/single_instance.h"
#include "l10n/l10n.h"
#include "models/people.h"
#include "reminders/reminders.h"
#include "reminders/reminders_log.h"

#include <QPointer>
#include <QProcess>
#include <QVariant>
#include <QWindow>

namespace kestova {

// People and language go in as functions that read the live objects on each call, so the service
// sees the saved people and the language code as they are when it asks, not as they were at
// construction. The three connections then tell it, or the rows, when to look again.
std::unique_ptr<Reminders> makeAppReminders(storage::Store &store, People &people,
                                            LocalizationContext &localization, Notifier *notifier,
                                            WakeTimer *timer, AutostartEntry autostart,
                                            ReminderEnvironment environment,
                                            std::function<void()> startService)
{
    auto reminders = std::make_unique<Reminders>(
        store,
        Reminders::Parts {.notifier = notifier,
                          .timer = timer,
                          .people = [&people] { return people.savedPeople(); },
                          .language = [&localization] { return localization.languageCode(); },
                          .autostart = std::move(autostart),
                          .environment = std::move(environment),
                          .startService = std::move(startService)});
    // The service is the context object here, so this connection and the next end when it is
    // destroyed.
    QObject::connect(&people, &People::peopleChanged, reminders.get(), &Reminders::peopleChanged);
    QObject::connect(&localization, &LocalizationContext::localeChanged, reminders.get(),
                     &Reminders::languageChanged);
    // The People rows tell the days to the Hijri birthday of those reminded of it.
    Reminders *service = reminders.get();
    // The lambda holds the raw pointer because the unique_ptr is moved out on return; the object's
    // address stays the same. The service is also the sender, so the lambda cannot run after it is
    // gone.
    QObject::connect(service, &Reminders::choicesChanged, &people,
                     [service, &people] { people.setHijriPeople(service->hijriPeople()); });
    return reminders;
}

void startReminderService()
{
    const QString program = AutostartEntry::serviceProgram();
    // Its standard channels are the window's, where the desktop collects a program's
    // lines; the store's descriptors it inherits it closes itself.
    if (!QProcess::startDetached(program, {}))
        qCWarning(lcReminders).noquote()
            << QStringLiteral("Kestova cannot start its reminder service %1").arg(program);
}

void openPeopleFromReminders(Reminders &reminders, QWindow *root)
{
    if (root == nullptr)
        return;
    // With root as context, the connection ends with the window.
    QObject::connect(&reminders, &Reminders::openPersonRequested, root,
                     [window = QPointer<QWindow>(root)](const QString &personId) {
                         bringToFront(window);
                         // The method is looked up by name at run time, so renaming openPerson in
                         // the QML breaks this without a compile error.
                         QMetaObject::invokeMethod(window, "openPerson", Q_ARG(QString, personId));
                     });
}

void showPersonWhenOpen(People &people, QWindow *root, const QString &personId)
{
    if (root == nullptr)
        return;
    // Holds its own copy of the id and a guarded window pointer, since it may run long after this
    // function has returned.
    const auto open = [window = QPointer<QWindow>(root), personId] {
        if (window)
            QMetaObject::invokeMethod(window, "openPerson", Q_ARG(QString, personId));
    };
    // Failed counts as settled too, so the wait ends either way.
    const auto settled = [&people] {
        return people.status() == People::Status::Ready
            || people.status() == People::Status::Failed;
    };
    // Already settled people may send no further statusChanged, so waiting for one could last
    // forever.
    if (settled()) {
        open();
        return;
    }
    // Gone with the window if the people never open.
    auto *waiter = new QObject(root);
    QObject::connect(&people, &People::statusChanged, waiter, [waiter, open, settled] {
        if (!settled())
            return;
        // Deleting the context object drops the connection, so this happens once; doing it before
        // open() keeps a status change during that call from coming back here.
        delete waiter;
        open();
    });
}

} // namespace kestova
