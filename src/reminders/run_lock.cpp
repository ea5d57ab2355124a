// The service's lock file: its place and its flock.
#include "reminders/run_lock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kestova {

// Names a lock file for a settings folder and holds an exclusive flock on it through one
// descriptor. pathFor picks the place; take opens, checks and locks the file, and fd_ is set only
// once the lock is won. Closing that descriptor here lets the lock go, while the file stays.
RunLock::~RunLock()
{
    if (fd_ >= 0)
        ::close(fd_);
}

QString RunLock::pathFor(const QString &settingsFolder)
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // An unset, relative or non-directory value falls through to the settings folder.
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && QFileInfo(runtime).isDir()) {
        // The hash the single-instance socket is named by: one name per settings folder.
        const QByteArray hash
            = QCryptographicHash::hash(
                  QFile::encodeName(QDir::cleanPath(QDir(settingsFolder).absolutePath())),
                  QCryptographicHash::Sha256)
                  .toHex()
                  .left(32);
        return QDir(runtime).filePath(
            QStringLiteral("kestova-reminders-%1.lock").arg(QString::fromLatin1(hash)));
    }
    return QDir(settingsFolder).filePath(QStringLiteral("reminder_service.lock"));
}

RunLock::Taken RunLock::take(const QString &path, QString *why)
{
    const auto failed = [&](const char *what, int error) {
        if (why != nullptr)
            *why = QStringLiteral("%1 %2: %3")
                       .arg(QString::fromLatin1(what), path,
                            QString::fromLocal8Bit(std::strerror(error)));
        return Taken::Failed;
    };
    // A repeated call answers Yes whatever `path` says; a second open would have its own flock,
    // which conflicts with the one already held.
    if (fd_ >= 0)
        return Taken::Yes;
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0)
        return failed("cannot open", errno);
    struct stat info { };
    // Checked on the descriptor, not the path, so the file examined is the one locked.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
        ::close(fd);
        return failed("cannot use", EPERM);
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, since close may overwrite errno.
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK)
            return Taken::HeldByAnother;
        return failed("cannot lock", error);
    }
    fd_ = fd;
    return Taken::Yes;
}

} // namespace kestova
