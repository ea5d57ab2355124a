// The steps every start takes before its own work: the settings folder, the opening of a
// box whose lock another process may hold for a moment, and the one line a start that
// cannot go on leaves on standard error.
//
// Choices worth knowing:
// - A failure is one line on standard error and status 1, nothing else: the starts run
//   from login entries and launchers, where a dialog would have no one to read it.
// - The wait on a held lock is bounded by the caller's deadline and tries again every
//   50 ms; the caller decides what happens between tries (the window knocks on the
//   running copy, the reminder service only waits).
#pragma once

#include "providers/storage/store.h"

#include <QDeadlineTimer>
#include <QFuture>
#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

namespace kestova {

// Writes `line` and a line break to standard error; returns 1, the failure status.
int failStart(const QString &line);

// The settings folder: "Kestova" in the documents folder, not created here. Without a
// documents folder, the line "<cannotWhat>: <why>" on standard error and nothing.
std::optional<QString> settingsFolder(QStringView cannotWhat);

// How opening a box while its lock may be held ended.
struct LockedOpening {
    enum class Outcome {
        Opened, // the box is open
        Held, // the lock was still held when the deadline passed
        Stopped, // betweenTries ended the wait while the lock was held
        Failed, // any other failure to open
    };
    Outcome outcome = Outcome::Failed;
    // The store's own message when it did not open.
    QString why {};
    // The locked file, when the lock was found held.
    QString lockedPath {};
};

// Opens a box through `tryOpen` (called once per try; it starts one opening and returns
// its future), waiting through the event loop for each answer. While another process
// holds the lock, `betweenTries` is called (when set) and the wait ends if it returns
// false; otherwise, before `deadline`, the next try comes 50 ms later.
LockedOpening openWaitingForLock(const std::function<QFuture<storage::Box *>()> &tryOpen,
                                 const QDeadlineTimer &deadline,
                                 const std::function<bool()> &betweenTries = {});

} // namespace kestova
