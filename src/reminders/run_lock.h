// The reminder service's own lock, held for its whole life: one service per session and
// settings folder. An exclusive flock on a file in $XDG_RUNTIME_DIR, which lives as long
// as the user's session and is the user's alone, named after a hash of the settings
// folder's path; without a runtime folder, a file in the settings folder itself. A second
// service finds it taken and leaves.
//
// Choices worth knowing:
// - The file is opened without following links, must be a plain file of this user's and
//   is never removed: removing it could pull it from under a service that has just
//   opened it to take the lock.
// - The descriptor is closed on exec, so that nothing the service starts ("Open" starts
//   the window) holds the lock after the service is gone.
#pragma once

#include <QString>

namespace kestova {

class RunLock {
public:
    enum class Taken { Yes, HeldByAnother, Failed };

    RunLock() = default;
    ~RunLock();
    RunLock(const RunLock &) = delete;
    RunLock &operator=(const RunLock &) = delete;

    // Where the lock of the service for `settingsFolder` lives (see above).
    static QString pathFor(const QString &settingsFolder);

    // Takes the lock at `path`, making the file if needed; on Failed the reason is in
    // `why`. Taken once, it is held until the object goes.
    Taken take(const QString &path, QString *why = nullptr);

private:
    int fd_ = -1;
};

} // namespace kestova
