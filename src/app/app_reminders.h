// The reminders of the running app, put together the same way by start-up and by the
// view tests: the Reminders service over the saved people, its texts in the window's
// language, told of every change to the people; and "Open" on a reminder, which brings
// the window to the front and shows the person on the home page as a People row does.
#pragma once

#include "reminders/autostart_entry.h"
#include "reminders/reminder_scheduler.h"

#include <functional>
#include <memory>

class QWindow;

namespace kestova {

class LocalizationContext;
class Notifier;
class People;
class Reminders;
class WakeTimer;

namespace storage {
class Store;
} // namespace storage

// The service over `store`, not opened yet, its texts in the language of `localization`;
// `people`, `localization`, `notifier` and `timer` must outlive it. No notifier or
// timer: nothing is sent (views that only show the choices). `startService` starts the
// session's reminder service; none: nothing is started.
std::unique_ptr<Reminders>
makeAppReminders(storage::Store &store, People &people, LocalizationContext &localization,
                 Notifier *notifier, WakeTimer *timer, AutostartEntry autostart = AutostartEntry(),
                 ReminderEnvironment environment = {}, std::function<void()> startService = {});

// Starts `kestova-reminders` beside this executable, detached, so that it outlives the
// window; a line of kestova.reminders when it cannot be started. It leaves at once when
// one already runs for these settings.
void startReminderService();

// "Open" on a reminder: `root` (the window MyApp.qml makes) comes to the front and opens
// the person through its openPerson(id).
void openPeopleFromReminders(Reminders &reminders, QWindow *root);

// Opens the person `personId` in `root` through its openPerson(id), as "Open" does, once
// `people` are open (at once if they are; they open after the first frame). Nobody with
// that id, or people that failed to open: the window stays as it is.
void showPersonWhenOpen(People &people, QWindow *root, const QString &personId);

} // namespace kestova
