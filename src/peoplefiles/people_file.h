// Reading the calendar or contacts file a user chose, which may be anything a name can
// stand for: only a regular file (or a link to one) of at most importing::kMaxFileSize
// bytes is read, in chunks, so that a link to /dev/zero, a pipe nobody writes to or a
// folder ends in a message rather than in a read that never ends.
#pragma once

#include "peoplefiles/people_import.h"

#include <QDate>
#include <QString>

#include <atomic>
#include <functional>
#include <optional>

namespace kestova {

// Reads the file at `path` and imports what it holds (births after `today` skipped).
// `progress` is told after each chunk how far the read is, from 0 to 1 (0 throughout
// for a file whose size the system does not know in advance). Returns nothing once
// `cancelled` is set; it is looked at between chunks and before the parse. Blocks the
// calling thread for the read and the parse, never on a pipe or a device.
std::optional<ImportResult> importPeopleFile(const QString &path, QDate today,
                                             const std::atomic<bool> &cancelled,
                                             const std::function<void(double)> &progress);

} // namespace kestova
