// BoxFiles: the store's system calls on its files, run on a box's I/O thread.
#include "box_files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace kestova::storage {

namespace {

// Keeps the log on disk and an index, current_, of where each live key's latest record lies in it.
// open() takes the lock, settles what an interrupted compaction left, replays the log into the
// index and cuts off a damaged end. append() then writes at writePosition_, and compact() copies
// the indexed records into a new file that is renamed over the log. The index, the two handles and
// the write position are shared by these steps without a lock, so calls have to come one at a
// time.
constexpr qsizetype writeBufferSize = 4096;
// A mark for flushing, not a limit: a record joins the buffer whole. With 63990 bytes waiting, a
// record of 200 makes one write of 64190.
constexpr qsizetype compactionChunk = 64000;

QString errorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

BoxFiles::BoxFiles(FileLayer &fs, QString directory, QString dataPath, QString compactionPath,
                   QString lockPath)
    : fs_(fs)
    , directory_(std::move(directory))
    , dataPath_(std::move(dataPath))
    , compactionPath_(std::move(compactionPath))
    , lockPath_(std::move(lockPath))
    , directoryC_(QFile::encodeName(directory_))
    , dataC_(QFile::encodeName(dataPath_))
    , compactionC_(QFile::encodeName(compactionPath_))
    , lockC_(QFile::encodeName(lockPath_))
{
    // Records that fit are built in this one buffer; append() empties it with resize(0), which
    // keeps the reserved memory.
    buffer_.reserve(writeBufferSize);
}

BoxFiles::~BoxFiles()
{
    close();
}

QHash<EncodedKey, Value> BoxFiles::open(std::int64_t *superseded, QStringList *notices,
                                        QStringList *warnings)
{
    // The order matters: the lock file needs its directory, and settle() deletes and renames
    // files, which only the holder of the lock may do.
    try {
        makeDirectories();
        lock();
        settle(notices);
        openData();
        struct stat info { };
        if (fs_.fstat(readFd_, &info) != 0)
            throw ioError(dataPath_, "cannot read the size of", errno);
        QByteArray log(qsizetype(info.st_size), Qt::Uninitialized);
        readFully(readFd_, log.data(), log.size(), 0, dataPath_);

        ReplayResult replayed;
        try {
            replayed = replay(log, dataPath_);
        } catch (const StoreError &error) {
            // Only an unreadable record moves the log aside. Other errors leave the file in its
            // place and fail the open.
            if (error.kind() != StoreError::Kind::BadRecord)
                throw;
            // A record we cannot read would refuse every start: the log goes aside whole,
            // where the user (or a later version) can still read it, and the store
            // starts empty.
            closeData();
            const QString aside = moveAside();
            warnings->append(QStringLiteral("Kestova cannot read its settings (%1); the file "
                                            "was moved to %2 and the defaults are in use.")
                                 .arg(QString::fromStdString(error.what()), aside));
            // With the log renamed away, settle() finds no data file and creates an empty one for
            // openData().
            settle(notices);
            openData();
            // Emptied together with the result, so that the damage check below does not take the
            // old bytes for a damaged end.
            log.clear();
            replayed = ReplayResult {};
        }
        // If 420 of 500 bytes replay, all 500 go into the copy, the file is cut to 420 and the
        // next record is written at offset 420.
        if (replayed.validLength < log.size()) {
            notices->append(QStringLiteral("Recovering corrupted box."));
            // Comes before the cut: if the copy cannot be written and flushed, this throws and the
            // log keeps its full length.
            const QString kept = keepCopy(log);
            warnings->append(QStringLiteral("Kestova found damage at offset %1 of %2; the file as "
                                            "it was is kept in %3.")
                                 .arg(replayed.validLength)
                                 .arg(dataPath_, kept));
            if (fs_.ftruncate(appendFd_, off_t(replayed.validLength)) != 0)
                throw ioError(dataPath_, "cannot cut the damaged end of", errno);
        }
        writePosition_ = replayed.validLength;
        current_ = std::move(replayed.current);
        *superseded = replayed.superseded;

        QHash<EncodedKey, Value> values;
        values.reserve(current_.size());
        for (auto it = current_.cbegin(); it != current_.cend(); ++it) {
            // The log was read from offset 0, so positions in the file are also positions in this
            // buffer.
            values.insert(it.key(),
                          recordValue(QByteArrayView(log).sliced(qsizetype(it->position),
                                                                 qsizetype(it->length))));
        }
        return values;
    } catch (...) {
        // A failed open gives back the handles and the lock, so a later attempt starts afresh.
        close();
        throw;
    }
}

void BoxFiles::append(const EncodedKey &key, const Value *value)
{
    openDataIfClosed();
    // Needs the append handle, and so follows the reopening.
    cutBackFailedAppend();
    buffer_.resize(0);
    appendRecord(buffer_, key, value);
    // Noted before the write, but neither the index nor the write position changes until it has
    // succeeded. At position 420 a record of 30 bytes gets the span 420, 30, and the next one
    // starts at 450.
    const Span span {writePosition_, buffer_.size()};
    try {
        writeFully(appendFd_, buffer_.constData(), buffer_.size(), writePosition_, dataPath_);
    } catch (...) {
        // The write may have left part of the record behind; a later record must not
        // land after those bytes, or the next open would cut it off with them.
        dirty_ = true;
        // If this cut fails as well, the flag stays up and the next append tries again before it
        // writes. The caller gets the error of the write, not that of the cut.
        if (fs_.ftruncate(appendFd_, off_t(writePosition_)) == 0)
            dirty_ = false;
        throw;
    }
    writePosition_ += span.length;
    // A deletion leaves no span behind, so the next compaction drops both the deletion record and
    // the records before it.
    if (value != nullptr)
        current_.insert(key, span);
    else
        current_.remove(key);
}

void BoxFiles::compact()
{
    openDataIfClosed();
    std::vector<std::pair<EncodedKey, Span>> records;
    records.reserve(size_t(current_.size()));
    for (auto it = current_.cbegin(); it != current_.cend(); ++it)
        records.emplace_back(it.key(), it.value());
    // The hash has no useful order. Sorting by position reads the old log from front to back and
    // keeps the records in their order in the new one.
    std::sort(records.begin(), records.end(),
              [](const auto &a, const auto &b) { return a.second.position < b.second.position; });

    // A new file, never one found at the name: that could be a link to anything.
    if (fs_.unlink(compactionC_.constData()) != 0 && errno != ENOENT)
        throw ioError(compactionPath_, "cannot delete", errno);
    const int out = openFile(compactionC_, compactionPath_, O_WRONLY | O_CREAT | O_EXCL);
    QHash<EncodedKey, Span> moved;
    std::int64_t written = 0;
    // A failure in here leaves a partial copy under the compaction name, while the log, its
    // handles and the index stay as they were. The next compaction, or settle() at the next open,
    // deletes the copy.
    try {
        QByteArray pending;
        pending.reserve(compactionChunk);
        std::int64_t pendingStart = 0;
        for (const auto &[key, span] : records) {
            const qsizetype at = pending.size();
            pending.resize(at + qsizetype(span.length));
            readFully(readFd_, pending.data() + at, qsizetype(span.length), span.position,
                      dataPath_);
            // The position is the one in the new file: what has been flushed so far plus the place
            // in the buffer.
            moved.insert(key, Span {pendingStart + at, span.length});
            if (pending.size() >= compactionChunk) {
                writeFully(out, pending.constData(), pending.size(), pendingStart, compactionPath_);
                pendingStart += pending.size();
                pending.resize(0);
            }
        }
        writeFully(out, pending.constData(), pending.size(), pendingStart, compactionPath_);
        written = pendingStart + pending.size();
        // Flushed before the rename; otherwise a crash could leave the data file's name on
        // contents that never reached the disk.
        if (fs_.fsync(out) != 0)
            throw ioError(compactionPath_, "cannot flush", errno);
    } catch (...) {
        fs_.close(out);
        throw;
    }
    // Outside the try block, so the handle is not closed a second time when closing it fails.
    if (fs_.close(out) != 0)
        throw ioError(compactionPath_, "cannot close", errno);
    if (fs_.rename(compactionC_.constData(), dataC_.constData()) != 0)
        throw ioError(compactionPath_, "cannot rename over the data file", errno);

    // The handles still point at the replaced log.
    closeData();
    // From the rename on, only the new positions are right, so they are taken over before the
    // reopening, which may throw. Remains of a failed append were not copied, hence the cleared
    // flag.
    current_ = std::move(moved);
    writePosition_ = written;
    dirty_ = false;
    openData();
    syncDirectory();
}

void BoxFiles::close()
{
    // The data handles go first: once the lock is released, another process may open the log and
    // change it.
    closeData();
    if (lockFd_ >= 0) {
        // Closing the handle is what releases the lock.
        fs_.close(lockFd_);
        lockFd_ = -1;
    }
}

// The error number comes as an argument, so building the message cannot disturb it. A write
// failing at 420 reads "cannot write", the path, "at offset 420", then the system's text.
StoreError BoxFiles::ioError(const QString &path, const char *what, int error,
                             std::int64_t offset) const
{
    QString message = QStringLiteral("%1 %2").arg(QString::fromUtf8(what), path);
    if (offset != StoreError::noOffset)
        message += QStringLiteral(" at offset %1").arg(offset);
    message += QStringLiteral(": ") + errorText(error);
    return StoreError(StoreError::Kind::Io, message, path, offset, error);
}

void BoxFiles::makeDirectories()
{
    // An absolute path begins with an empty part: "/a/b" splits into "", "a" and "b", and the loop
    // tries "/a", then "/a/b".
    const QList<QByteArray> parts = directoryC_.split('/');
    QByteArray path;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            path += '/';
        path += parts[i];
        if (parts[i].isEmpty() || parts[i] == ".")
            continue;
        struct stat info { };
        if (fs_.stat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode))
            continue;
        // Missing parents are created with ordinary permissions; only the last folder is private
        // from the start.
        const mode_t mode = i == parts.size() - 1 ? 0700 : 0755;
        // Another process may create the folder between the lookup and this call, so EEXIST is no
        // failure. If something other than a directory stands there, a later step fails on it.
        if (fs_.mkdir(path.constData(), mode) != 0 && errno != EEXIST)
            throw ioError(QFile::decodeName(path), "cannot create the directory", errno);
    }

    // The folder is the user's alone, whatever the umask made of it or an older version
    // left: anyone else who could write there could swap a file for a link.
    const int fd = fs_.open(directoryC_.constData(), O_RDONLY | O_DIRECTORY | O_NONBLOCK, 0);
    if (fd < 0)
        throw ioError(directory_, "cannot open the directory", errno);
    struct stat info { };
    // Kept aside because the close below may overwrite errno.
    int failed = 0;
    const char *what = nullptr;
    if (fs_.fstat(fd, &info) != 0) {
        failed = errno;
        what = "cannot look up";
    } else if (info.st_uid != ::geteuid()) {
        fs_.close(fd);
        throw StoreError(StoreError::Kind::Unsafe,
                         QStringLiteral("%1 belongs to another user").arg(directory_), directory_);
    } else if ((info.st_mode & 07777) != 0700 && fs_.fchmod(fd, 0700) != 0) {
        failed = errno;
        what = "cannot make private";
    }
    fs_.close(fd);
    if (failed != 0)
        throw ioError(directory_, what, failed);
}

