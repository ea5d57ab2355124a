// `kestova --remind`: the reminders of a closed app, run at login by the autostart entry.
// No window and no view code: it reads the saved people and the reminders box, shows
// what is due, records it and exits. While the app runs (it holds the settings store's
// lock) the reminders are the app's, and the run leaves at once with status 0; a lock
// held only a moment (another run, a start in progress) is waited for briefly.
#pragma once

#include <chrono>

namespace kestova {

// How long the run waits for the settings store's lock before leaving it to its holder.
inline constexpr std::chrono::milliseconds kRemindLockWait {2000};

// Returns the exit status: 0 when the due reminders were shown or there was nothing to
// do (none due, no settings yet, the app running, no notification service: one line on
// standard error and nothing recorded), 1 with one line on standard error when the
// settings could not be read.
int runReminders(int argc, char *argv[]);

} // namespace kestova
