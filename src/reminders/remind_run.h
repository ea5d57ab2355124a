// `kestova --remind`: the reminders of a closed app, run at login by the autostart entry.
// No window and no view code: it reads the saved people and the reminders box, shows
// what is due, records it and exits. While the app runs (it holds the settings store's
// lock) the reminders are the app's, and the run leaves at once with status 0; a lock
// held only a moment (another run, a start in progress) is waited for briefly.
//
// The desktop delivers a click on "Open" only to the process that sent the notification,
// so once the settings are released (the app it starts must be able to take them) the
// run stays while one of its notifications is still open with that action: until the
// service reports each closed or opened, at most kRemindOpenWait. "Open" starts
// `kestova --person <id>` (this same executable), which hands over to a running copy.
#pragma once

#include <chrono>

namespace kestova {

// How long the run waits for the settings store's lock before leaving it to its holder.
inline constexpr std::chrono::milliseconds kRemindLockWait {2000};

// How long the run waits for its notifications at most. Desktops keep an unanswered
// reminder in their tray (GNOME Shell, Plasma) and most never close it themselves: 8
// hours keep "Open" working through the working day that began with the login, and
// bound a process of a few megabytes that only sleeps meanwhile. Afterwards a click finds
// no sender and does nothing, as for any program that has quit.
inline constexpr std::chrono::hours kRemindOpenWait {8};

// Returns the exit status: 0 when the due reminders were shown or there was nothing to
// do (none due, no settings yet, the app running, no notification service: one line on
// standard error and nothing recorded), 1 with one line on standard error when the
// settings could not be read.
int runReminders(int argc, char *argv[]);

} // namespace kestova