// Every store file is opened through here: a link is never followed (it could point at
// any file of the user's, which a repair would cut), the open itself never blocks (a FIFO
// in the data file's place), and what opened must be a plain file of this user's.
int BoxFiles::openFile(const QByteArray &path, const QString &name, int flags)
{
    // The mode counts only when the flags create the file; the permissions of an existing one are
    // tightened further down.
    const int fd = fs_.open(path.constData(), flags | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) {
        const int error = errno;
        // O_NOFOLLOW reports a link at the end of the path this way.
        if (error == ELOOP) {
            throw StoreError(StoreError::Kind::Unsafe,
                             QStringLiteral("%1 is a symbolic link, not a file").arg(name), name,
                             StoreError::noOffset, error);
        }
        // A directory opened for writing gives EISDIR, and a FIFO without a reader gives ENXIO.
        // Opened for reading, both succeed and are turned away by the check of the file type
        // below.
        if (error == EISDIR || error == ENXIO) {
            throw StoreError(StoreError::Kind::Unsafe,
                             QStringLiteral("%1 is not a regular file").arg(name), name,
                             StoreError::noOffset, error);
        }
        throw ioError(name, "cannot open", error);
    }
    // Asked of the handle, not of the path, so the answer is about the file that was opened even
    // if the name has changed hands since.
    struct stat info { };
    QString refusal;
    int failed = 0;
    if (fs_.fstat(fd, &info) != 0)
        failed = errno;
    else if (!S_ISREG(info.st_mode))
        refusal = QStringLiteral("%1 is not a regular file").arg(name);
    else if (info.st_uid != ::geteuid())
        refusal = QStringLiteral("%1 belongs to another user").arg(name);
    else if ((info.st_mode & 077) != 0 && fs_.fchmod(fd, 0600) != 0)
        failed = errno;
    // The caller owns the returned handle and has to close it.
    if (failed == 0 && refusal.isEmpty())
        return fd;
    fs_.close(fd);
    if (failed != 0)
        throw ioError(name, "cannot check", failed);
    throw StoreError(StoreError::Kind::Unsafe, refusal, name);
}

