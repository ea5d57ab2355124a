// BoxFiles: the store's system calls on its files, run on a box's I/O thread.
#include "box_files.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <utility>
#include <vector>

namespace kestova::storage {

namespace {

constexpr qsizetype writeBufferSize = 4096;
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
    buffer_.reserve(writeBufferSize);
}

BoxFiles::~BoxFiles()
{
    close();
}

QHash<EncodedKey, Value> BoxFiles::open(std::int64_t *superseded, QStringList *notices)
{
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

        ReplayResult replayed = replay(log, dataPath_);
        if (replayed.validLength < log.size()) {
            notices->append(QStringLiteral("Recovering corrupted box."));
            if (fs_.ftruncate(appendFd_, off_t(replayed.validLength)) != 0)
                throw ioError(dataPath_, "cannot cut the damaged end of", errno);
        }
        writePosition_ = replayed.validLength;
        current_ = std::move(replayed.current);
        *superseded = replayed.superseded;

        QHash<EncodedKey, Value> values;
        values.reserve(current_.size());
        for (auto it = current_.cbegin(); it != current_.cend(); ++it) {
            values.insert(it.key(),
                          recordValue(QByteArrayView(log).sliced(qsizetype(it->position),
                                                                 qsizetype(it->length))));
        }
        return values;
    } catch (...) {
        close();
        throw;
    }
}

void BoxFiles::append(const EncodedKey &key, const Value *value)
{
    openDataIfClosed();
    cutBackFailedAppend();
    buffer_.resize(0);
    appendRecord(buffer_, key, value);
    const Span span {writePosition_, buffer_.size()};
    try {
        writeFully(appendFd_, buffer_.constData(), buffer_.size(), writePosition_, dataPath_);
    } catch (...) {
        // The write may have left part of the record behind; a later record must not
        // land after those bytes, or the next open would cut it off with them.
        dirty_ = true;
        if (fs_.ftruncate(appendFd_, off_t(writePosition_)) == 0)
            dirty_ = false;
        throw;
    }
    writePosition_ += span.length;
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
    std::sort(records.begin(), records.end(),
              [](const auto &a, const auto &b) { return a.second.position < b.second.position; });

    const int out = fs_.open(compactionC_.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0)
        throw ioError(compactionPath_, "cannot create", errno);
    QHash<EncodedKey, Span> moved;
    std::int64_t written = 0;
    try {
        QByteArray pending;
        pending.reserve(compactionChunk);
        std::int64_t pendingStart = 0;
        for (const auto &[key, span] : records) {
            const qsizetype at = pending.size();
            pending.resize(at + qsizetype(span.length));
            readFully(readFd_, pending.data() + at, qsizetype(span.length), span.position,
                      dataPath_);
            moved.insert(key, Span {pendingStart + at, span.length});
            if (pending.size() >= compactionChunk) {
                writeFully(out, pending.constData(), pending.size(), pendingStart, compactionPath_);
                pendingStart += pending.size();
                pending.resize(0);
            }
        }
        writeFully(out, pending.constData(), pending.size(), pendingStart, compactionPath_);
        written = pendingStart + pending.size();
        if (fs_.fsync(out) != 0)
            throw ioError(compactionPath_, "cannot flush", errno);
    } catch (...) {
        fs_.close(out);
        throw;
    }
    if (fs_.close(out) != 0)
        throw ioError(compactionPath_, "cannot close", errno);
    if (fs_.rename(compactionC_.constData(), dataC_.constData()) != 0)
        throw ioError(compactionPath_, "cannot rename over the data file", errno);

    // The handles still point at the replaced log.
    closeData();
    current_ = std::move(moved);
    writePosition_ = written;
    dirty_ = false;
    openData();
    syncDirectory();
}

void BoxFiles::close()
{
    closeData();
    if (lockFd_ >= 0) {
        fs_.unlink(lockC_.constData());
        fs_.close(lockFd_);
        lockFd_ = -1;
    }
}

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
        if (fs_.mkdir(path.constData(), 0755) != 0 && errno != EEXIST)
            throw ioError(QFile::decodeName(path), "cannot create the directory", errno);
    }
}

void BoxFiles::lock()
{
    // A holder that closes its store deletes the lock file; a lock taken on the
    // deleted file would keep nobody out, so it is taken again on the new one.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const int fd = fs_.open(lockC_.constData(), O_WRONLY | O_CREAT, 0644);
        if (fd < 0)
            throw ioError(lockPath_, "cannot open the lock file", errno);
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
            lockFd_ = fd;
            if (fs_.ftruncate(lockFd_, 0) != 0)
                throw ioError(lockPath_, "cannot empty", errno);
            return;
        }
        fs_.close(fd);
    }
    throw StoreError(StoreError::Kind::LockHeld,
                     QStringLiteral("%1 keeps being replaced").arg(lockPath_), lockPath_);
}

bool BoxFiles::exists(const QByteArray &path, const QString &name)
{
    struct stat info { };
    if (fs_.stat(path.constData(), &info) == 0)
        return true;
    if (errno == ENOENT)
        return false;
    throw ioError(name, "cannot look up", errno);
}

void BoxFiles::settle(QStringList *notices)
{
    const bool data = exists(dataC_, dataPath_);
    const bool compaction = exists(compactionC_, compactionPath_);
    if (data && compaction) {
        // An interrupted compaction: the data file is whole, the copy may not be.
        if (fs_.unlink(compactionC_.constData()) != 0)
            throw ioError(compactionPath_, "cannot delete", errno);
    } else if (compaction) {
        notices->append(QStringLiteral("Restoring compacted file."));
        if (fs_.rename(compactionC_.constData(), dataC_.constData()) != 0)
            throw ioError(compactionPath_, "cannot rename over the data file", errno);
        syncDirectory();
    } else if (!data) {
        const int fd = fs_.open(dataC_.constData(), O_WRONLY | O_CREAT, 0644);
        if (fd < 0)
            throw ioError(dataPath_, "cannot create", errno);
        fs_.close(fd);
    }
}

void BoxFiles::openData()
{
    closeData();
    readFd_ = fs_.open(dataC_.constData(), O_RDONLY, 0);
    if (readFd_ < 0)
        throw ioError(dataPath_, "cannot open for reading", errno);
    appendFd_ = fs_.open(dataC_.constData(), O_WRONLY, 0);
    if (appendFd_ < 0) {
        const int error = errno;
        closeData();
        throw ioError(dataPath_, "cannot open for writing", error);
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
    readFd_ = appendFd_ = -1;
}

void BoxFiles::cutBackFailedAppend()
{
    if (!dirty_)
        return;
    if (fs_.ftruncate(appendFd_, off_t(writePosition_)) != 0)
        throw ioError(dataPath_, "cannot cut back a failed append in", errno, writePosition_);
    dirty_ = false;
}

void BoxFiles::syncDirectory()
{
    const int fd = fs_.open(directoryC_.constData(), O_RDONLY | O_DIRECTORY, 0);
    if (fd < 0)
        throw ioError(directory_, "cannot open the directory", errno);
    const int result = fs_.fsync(fd);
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
        const ssize_t n = fs_.pread(fd, into + done, size_t(size - done), off_t(offset + done));
        if (n < 0)
            throw ioError(path, "cannot read", errno, offset + done);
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
        if (n <= 0)
            throw ioError(path, "cannot write", n < 0 ? errno : EIO, offset + done);
        done += n;
    }
}

} // namespace kestova::storage
