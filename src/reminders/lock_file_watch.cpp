// The lock file's closes through inotify, and a look at the lock through flock.
#include "reminders/lock_file_watch.h"

#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kestova {

namespace {

// Keeps two handles on one path: an inotify watch that reports closes, and the descriptor probe_,
// on which flock is tried. arm() sets up both or neither and renews them when the path names
// another file; held() goes through it before each look. Events pass from the inotify descriptor
// through the socket notifier to readEvents(), which emits closed() at most once per drain.
// disarm() gives up both handles but keeps the inotify instance for the next arm().
QString systemError(const QString &what, int error)
{
    return QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(std::strerror(error)));
}

} // namespace

LockFileWatch::LockFileWatch(QString path, QObject *parent)
    : QObject(parent)
    , path_(std::move(path))
{
    inotify_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (inotify_ < 0) {
        // Kept because later calls overwrite errno, and arm() reports the reason only when asked.
        initError_ = errno;
        return;
    }
    notifier_ = new QSocketNotifier(inotify_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { readEvents(true); });
}

LockFileWatch::~LockFileWatch()
{
    // The watch is removed while inotify_ is still open, and the notifier goes before the
    // descriptor it listens on.
    disarm();
    delete notifier_;
    if (inotify_ >= 0)
        ::close(inotify_);
}

bool LockFileWatch::arm(QString *why)
{
    const auto failed = [why](const QString &reason) {
        if (why != nullptr)
            *why = reason;
        return false;
    };
    const QByteArray path = QFile::encodeName(path_);
    if (armed()) {
        struct stat held {
        }, named {};
        // The device is compared too, as inode numbers are unique only within one file system.
        if (::fstat(probe_, &held) == 0 && ::stat(path.constData(), &named) == 0
            && held.st_dev == named.st_dev && held.st_ino == named.st_ino)
            return true;
        // Replaced or gone: the watch and the look follow the name.
        disarm();
    }
    if (inotify_ < 0)
        return failed(systemError(QStringLiteral("cannot watch %1").arg(path_), initError_));
    // The watch first, then the descriptor of the looks: a close between the two is
    // reported, never lost.
    watch_ = ::inotify_add_watch(inotify_, path.constData(),
                                 IN_CLOSE_WRITE | IN_CLOSE_NOWRITE | IN_DONT_FOLLOW);
    if (watch_ < 0)
        return failed(systemError(QStringLiteral("cannot watch %1").arg(path_), errno));
    probe_ = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    struct stat info { };
    if (probe_ < 0 || ::fstat(probe_, &info) != 0 || !S_ISREG(info.st_mode)) {
        // Saved before disarm(), whose close() may change errno.
        const int error = probe_ < 0 ? errno : EINVAL;
        disarm();
        return failed(systemError(QStringLiteral("cannot open %1").arg(path_), error));
    }
    return true;
}

bool LockFileWatch::held()
{
    // The armed() test comes first so that a look never arms an unarmed watch.
    if (!armed() || !arm())
        return false;
    // LOCK_EX conflicts with shared locks as well as exclusive ones; an error other than
    // EWOULDBLOCK counts as not held.
    if (::flock(probe_, LOCK_EX | LOCK_NB) != 0)
        return errno == EWOULDBLOCK;
    ::flock(probe_, LOCK_UN);
    return false;
}

void LockFileWatch::discardPending()
{
    readEvents(false);
}

void LockFileWatch::readEvents(bool deliver)
{
    if (inotify_ < 0)
        return;
    bool closedNow = false;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t length = ::read(inotify_, buffer, sizeof buffer);
        if (length < 0 && errno == EINTR)
            continue;
        // The descriptor does not block, so an emptied queue ends the loop with EAGAIN.
        if (length <= 0)
            break;
        for (ssize_t offset = 0; offset < length;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + offset);
            offset += ssize_t(sizeof(inotify_event) + event->len);
            // Events of a watch given up earlier are old news.
            if (event->wd != watch_ && !(event->mask & IN_Q_OVERFLOW))
                continue;
            // An overflow counts as a close, since one may be among the lost events.
            closedNow = true;
            if (event->mask & IN_IGNORED) {
                // The file is gone and its watch with it: the next look arms anew.
                watch_ = -1;
                disarm();
            }
        }
    }
    // Emitted after the loop, so a slot may call back into the watch.
    if (deliver && closedNow)
        emit closed();
}

void LockFileWatch::disarm()
{
    // Removed before probe_ is closed, or that close would be reported here.
    if (watch_ >= 0)
        ::inotify_rm_watch(inotify_, watch_);
    watch_ = -1;
    if (probe_ >= 0)
        ::close(probe_);
    probe_ = -1;
}

} // namespace kestova

#include "moc_lock_file_watch.cpp"