QString BoxFiles::damagedName() const
{
    // UTC with fixed-width fields makes the order of the names the order in time, which
    // pruneDamaged() relies on, whatever the time zone or clock change.
    const QString stem = dataPath_ + QStringLiteral(".damaged-")
        + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss.zzz'Z'"));
    QString name = stem;
    struct stat info { };
    // The first name has no number; if it is taken, the next tries end in -2, -3 and so on.
    for (int n = 2; fs_.stat(QFile::encodeName(name).constData(), &info) == 0; ++n)
        name = stem + QStringLiteral("-%1").arg(n);
    return name;
}

// The whole log as it was, before a repair cuts it: the bytes after the damage may hold
// settings that only a flipped bit stood in front of.
QString BoxFiles::keepCopy(const QByteArray &log)
{
    const QString name = damagedName();
    const QByteArray path = QFile::encodeName(name);
    const int fd = openFile(path, name, O_WRONLY | O_CREAT | O_EXCL);
    try {
        writeFully(fd, log.constData(), log.size(), 0, name);
        if (fs_.fsync(fd) != 0)
            throw ioError(name, "cannot flush", errno);
    } catch (...) {
        fs_.close(fd);
        throw;
    }
    if (fs_.close(fd) != 0)
        throw ioError(name, "cannot close", errno);
    // Puts the copy's name on disk too, before open() cuts the log.
    syncDirectory();
    pruneDamaged();
    return name;
}

