// The session's reminder service as a program: `kestova-reminders`, which the login entry
// and the window start, and `kestova --remind`, which login entries of earlier versions
// run, are this one function. No window and no view code: a plain core application over
// the store, the session bus (notifications, their "Open") and the system bus (resumes).
//
// Choices worth knowing:
// - One per session and settings folder (RunLock): a second start leaves at once with
//   status 0, as does a start with nothing saved yet.
// - Descriptors it inherits are closed first: a window that starts it holds its store's
//   locks on descriptors a child would keep, and the service would then wait on them for
//   ever.
// - It leaves with status 0 when a pass finds reminders or "whenClosed" off, on SIGTERM
//   and SIGINT, and when the session bus goes away (the session ended); with status 1
//   and one line on standard error when it cannot do its work at all (no documents
//   folder, no session bus, settings it cannot read).
// - "Open" on one of its notifications starts `kestova --person <id>` beside this
//   executable, detached, once no pass holds the store; a running window is raised by its
//   single-instance socket.
#pragma once

namespace kestova {

// Returns the exit status (see above).
int runReminderService(int argc, char *argv[]);

} // namespace kestova
