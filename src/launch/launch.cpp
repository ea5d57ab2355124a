// The settings folder, the bounded wait on a held store lock and the one-line failure.
#include "launch/launch.h"

#include "platform/plugin_registry.h"
#include "providers/storage/wait_for.h"

#include <QDir>
#include <QThread>

#include <cstdio>
#include <exception>
#include <memory>

namespace kestova {

int failStart(const QString &line)
{
    std::fprintf(stderr, "%s\n", qPrintable(line));
    return 1;
}

std::optional<QString> settingsFolder(QStringView cannotWhat)
{
    const std::shared_ptr<DocumentsDirectory> documents
        = PluginRegistry::instance().documentsDirectory();
    if (!documents) {
        failStart(
            QStringLiteral("%1: the documents-folder plug-in is not registered.").arg(cannotWhat));
        return std::nullopt;
    }
    const std::optional<QString> documentsPath = documents->path();
    if (!documentsPath) {
        failStart(QStringLiteral("%1: the desktop reports no documents folder (is HOME set?).")
                      .arg(cannotWhat));
        return std::nullopt;
    }
    return QDir(*documentsPath).filePath(QStringLiteral("Kestova"));
}

LockedOpening openWaitingForLock(const std::function<QFuture<storage::Box *>()> &tryOpen,
                                 const QDeadlineTimer &deadline,
                                 const std::function<bool()> &betweenTries)
{
    using Outcome = LockedOpening::Outcome;
    // Each pass makes one try, and only a held lock leads to another. The deadline is looked at
    // after the try, so a deadline that has already passed still allows one.
    for (;;) {
        const QFuture<storage::Box *> opened = tryOpen();
        // Waiting here first lets the event loop run; result() below then finds a finished future
        // and does not block the thread.
        storage::waitFor(opened);
        try {
            // Called for its exception: it rethrows what the opening failed with. The box itself
            // is not passed on.
            opened.result();
            return {.outcome = Outcome::Opened};
        } catch (const storage::StoreError &error) {
            const QString why = QString::fromStdString(error.what());
            if (error.kind() != storage::StoreError::Kind::LockHeld)
                return {.outcome = Outcome::Failed, .why = why};
            // Asked before the deadline is checked, so it also runs after the last try, and
            // Stopped wins when both would end the wait.
            if (betweenTries && !betweenTries())
                return {.outcome = Outcome::Stopped, .why = why, .lockedPath = error.path()};
            if (deadline.hasExpired())
                return {.outcome = Outcome::Held, .why = why, .lockedPath = error.path()};
            // The pause blocks this thread and no events are handled during it. A deadline that
            // passes in the pause is noticed only after one more try.
            QThread::msleep(50);
        } catch (const std::exception &error) {
            return {.outcome = Outcome::Failed, .why = QString::fromStdString(error.what())};
        }
    }
}

} // namespace kestova