QString BoxFiles::moveAside()
{
    const QString name = damagedName();
    // Renaming keeps the bytes without writing them again and frees the name for a new log. open()
    // has closed its handles before this.
    if (fs_.rename(dataC_.constData(), QFile::encodeName(name).constData()) != 0)
        throw ioError(dataPath_, "cannot move aside", errno);
    syncDirectory();
    pruneDamaged();
    return name;
}

void BoxFiles::pruneDamaged()
{
    const QFileInfo data(dataPath_);
    QStringList kept
        = QDir(directory_)
              .entryList({data.fileName() + QStringLiteral(".damaged-*")},
                         QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                         QDir::Name);
    // The names sort by time; a second one within a millisecond sorts after its first.
    while (kept.size() > keptDamagedLogs) {
        // The result is ignored: an old log that cannot be deleted does not stop the open. The
        // loop still ends, since each turn takes a name off the list.
        fs_.unlink(QFile::encodeName(QDir(directory_).filePath(kept.takeFirst())).constData());
    }
}

void BoxFiles::lock()
{
    // A holder that closes its store deletes the lock file; a lock taken on the
    // deleted file would keep nobody out, so it is taken again on the new one.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const int fd = openFile(lockC_, lockPath_, O_WRONLY | O_CREAT);
        // Does not wait for a holder: a lock held elsewhere comes back at once as EWOULDBLOCK.
        if (fs_.flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            fs_.close(fd);
            if (error == EWOULDBLOCK) {
                throw StoreError(
                    StoreError::Kind::LockHeld,
                    QStringLiteral("%1 is locked: the store is open in another process")
                        .arg(lockPath_),
                    lockPath_, StoreError::noOffset, error);
            }
            throw ioError(lockPath_, "cannot lock", error);
        }
        struct stat held {
        }, named {};
        if (fs_.fstat(fd, &held) == 0 && fs_.stat(lockC_.constData(), &named) == 0
            && held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
            // Stored before the emptying, which may throw; the close() in open() can then release
            // it.
            lockFd_ = fd;
            // Emptied only when something stands in it: an empty one is left untouched.
            if (held.st_size != 0 && fs_.ftruncate(lockFd_, 0) != 0)
                throw ioError(lockPath_, "cannot empty", errno);
            return;
        }
        fs_.close(fd);
    }
    // After eight rounds the open gives up instead of chasing the name for ever.
    throw StoreError(StoreError::Kind::LockHeld,
                     QStringLiteral("%1 keeps being replaced").arg(lockPath_), lockPath_);
}

bool BoxFiles::exists(const QByteArray &path, const QString &name)
{
    struct stat info { };
    if (fs_.stat(path.constData(), &info) == 0)
        return true;
    // Only ENOENT means absent. Any other error is thrown, because settle() creates, renames and
    // deletes files on the strength of this answer.
    if (errno == ENOENT)
        return false;
    throw ioError(name, "cannot look up", errno);
}

// Ends with a data file and no compaction file. Both present: the copy is deleted. Only the copy:
// it becomes the data file. Neither: an empty data file is created. Only the data file: nothing to
// do.
void BoxFiles::settle(QStringList *notices)
{
    const bool data = exists(dataC_, dataPath_);
    const bool compaction = exists(compactionC_, compactionPath_);
    if (data && compaction) {
        // An interrupted compaction: the data file is whole, the copy may not be.
        if (fs_.unlink(compactionC_.constData()) != 0)
            throw ioError(compactionPath_, "cannot delete", errno);
    } else if (compaction) {
        // Only a plain file of ours takes the data file's place.
        fs_.close(openFile(compactionC_, compactionPath_, O_RDONLY));
        notices->append(QStringLiteral("Restoring compacted file."));
        if (fs_.rename(compactionC_.constData(), dataC_.constData()) != 0)
            throw ioError(compactionPath_, "cannot rename over the data file", errno);
        syncDirectory();
    } else if (!data) {
        fs_.close(openFile(dataC_, dataPath_, O_WRONLY | O_CREAT));
    }
}

void BoxFiles::openData()
{
    closeData();
    readFd_ = openFile(dataC_, dataPath_, O_RDONLY);
    // Both handles are open afterwards or neither is, so a failure on the second closes the first.
    try {
        appendFd_ = openFile(dataC_, dataPath_, O_WRONLY);
    } catch (...) {
        closeData();
        throw;
    }
}

// After a compaction that could not reopen the log, the next operation tries again.
void BoxFiles::openDataIfClosed()
{
    if (readFd_ < 0 || appendFd_ < 0)
        openData();
}

void BoxFiles::closeData()
{
    if (readFd_ >= 0)
        fs_.close(readFd_);
    if (appendFd_ >= 0)
        fs_.close(appendFd_);
    // Marks both as closed, so that a second call does nothing and openDataIfClosed() knows to
    // reopen.
    readFd_ = appendFd_ = -1;
}

void BoxFiles::cutBackFailedAppend()
{
    if (!dirty_)
        return;
    // While the remains cannot be cut, the append is refused and the flag stays up, so no record
    // is written behind them.
    if (fs_.ftruncate(appendFd_, off_t(writePosition_)) != 0)
        throw ioError(dataPath_, "cannot cut back a failed append in", errno, writePosition_);
    dirty_ = false;
}

void BoxFiles::syncDirectory()
{
    // Creating or renaming a file changes its directory, and flushing the file alone does not make
    // that change last through a crash.
    const int fd = fs_.open(directoryC_.constData(), O_RDONLY | O_DIRECTORY, 0);
    if (fd < 0)
        throw ioError(directory_, "cannot open the directory", errno);
    const int result = fs_.fsync(fd);
    // Saved before the close, which may set errno itself.
    const int error = errno;
    fs_.close(fd);
    if (result != 0)
        throw ioError(directory_, "cannot flush the directory", error);
}

void BoxFiles::readFully(int fd, char *into, qsizetype size, std::int64_t offset,
                         const QString &path)
{
    qsizetype done = 0;
    while (done < size) {
        // One call may return less than asked. If 300 of 500 bytes come, the next asks for 200 at
        // 300 further on; the explicit offset leaves the handle's own position out of it.
        const ssize_t n = fs_.pread(fd, into + done, size_t(size - done), off_t(offset + done));
        if (n < 0)
            throw ioError(path, "cannot read", errno, offset + done);
        // Zero means the file ended early. Without this case the loop would ask for the same bytes
        // for ever.
        if (n == 0) {
            throw StoreError(
                StoreError::Kind::Io,
                QStringLiteral("%1 ends before offset %2").arg(path).arg(offset + size), path,
                offset + done);
        }
        done += n;
    }
}

void BoxFiles::writeFully(int fd, const char *from, qsizetype size, std::int64_t offset,
                          const QString &path)
{
    qsizetype done = 0;
    while (done < size) {
        const ssize_t n = fs_.pwrite(fd, from + done, size_t(size - done), off_t(offset + done));
        // A write of zero bytes sets no errno, so EIO stands in for it, and the loop cannot spin
        // without progress.
        if (n <= 0)
            throw ioError(path, "cannot write", n < 0 ? errno : EIO, offset + done);
        done += n;
    }
}

} // namespace kestova::storage
